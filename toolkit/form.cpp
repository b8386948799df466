// Forms: building the designed components, and delivering the backend's events, a screen reader's
// press and the keys among them, each with its error caught.
#include "form.h"

#include <algorithm>
#include <string>

#include "application.h"
#include "backend.h"
#include "error.h"
#include "memo.h"
#include "picture.h"
#include "screen_fit.h"
#include "timer.h"

namespace toolkit {

// Builds a form's window and controls from a description, then acts as the gate between outside
// events and the code that handles them. Mouse events and a screen reader's press go on to the
// router, and keys to the keyboard. Nearly all of them run inside Deliver, which turns a thrown
// exception into an error box. Presses, keys and ticks first decode the pictures still waiting, so
// a handler that shows a control finds its pixels ready. Changes made by the controls flow the
// other way, to the native window and the keyboard.
Form::Form(Application& application, const Form_Description& description)
    : application_(application),
      accessible_name_(description.caption.substr(
          std::min(description.caption.find_first_not_of(' '), description.caption.size()))),
      native_(Create_Form_Native(*this, description)) {
    for (const Component_Description& component : description.components) {
        switch (component.kind) {
            case Component_Kind::Image: {
                auto& image = *images_.emplace_back(std::make_unique<Image>(
                    *this, component.name, component.bounds, component.visible));
                // A non-empty picture replaces the designed width and height with its own. On an
                // image designed visible it is also decoded here, so a failure leaves the
                // constructor as an exception, outside Deliver.
                if (!component.picture.empty()) {
                    image.Set_Picture(Picture::From_Resource(component.picture));
                }
                break;
            }
            case Component_Kind::Memo:
                memos_.push_back(std::make_unique<Memo>(*this, component.name, component.bounds,
                                                        component.visible));
                break;
            case Component_Kind::Timer:
                timers_.push_back(
                    std::make_unique<Timer>(*this, component.name, component.interval_ms));
                break;
        }
    }
}

// Defined here because the header only declares Memo and Timer, and unique_ptr needs the whole
// type to delete one.
Form::~Form() = default;

template <typename Component>
Component& Form::Find(const std::vector<std::unique_ptr<Component>>& list,
                      std::string_view name) const {
    // The first match in creation order wins, so a later component of the same kind and name is
    // never found.
    for (const auto& component : list) {
        if (component->Name() == name) {
            return *component;
        }
    }
    throw Error("Component " + std::string(name) + " not found");
}

Image& Form::Find_Image(std::string_view name) const { return Find(images_, name); }
Memo& Form::Find_Memo(std::string_view name) const { return Find(memos_, name); }
Timer& Form::Find_Timer(std::string_view name) const { return Find(timers_, name); }

int Form::Outer_Height() const { return native_->Outer_Height(); }
void Form::Set_Outer_Height(int height) {
    native_->Set_Outer_Height(height);
    Keep_On_Screen();
}
bool Form::Minimised() const { return native_->Minimised(); }

// A minimised form has no place on the screen to fit.
void Form::Keep_On_Screen() {
    if (native_->Minimised()) {
        return;
    }
    const Rect outer = native_->Outer_Bounds();
    const Point fitted = Fitted_Position(outer, native_->Work_Area());
    // A form that already fits gets no move call.
    if (fitted != Point{outer.left, outer.top}) {
        native_->Move_To(fitted);
    }
}
void Form::Invalidate(const Rect& area) { native_->Invalidate(area); }
void Form::Visibility_Changed(const Image& image) {
    native_->Visibility_Changed(image);
    // The image has already changed its own flag, so the keyboard sees it as hidden when it looks
    // for another place for the focus.
    if (!image.Visible()) {
        keyboard_.Hidden(const_cast<Image*>(&image));
    }
}
void Form::Description_Changed(const Image& image) { native_->Description_Changed(image); }
void Form::Memo_Hidden(Memo& memo) { keyboard_.Hidden(&memo); }

bool Form::Can_Press(const Image& control) const {
    return !application_.Showing_Error() && router_.Can_Activate(control);
}

void Form::Press(Image& control) {
    if (Can_Press(control)) {
        Decode_Waiting_Pictures();
        Deliver([&] { router_.Activate(control); });
    }
}

void Form::Mouse_Press(Mouse_Button button, Point at, bool double_click) {
    Decode_Waiting_Pictures();
    // Capturing by reference is sound because Deliver runs the handler before it returns.
    Deliver([&] {
        // The focus moves before the router gets the press, so the control's handlers already see
        // the new focus.
        if (button == Mouse_Button::Left) {
            keyboard_.Left_Press(at);
        }
        router_.Press(button, at, double_click);
    });
}

void Form::Mouse_Release(Mouse_Button button, Point at) {
    Deliver([&] { router_.Release(button, at); });
}

void Form::Cancel_Hold() {
    if (router_.Holding()) {
        Deliver([this] { router_.Cancel_Hold(); });
    }
}

void Form::Lose_Mouse() {
    Deliver([this] { router_.Lose_Mouse(); });
}

void Form::Key_Press(Key key, bool shift) {
    Decode_Waiting_Pictures();
    Deliver([&] { keyboard_.Press(key, shift); });
}
void Form::Key_Release(Key key) {
    Deliver([&] { keyboard_.Release(key); });
}
void Form::Key_In_Memo() { keyboard_.Used(); }
void Form::Keyboard_Lost() {
    Deliver([this] { keyboard_.Lost(); });
}
void Form::Memo_Focused(Memo& memo) { keyboard_.Memo_Focused(memo); }

void Form::Tick(Timer& timer) {
    Decode_Waiting_Pictures();
    // A timer without a handler passes an empty function, which Deliver skips.
    Deliver(timer.On_Tick);
}

// The failures of one go come in one box, as the hold of a failed event ends before its box.
void Form::Decode_Waiting_Pictures() {
    std::vector<std::string> failures = Picture::Decode_Waiting();
    if (failures.empty()) {
        return;
    }
    if (router_.Holding()) {
        try {
            router_.Cancel_Hold();
        } catch (const std::exception& release_error) {
            // The release handler's failure joins the same list, last: two broken pictures and a
            // failing release make three messages in one call.
            failures.emplace_back(release_error.what());
        }
    }
    application_.Show_Errors(failures);
}

// Only exceptions derived from std::exception are caught; others pass through to the caller.
void Form::Deliver(const std::function<void()>& handler) {
    try {
        if (handler) {
            handler();
        }
    } catch (const std::exception& error) {
        // The hold ends before the box takes the mouse; its release handler may fail in turn.
        try {
            router_.Cancel_Hold();
        } catch (const std::exception& release_error) {
            // The handler's own error comes first, then the one its release caused, each in a call
            // of its own.
            application_.Show_Error(error.what());
            application_.Show_Error(release_error.what());
            return;
        }
        application_.Show_Error(error.what());
    }
}

}  // namespace toolkit
