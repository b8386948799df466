// Gives the mouse to a form's image controls by one set of rules, whatever the platform:
// - the topmost visible control under the pointer takes a press; later controls lie on top;
// - a left press holds the mouse for that control until the left release, wherever the pointer
//   goes: every event meanwhile goes to it; on the release the click comes first, only if the
//   pointer is inside the control's rectangle (hidden or not), then the mouse up;
// - the second press of a left double click is a press whose release gives no click;
// - other buttons hold nothing: their release reaches whatever control is under the pointer;
// - a hold cancelled from outside (an error box) ends in a left release outside the control;
// - a screen reader's press is a left click on a visible control: its mouse down under a hold,
//   the click, the mouse up, as if the pointer stayed on it; never while a hold lasts;
// - a key's press of a control is a left press on it that holds the mouse until the key's release,
//   which clicks it, as if the pointer stayed on it; never while a hold lasts;
// - when the window loses the mouse (it is minimised or hidden, say), every press whose release
//   can no longer reach it ends that way too, the hold's and any other button's; a loss during a
//   press is acted on once that press's handler has returned, so its mouse up comes after it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "geometry.h"
#include "image.h"

namespace toolkit {

class Mouse_Router {
public:
    // The controls in creation order, which is also painting order.
    explicit Mouse_Router(const std::vector<std::unique_ptr<Image>>& images) : images_(images) {}

    void Press(Mouse_Button button, Point at, bool double_click);
    void Release(Mouse_Button button, Point at);
    void Cancel_Hold();
    // The screen reader's press; nothing when the mouse could not click the control now.
    void Activate(Image& control);
    bool Can_Activate(const Image& control) const;
    // A key went down on the control, and came up; nothing when it could not be activated.
    void Key_Press(Image& control);
    void Key_Release(Image& control);
    void Lose_Mouse();

    // True while a left press holds the mouse; backends capture the pointer meanwhile.
    bool Holding() const { return held_ != nullptr; }
    bool Holds(const Image& control) const { return held_ == &control; }
    Image* Control_At(Point at) const;

private:
    static void Call(const std::function<void()>& handler);
    void End_Hold(bool click);
    bool Run_Mouse_Down(Image& target);
    void End_Every_Press();
    static int Index_Of(Mouse_Button button) { return static_cast<int>(button); }

    const std::vector<std::unique_ptr<Image>>& images_;
    Image* held_ = nullptr;
    bool click_armed_ = false;
    // Per button, the control its last press reached while no release of that button has come;
    // the left one is the hold's. Only a lost window ends these; a release anywhere forgets them.
    std::array<Image*, 3> unreleased_{};
    bool pressing_ = false;
    bool lost_while_pressing_ = false;
};

}  // namespace toolkit
