// The form's window feeds its mouse messages to the router and holds the pointer while the
// router holds a control, letting go when the hold ends however it ends.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "error_box_watcher.h"
#include "shown_form.h"

namespace win32_test {
namespace {

class Form_Mouse : public ::testing::Test {
protected:
    Form_Mouse() {
        front.On_Mouse_Down = [this] { events += "down "; };
        front.On_Mouse_Up = [this] { events += "up "; };
        front.On_Click = [this] { events += "click "; };
    }

    Shown_Form shown;
    toolkit::Image& front = shown.form.Find_Image("Front");
    std::string events;
    // Inside the front image only, and inside both where they overlap.
    static constexpr int inside_x = 60, inside_y = 50;
    static constexpr int overlap_x = 35, overlap_y = 35;
};

TEST_F(Form_Mouse, LeftPressHoldsThePointerUntilTheReleaseClicks) {
    Send_Mouse(shown.Window(), WM_LBUTTONDOWN, inside_x, inside_y);
    EXPECT_EQ(GetCapture(), shown.Window());
    Send_Mouse(shown.Window(), WM_LBUTTONUP, inside_x, inside_y);
    EXPECT_EQ(events, "down click up ");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Form_Mouse, ReleaseLeftAndAboveTheWindowReachesTheHeldControlWithoutAClick) {
    Send_Mouse(shown.Window(), WM_LBUTTONDOWN, inside_x, inside_y);
    Send_Mouse(shown.Window(), WM_LBUTTONUP, -5, -7);
    EXPECT_EQ(events, "down up ");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Form_Mouse, TheTopmostImageTakesThePress) {
    shown.form.Find_Image("Back").On_Mouse_Down = [this] { events += "back "; };
    Send_Mouse(shown.Window(), WM_LBUTTONDOWN, overlap_x, overlap_y);
    Send_Mouse(shown.Window(), WM_LBUTTONUP, overlap_x, overlap_y);
    EXPECT_EQ(events, "down click up ");
}

TEST_F(Form_Mouse, TheSecondPressOfADoubleClickGivesNoClick) {
    Send_Mouse(shown.Window(), WM_LBUTTONDOWN, inside_x, inside_y);
    Send_Mouse(shown.Window(), WM_LBUTTONUP, inside_x, inside_y);
    Send_Mouse(shown.Window(), WM_LBUTTONDBLCLK, inside_x, inside_y);
    EXPECT_EQ(GetCapture(), shown.Window());
    Send_Mouse(shown.Window(), WM_LBUTTONUP, inside_x, inside_y);
    EXPECT_EQ(events, "down click up down up ");
}

TEST_F(Form_Mouse, OtherButtonsHoldNothing) {
    for (const auto& [press, release] :
         {std::pair{WM_RBUTTONDOWN, WM_RBUTTONUP}, std::pair{WM_MBUTTONDOWN, WM_MBUTTONUP}}) {
        events.clear();
        Send_Mouse(shown.Window(), press, inside_x, inside_y);
        EXPECT_EQ(GetCapture(), nullptr);
        Send_Mouse(shown.Window(), release, inside_x, inside_y);
        EXPECT_EQ(events, "down up ");
    }
}

// Another window taking the pointer, as a box or a menu does, ends the hold without a click.
TEST_F(Form_Mouse, LosingThePointerReleasesTheHeldControl) {
    for (const bool cancel_mode : {false, true}) {
        events.clear();
        Send_Mouse(shown.Window(), WM_LBUTTONDOWN, inside_x, inside_y);
        if (cancel_mode) {
            SendMessageW(shown.Window(), WM_CANCELMODE, 0, 0);
        } else {
            const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                               nullptr, nullptr, nullptr);
            SetCapture(other);
            DestroyWindow(other);
        }
        EXPECT_EQ(events, "down up ") << (cancel_mode ? "WM_CANCELMODE" : "capture taken");
        Send_Mouse(shown.Window(), WM_LBUTTONUP, inside_x, inside_y);
        EXPECT_EQ(events, "down up up ") << "the release reaches the control under the pointer";
        EXPECT_NE(GetCapture(), shown.Window());
    }
}

// Hidden or minimised, the window gets no release any more: whatever button is down
// comes up, without a click, and the pointer is let go.
TEST_F(Form_Mouse, LosingTheWindowEndsEveryPress) {
    const std::pair<const char*, std::function<void(HWND)>> losses[] = {
        {"minimised", [](HWND w) { SendMessageW(w, WM_SIZE, SIZE_MINIMIZED, 0); }},
        {"hidden", [](HWND w) { ShowWindow(w, SW_HIDE); }},
        {"mouse mode cancelled", [](HWND w) { SendMessageW(w, WM_CANCELMODE, 0, 0); }},
    };
    for (const auto& [loss, lose] : losses) {
        for (const auto& [press, release] :
             {std::pair{WM_LBUTTONDOWN, WM_LBUTTONUP}, std::pair{WM_RBUTTONDOWN, WM_RBUTTONUP}}) {
            SCOPED_TRACE(std::string(loss) + (press == WM_LBUTTONDOWN ? ", left" : ", right"));
            ShowWindow(shown.Window(), SW_SHOWNOACTIVATE);
            events.clear();
            Send_Mouse(shown.Window(), press, inside_x, inside_y);
            lose(shown.Window());
            EXPECT_EQ(events, "down up ");
            EXPECT_NE(GetCapture(), shown.Window());
            Send_Mouse(shown.Window(), release, 1, 1);
            EXPECT_EQ(events, "down up ") << "nothing is left for the release";
        }
    }
}

// The error is shown while the button would still be down; the box must get the mouse.
TEST_F(Form_Mouse, AFailingPressIsReportedAndLetsThePointerGo) {
    front.On_Mouse_Down = [this] {
        events += "down ";
        throw std::runtime_error("Cannot start program ..\\ovu\\ovu.exe");
    };
    Error_Box_Watcher watcher;
    Send_Mouse(shown.Window(), WM_LBUTTONDOWN, inside_x, inside_y);
    const Seen_Box& box = watcher.Box();
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.caption, L"Quorvane v. 3");
    EXPECT_EQ(box.text, L"Cannot start program ..\\ovu\\ovu.exe.");
    EXPECT_TRUE(box.stop_icon);
    EXPECT_EQ(box.owner, shown.Application_Window()) << "the form does not run yet";
    EXPECT_EQ(events, "down up ");
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace win32_test
