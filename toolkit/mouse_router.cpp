// The mouse rules of image controls.
#include "mouse_router.h"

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
    Call(target->On_Mouse_Down);
}

void Mouse_Router::Release(Mouse_Button button, Point at) {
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
    if (held_ != nullptr) {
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
    Call(control.On_Mouse_Down);
    // A hold cancelled meanwhile has had its release already.
    if (held_ == &control) {
        End_Hold(true);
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
