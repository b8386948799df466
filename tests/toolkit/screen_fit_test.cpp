// A window on a screen too small for it at its place moves left and up just enough, and only then.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "screen_fit.h"

namespace {

using toolkit::Point;
using toolkit::Rect;

// Checks the arithmetic that fits a window into a work area on a table of rectangles, then the
// form's use of it through the fake backend. An overshoot past the right or bottom edge is
// subtracted from the position: a right edge at 92 + 652 = 744 in an area 700 wide moves the
// window 44 left, to 48. The left edge may leave the area, as 640 - 652 = -12 shows, but moving up
// stops at the area's top.
TEST(Fitted_Position, MovesLeftAndUpJustEnoughAndNeverRightOrDown) {
    const struct {
        std::string name;
        Rect outer;
        Rect work_area;
        Point fitted;
    } cases[] = {
        {"fits", {92, 0, 652, 200}, {0, 0, 1024, 768}, {92, 0}},
        {"fits to the pixel", {92, 0, 652, 200}, {0, 0, 744, 200}, {92, 0}},
        {"a little narrow", {92, 0, 652, 200}, {0, 0, 700, 768}, {48, 0}},
        {"narrower than the window", {92, 0, 652, 200}, {0, 0, 640, 480}, {-12, 0}},
        {"short below it", {92, 300, 652, 200}, {0, 0, 1024, 400}, {92, 200}},
        {"shorter than the window", {92, 100, 652, 470}, {0, 0, 1024, 400}, {92, 0}},
        {"a panel above it", {92, 0, 652, 200}, {0, 30, 1024, 738}, {92, 0}},
        {"left of the area", {-50, 0, 100, 100}, {0, 0, 1024, 768}, {-50, 0}},
        {"a second screen", {1100, 50, 652, 200}, {1024, 0, 640, 480}, {1012, 50}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(toolkit::Fitted_Position(c.outer, c.work_area) == c.fitted) << c.name;
    }
}

// The count of moves matters as much as the place: one on showing, one on growing after the
// restore, none for the minimised or shrinking steps.
TEST(Keep_On_Screen, TheFormMovesWhenShownAndWhenItGrowsPastTheBottomButNotWhenMinimised) {
    fake::Reset();
    Form_Fixture window{std::span<const toolkit::Component_Description>{}};
    fake::Fake_Form& native = window.Native_Form();
    native.work_area = {0, 0, 640, 480};
    native.Set_Outer_Height(200);
    window.application.Run(window.form);
    EXPECT_TRUE(native.position == (Point{-6, 0})) << "the form is 646 wide";

    native.position = {-6, 100};
    native.minimised = true;
    // 100 + 470 would pass the bottom at 480, but a minimised form stays put.
    window.form.Set_Outer_Height(470);
    EXPECT_EQ(native.moves.size(), 1U);
    native.minimised = false;
    // Now 100 + 460 = 560 is 80 too low, so the top goes from 100 to 20.
    window.form.Set_Outer_Height(460);
    EXPECT_TRUE(native.position == (Point{-6, 20}));
    window.form.Set_Outer_Height(200);
    EXPECT_TRUE(native.position == (Point{-6, 20})) << "shrinking moves nothing";
    EXPECT_EQ(native.moves.size(), 2U);
    fake::Reset();
}

}  // namespace
