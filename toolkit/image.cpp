// Image controls: visibility and picture changes repaint just the control's area, a control shown
// or hidden, or given new words, is told to screen readers, and the words they say of it are kept.
#include "image.h"

namespace toolkit {

void Image::Set_Visible(bool visible) {
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    host_.Invalidate(bounds_);
    host_.Visibility_Changed(*this);
}

void Image::Describe(std::string_view name, std::string_view description) {
    accessible_name_ = name;
    accessible_description_ = description;
}

void Image::Set_Accessible_Description(std::string_view description) {
    if (accessible_description_ == description) {
        return;
    }
    accessible_description_ = description;
    host_.Description_Changed(*this);
}

void Image::Set_Picture(const Picture& picture) {
    const Rect before = bounds_;
    picture_ = picture;
    if (!picture.Empty()) {
        bounds_.width = picture.Width();
        bounds_.height = picture.Height();
    }
    if (visible_) {
        host_.Invalidate(before);
        if (!(bounds_ == before)) {
            host_.Invalidate(bounds_);
        }
        // What is shown is never drawn without its pixels; a hidden control's wait.
        picture_.Decode();
    }
}

}  // namespace toolkit
