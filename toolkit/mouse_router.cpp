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
    Image* target = held_;
    if (button != Mouse_Button::Left) {
        Call(target->On_Mouse_Up);
        return;
    }
    const bool click = click_armed_ && target->Bounds().Contains(at);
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

void Mouse_Router::Cancel_Hold() {
    if (held_ == nullptr) {
        return;
    }
    Image* target = held_;
    held_ = nullptr;
    click_armed_ = false;
    Call(target->On_Mouse_Up);
}

}  // namespace toolkit
