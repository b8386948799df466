// The paint rule every backend draws a form's window by, so that the platforms show the same.
#pragma once

#include "form.h"
#include "geometry.h"
#include "picture.h"

namespace toolkit {

// What a backend draws with, in client pixels of the form.
class Canvas {
public:
    virtual void Fill_White(const Rect& area) = 0;
    virtual void Draw(Point at, const Picture& picture) = 0;
    // The platform's mark of the keyboard focus, a dotted frame, just inside the rectangle.
    virtual void Draw_Focus_Mark(const Rect& around) = 0;

protected:
    ~Canvas() = default;
};

// Repaints the damaged area: white, then every visible image with a decoded picture that meets the
// area, in creation order, so that where images overlap the later one lies on top; over them all,
// the focus mark of the focused image, once the form shows focus marks. A picture still waiting
// to be decoded is never decoded here, where an error could not be shown.
void Paint_Form(const Form& form, const Rect& area, Canvas& canvas);

}  // namespace toolkit
