// The mouse rules of image controls.
#include "mouse_router.h"

#include <algorithm>
#include <utility>

namespace toolkit {

void Mouse_Router::Call(const std::function<void()>& handler) {
    if (handler) {
        handler();
    }
}

Image* Mouse_Router::Control_At(Point at) const {
    for (auto it = images_.rbegin(); it != images_.rend(); ++it) {
        if ((*it)->Visible() && (*it)->Bounds().Contains(at)) {
            return it->get();
        }
    }
    return nullptr;
}

void Mouse_Router::Press(Mouse_Button button, Point at, bool double_click) {
    Image* target = held_ ? held_ : Control_At(at);
    if (target == nullptr) {
        return;
    }
    if (button == Mouse_Button::Left && held_ == nullptr) {
        held_ = target;
        click_armed_ = !double_click;
    }
    unreleased_[Index_Of(button)] = target;
    if (Run_Mouse_Down(*target)) {
        End_Every_Press();
    }
}

void Mouse_Router::Release(Mouse_Button button, Point at) {
    unreleased_[Index_Of(button)] = nullptr;
    if (held_ == nullptr) {
        if (Image* target = Control_At(at)) {
            Call(target->On_Mouse_Up);
        }
        return;
    }
    if (button != Mouse_Button::Left) {
        Call(held_->On_Mouse_Up);
        return;
    }
    End_Hold(click_armed_ && held_->Bounds().Contains(at));
}

void Mouse_Router::Cancel_Hold() {
    // A press that failed after losing the window leaves its loss to be acted on here.
    if (std::exchange(lost_while_pressing_, false)) {
        End_Every_Press();
    } else if (held_ != nullptr) {
        unreleased_[Index_Of(Mouse_Button::Left)] = nullptr;
        End_Hold(false);
    }
}

bool Mouse_Router::Can_Activate(const Image& control) const {
    return held_ == nullptr && control.Visible() && control.Pressable();
}

void Mouse_Router::Activate(Image& control) {
    if (!Can_Activate(control)) {
        return;
    }
    held_ = &control;
    click_armed_ = true;
    const bool lost = Run_Mouse_Down(control);
    // A hold cancelled meanwhile has had its release already.
    if (held_ == &control) {
        End_Hold(true);
    }
    if (lost) {
        End_Every_Press();
    }
}

// The key's hold ends as the left button's does: a loss of the window ends it without a click.
void Mouse_Router::Key_Press(Image& control) {
    if (!Can_Activate(control)) {
        return;
    }
    held_ = &control;
    click_armed_ = true;
    unreleased_[Index_Of(Mouse_Button::Left)] = &control;
    if (Run_Mouse_Down(control)) {
        End_Every_Press();
    }
}

void Mouse_Router::Key_Release(Image& control) {
    if (held_ == &control) {
        unreleased_[Index_Of(Mouse_Button::Left)] = nullptr;
        End_Hold(click_armed_);
    }
}

// A handler that minimises or hides the window loses the mouse inside this call; true when it
// did, for the caller to act on once the mouse down is over.
bool Mouse_Router::Run_Mouse_Down(Image& target) {
    struct Pressing {
        explicit Pressing(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
        ~Pressing() { flag_ = was_; }
        bool& flag_;
        bool was_;
    } pressing(pressing_);
    Call(target.On_Mouse_Down);
    return std::exchange(lost_while_pressing_, false);
}

void Mouse_Router::Lose_Mouse() {
    if (pressing_) {
        lost_while_pressing_ = true;
        return;
    }
    End_Every_Press();
}

// Each control pressed comes up once, however many of its buttons are down.
void Mouse_Router::End_Every_Press() {
    std::array<Image*, 3> ending = std::exchange(unreleased_, {});
    held_ = nullptr;
    click_armed_ = false;
    for (auto it = ending.begin(); it != ending.end(); ++it) {
        if (*it != nullptr && std::find(ending.begin(), it, *it) == it) {
            Call((*it)->On_Mouse_Up);
        }
    }
}

void Mouse_Router::End_Hold(bool click) {
    Image* target = held_;
    held_ = nullptr;
    click_armed_ = false;
    if (click) {
        try {
            Call(target->On_Click);
        } catch (...) {
            // The button must not stay pressed because its click failed.
            Call(target->On_Mouse_Up);
            throw;
        }
    }
    Call(target->On_Mouse_Up);
}

}  // namespace toolkit
