// The keyboard rules of a form: where the focus goes, what a key presses, when the mark shows.
#include "keyboard.h"

#include <algorithm>
#include <utility>

#include "backend.h"
#include "form.h"
#include "memo.h"
#include "mouse_router.h"

namespace toolkit {

// Keeps the focus on at most one control of an ordered list of images and memos, and turns keys
// into presses through the mouse router. Press sends Tab to Move and the other keys to Hold, which
// starts a router press that Release ends with a click and Drop_Hold without one. Focus, Move and
// Hidden pass the focus on through Give, which repaints the mark and tells the platform, while
// Set_Order and Memo_Focused write it directly. held_key_ and held_ are set and cleared together.
bool Keyboard::Visible(const Focus_Target& target) {
    return std::visit([](const auto* control) { return control->Visible(); }, target);
}

void Keyboard::Set_Order(std::vector<Focus_Target> order) {
    order_ = std::move(order);
    const auto first = std::ranges::find_if(order_, &Keyboard::Visible);
    focused_ = first != order_.end() ? std::optional(*first) : std::nullopt;
}

Image* Keyboard::Focused_Image() const {
    Image* const* image = focused_ ? std::get_if<Image*>(&*focused_) : nullptr;
    return image != nullptr ? *image : nullptr;
}

std::optional<Focus_Target> Keyboard::First_Visible_After(Focus_Target after) const {
    auto it = std::ranges::find(order_, after);
    if (it == order_.end()) {
        return std::nullopt;
    }
    const auto found = std::find_if(std::next(it), order_.end(), &Keyboard::Visible);
    return found != order_.end() ? std::optional(*found) : std::nullopt;
}

bool Keyboard::In_Order(Focus_Target target) const {
    return std::ranges::find(order_, target) != order_.end();
}

void Keyboard::Focus(Focus_Target target) {
    if (Visible(target) && In_Order(target)) {
        Give(target);
    }
}

void Keyboard::Give(Focus_Target target) {
    // Invalidate_Mark looks only at the current focused_, so the first call repaints the control
    // that loses the mark and the second the one that gains it.
    Invalidate_Mark();
    focused_ = target;
    Invalidate_Mark();
    if (Image* image = Focused_Image()) {
        form_.Native_Window().Focus_Image(*image);
    } else {
        std::get<Memo*>(target)->Take_Focus(marks_shown_);
    }
}

void Keyboard::Move(bool backward) {
    const auto count = static_cast<std::ptrdiff_t>(order_.size());
    if (count == 0) {
        return;
    }
    const auto current = focused_ ? std::ranges::find(order_, *focused_) : order_.end();
    // Without a focused control the start is chosen so that the first step lands on an end: of
    // three controls, forward gives (-1 + 1) % 3 = 0 and backward (0 + 2) % 3 = 2.
    std::ptrdiff_t index = current != order_.end() ? current - order_.begin() : (backward ? 0 : -1);
    // The last of the count steps comes back to the focused control itself, so the search ends
    // even when nothing else is visible.
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = (index + (backward ? count - 1 : 1)) % count;
        if (Visible(order_[static_cast<std::size_t>(index)])) {
            Give(order_[static_cast<std::size_t>(index)]);
            return;
        }
    }
}

void Keyboard::Press(Key key, bool shift) {
    Show_Marks();
    // A hold that ended otherwise (the window lost the mouse, an error box) waits for no release.
    if (held_key_ && !router_.Holds(*held_)) {
        held_key_.reset();
        held_ = nullptr;
    }
    switch (key) {
        case Key::Tab:
            Drop_Hold();
            Move(shift);
            return;
        case Key::Space:
        case Key::Enter:
            if (Image* image = Focused_Image()) {
                Hold(key, *image);
            }
            return;
        case Key::Escape:
            if (cancel_ != nullptr) {
                Hold(key, *cancel_);
            }
            return;
    }
}

void Keyboard::Hold(Key key, Image& control) {
    if (held_key_ || !router_.Can_Activate(control)) {
        return;
    }
    // Noted before the press, because the control's mouse down handler runs inside Key_Press and
    // may end the hold through Drop_Hold.
    held_key_ = key;
    held_ = &control;
    router_.Key_Press(control);
}

void Keyboard::Release(Key key) {
    if (held_key_ != key) {
        return;
    }
    // Both fields are cleared before the click runs, so a handler that comes back here finds no
    // key held.
    Image* control = held_;
    held_key_.reset();
    held_ = nullptr;
    router_.Key_Release(*control);
}

void Keyboard::Drop_Hold() {
    Image* control = std::exchange(held_, nullptr);
    // held_ is read only if a key was held, when it is not null. If the router has since let go of
    // that control, there is nothing to cancel.
    if (std::exchange(held_key_, std::nullopt) && router_.Holds(*control)) {
        router_.Cancel_Hold();
    }
}

void Keyboard::Lost() { Drop_Hold(); }

void Keyboard::Used() { Show_Marks(); }

void Keyboard::Left_Press(Point at) {
    // During a hold the router sends this press to the held control, whatever lies under the
    // pointer, so the focus stays.
    if (router_.Holding()) {
        return;
    }
    if (Image* target = router_.Control_At(at)) {
        Focus(target);
    }
}

void Keyboard::Memo_Focused(Memo& memo) {
    // The view has the keyboard already, so Give and its Take_Focus are not needed; only the mark
    // of the image left behind is repainted.
    if (In_Order(&memo)) {
        Invalidate_Mark();
        focused_ = &memo;
    }
}

void Keyboard::Hidden(Focus_Target target) {
    if (focused_ != target) {
        return;
    }
    Image* chosen = fallback ? fallback() : nullptr;
    if (chosen != nullptr && chosen->Visible()) {
        Give(chosen);
        return;
    }
    const auto first = std::ranges::find_if(order_, &Keyboard::Visible);
    if (first != order_.end()) {
        Give(*first);
    } else {
        focused_.reset();
    }
}

void Keyboard::Show_Marks() {
    if (!marks_shown_) {
        // Set first, as Invalidate_Mark does nothing while the flag is false.
        marks_shown_ = true;
        Invalidate_Mark();
    }
}

void Keyboard::Invalidate_Mark() {
    if (Image* image = Focused_Image(); image != nullptr && marks_shown_) {
        form_.Native_Window().Invalidate(image->Bounds());
    }
}

}  // namespace toolkit
