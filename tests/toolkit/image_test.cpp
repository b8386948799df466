// Image controls: a picture gives the control its size, and changes repaint exactly the areas the
// control covered and covers.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dib_builder.h"
#include "form_fixture.h"
#include "image.h"
#include "picture.h"

namespace toolkit {

// Failure messages show rectangles by their numbers, not their bytes.
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << '{' << rect.left << ", " << rect.top << ", " << rect.width << ", " << rect.height
         << '}';
}

}  // namespace toolkit

namespace {

using toolkit::Component_Kind;
using toolkit::Rect;

// Applies one change to an image control and compares its bounds, and the areas it asked the form
// to repaint, with the expected ones. Each case builds its own window, so no case starts from a
// size or visibility left by another. The designed rectangles come from the component
// descriptions; the sized one has the same corner with the 144x44 picture's size.
constexpr Rect oautorze_designed{24, 112, 141, 43};
constexpr Rect oautorze_sized{24, 112, 144, 44};
constexpr Rect lumbo_designed{40, 184, 92, 41};

// One control starts visible and the other hidden, so each change can be tried from both states.
constexpr std::array<toolkit::Component_Description, 2> components = {{
    {"Img_Oautorze", Component_Kind::Image, oautorze_designed, true, {}, 0},
    {"Img_Lumbo", Component_Kind::Image, lumbo_designed, false, {}, 0},
}};

// The tests use only the picture's size, so a blank bitmap will do.
toolkit::Picture Sized(int width, int height) {
    return toolkit::Picture::From_Dib(dib::Blank(width, height).Bytes());
}

TEST(Image, PictureAndVisibilityChangesResizeAndRepaintTheRightAreas) {
    // The repainted areas are listed in the order they are asked for: the old area, then the new
    // one. When both are equal, as with a 141x43 picture, a single entry is expected.
    const struct {
        std::string name;
        std::string control;
        std::function<void(toolkit::Image&)> change;
        Rect bounds;
        std::vector<Rect> repainted;
    } cases[] = {
        {"a larger picture keeps the corner and repaints old and new areas",
         "Img_Oautorze",
         [](toolkit::Image& image) { image.Set_Picture(Sized(144, 44)); },
         oautorze_sized,
         {oautorze_designed, oautorze_sized}},
        {"a picture of the same size repaints once",
         "Img_Oautorze",
         [](toolkit::Image& image) { image.Set_Picture(Sized(141, 43)); },
         oautorze_designed,
         {oautorze_designed}},
        {"an empty picture keeps the size and repaints",
         "Img_Oautorze",
         [](toolkit::Image& image) { image.Set_Picture({}); },
         oautorze_designed,
         {oautorze_designed}},
        {"hiding repaints the area left",
         "Img_Oautorze",
         [](toolkit::Image& image) { image.Set_Visible(false); },
         oautorze_designed,
         {oautorze_designed}},
        {"showing what is shown repaints nothing",
         "Img_Oautorze",
         [](toolkit::Image& image) { image.Set_Visible(true); },
         oautorze_designed,
         {}},
        {"a hidden control takes the picture's size without repainting",
         "Img_Lumbo",
         [](toolkit::Image& image) { image.Set_Picture(Sized(100, 50)); },
         {40, 184, 100, 50},
         {}},
        {"showing after a hidden resize repaints the new area",
         "Img_Lumbo",
         [](toolkit::Image& image) {
             // Resizing while hidden records nothing, so the one repaint comes from the showing
             // and has the new 100x50 size, not the designed 92x41.
             image.Set_Picture(Sized(100, 50));
             image.Set_Visible(true);
         },
         {40, 184, 100, 50},
         {{40, 184, 100, 50}}},
        {"hiding what is hidden repaints nothing",
         "Img_Lumbo",
         [](toolkit::Image& image) { image.Set_Visible(false); },
         lumbo_designed,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form_Fixture window{components};
        toolkit::Image& image = window.form.Find_Image(c.control);
        // Drops whatever was recorded while the form was being made, leaving the change's own
        // repaints.
        window.Native_Form().invalidated.clear();
        c.change(image);
        EXPECT_EQ(image.Bounds(), c.bounds);
        // Compares whole vectors, so a repeated, missing or reordered repaint fails the case.
        EXPECT_EQ(window.Native_Form().invalidated, c.repainted);
    }
}

}  // namespace
