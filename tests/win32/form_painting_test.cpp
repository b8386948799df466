// What the form's window shows: white, and its visible images in creation order, read back from
// the window's own pixels.
#include <gtest/gtest.h>

#include "shown_form.h"

namespace win32_test {
namespace {

// The fixture gives two overlapping images two-coloured pictures, so a single pixel tells which
// image is on top and which way up it is drawn. The tests compare window pixels with these exact
// colours. Pixel forces a full repaint before reading; the last test reads without it.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF navy = RGB(0, 0, 128);
constexpr COLORREF green = RGB(0, 160, 0);
constexpr COLORREF yellow = RGB(255, 255, 0);

class Form_Painting : public ::testing::Test {
protected:
    Form_Painting() {
        back.Set_Picture(Two_Colour_Picture(back_bounds.width, back_bounds.height, red, navy));
        front.Set_Picture(
            Two_Colour_Picture(front_bounds.width, front_bounds.height, yellow, green));
    }

    // RDW_UPDATENOW has the window painted before the call returns, so the pixel read is current.
    // Invalidating everything also hides a missing repaint request.
    COLORREF Pixel(int x, int y) {
        RedrawWindow(shown.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const HDC dc = GetDC(shown.Window());
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(shown.Window(), dc);
        return colour;
    }

    // Declared before back and front, whose initialisers look the images up in its form.
    Shown_Form shown;
    toolkit::Image& back = shown.form.Find_Image("Back");
    toolkit::Image& front = shown.form.Find_Image("Front");
};

TEST_F(Form_Painting, DrawsPicturesUprightInTheirColoursOnWhite) {
    EXPECT_EQ(Pixel(back_bounds.left + 1, back_bounds.top), red) << "the top row";
    EXPECT_EQ(Pixel(back_bounds.left + 1, back_bounds.top + 5), navy);
    EXPECT_EQ(Pixel(back_bounds.left - 1, back_bounds.top + 5), white);
    EXPECT_EQ(Pixel(5, 190), white);
}

TEST_F(Form_Painting, LaterImagesLieOnTopAndHiddenOnesAreNotDrawn) {
    const int x = front_bounds.left + 2, y = front_bounds.top + 5;  // inside both
    // Hiding one image at a time uncovers the next layer: green, then navy, then white.
    EXPECT_EQ(Pixel(x, y), green);
    front.Set_Visible(false);
    EXPECT_EQ(Pixel(x, y), navy);
    back.Set_Visible(false);
    EXPECT_EQ(Pixel(x, y), white);
}

TEST_F(Form_Painting, ANewPictureIsShownAtOnce) {
    // Red is neither of front's earlier colours, so a stale pixel fails the check.
    front.Set_Picture(Two_Colour_Picture(front_bounds.width, front_bounds.height, red, red));
    UpdateWindow(shown.Window());  // no forced redraw: the change must have asked for one
    const HDC dc = GetDC(shown.Window());
    EXPECT_EQ(GetPixel(dc, front_bounds.left + 12, front_bounds.top + 12), red);
    ReleaseDC(shown.Window(), dc);
}

}  // namespace
}  // namespace win32_test
