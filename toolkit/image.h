// An image control: a graphic control of its form, drawn by the form and fed by its mouse router.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "geometry.h"
#include "picture.h"

namespace toolkit {

// What an image control needs of the form that draws it.
class Image_Host {
public:
    virtual void Invalidate(const Rect& area) = 0;

protected:
    ~Image_Host() = default;
};

class Image {
public:
    Image(Image_Host& host, std::string_view name, const Rect& bounds, bool visible)
        : host_(host), name_(name), bounds_(bounds), visible_(visible) {}
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    const std::string& Name() const { return name_; }
    const Rect& Bounds() const { return bounds_; }
    bool Visible() const { return visible_; }
    void Set_Visible(bool visible);

    // Copies the picture in; a non-empty picture gives the control its size, keeping its corner.
    void Set_Picture(const Picture& picture);
    const Picture& Current_Picture() const { return picture_; }

    // Handlers do not learn which button it was: every button acts alike on them.
    std::function<void()> On_Mouse_Down;
    std::function<void()> On_Mouse_Up;
    std::function<void()> On_Click;

private:
    Image_Host& host_;
    std::string name_;
    Rect bounds_;
    bool visible_;
    Picture picture_;
};

}  // namespace toolkit
