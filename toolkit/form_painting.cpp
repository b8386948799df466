// Painting a form: the background and the images in the order they were made.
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
}

}  // namespace toolkit
