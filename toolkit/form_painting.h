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

protected:
    ~Canvas() = default;
};

// Repaints the damaged area: white, then every visible image with a decoded picture that meets the
// area, in creation order, so that where images overlap the later one lies on top. A picture still
// waiting to be decoded is never decoded here, where an error could not be shown.
void Paint_Form(const Form& form, const Rect& area, Canvas& canvas);

}  // namespace toolkit
