// An image control: a graphic control of its form, drawn by the form and fed by its mouse router.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "geometry.h"
#include "picture.h"

namespace toolkit {

class Image;

// What an image control needs of the form that draws it.
class Image_Host {
public:
    virtual void Invalidate(const Rect& area) = 0;
    // Screen readers learn from these that the control came or went, or says something new.
    virtual void Visibility_Changed(const Image&) {}
    virtual void Description_Changed(const Image&) {}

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
    // A shown control's picture is decoded at once, which may raise as Picture::Decode does.
    void Set_Picture(const Picture& picture);
    const Picture& Current_Picture() const { return picture_; }

    // The words a screen reader gives for the control, which shows its own only as pixels.
    void Describe(std::string_view name, std::string_view description);
    const std::string& Accessible_Name() const { return accessible_name_; }
    const std::string& Accessible_Description() const { return accessible_description_; }
    // A new description, told to screen readers when it differs from the one they have.
    void Set_Accessible_Description(std::string_view description);
    // A control that reacts to the mouse is a push button to a screen reader, any other a
    // graphic.
    bool Pressable() const { return On_Mouse_Down || On_Mouse_Up || On_Click; }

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
    std::string accessible_name_;
    std::string accessible_description_;
};

}  // namespace toolkit
