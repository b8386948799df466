// Painting a form: the background, the images in the order they were made, and the focus mark.
#include "form_painting.h"

namespace toolkit {

void Paint_Form(const Form& form, const Rect& area, Canvas& canvas) {
    canvas.Fill_White(area);
    for (const auto& image : form.Images()) {
        const Picture& picture = image->Current_Picture();
        if (image->Visible() && picture.Drawable() && image->Bounds().Overlaps(area)) {
            canvas.Draw({image->Bounds().left, image->Bounds().top}, picture);
        }
    }
    const Image* focused = form.Focused_Image();
    if (form.Shows_Focus_Mark() && focused != nullptr && focused->Visible() &&
        focused->Bounds().Overlaps(area)) {
        canvas.Draw_Focus_Mark(focused->Bounds());
    }
}

}  // namespace toolkit
