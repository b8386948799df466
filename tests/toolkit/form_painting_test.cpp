// The paint rule: white first, then only the visible pictures that meet the damaged area, in the
// order the images were made, and the focus mark over them once the keyboard has been used.
#include "form_painting.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dib_builder.h"
#include "form_fixture.h"

namespace {

using toolkit::Component_Kind;
using toolkit::Rect;

// Draws nothing and writes each call as a line of text, so one comparison of vectors checks the
// calls, their order and their rectangles.
class Recording_Canvas final : public toolkit::Canvas {
public:
    void Fill_White(const Rect& area) override { calls.push_back("white " + Text(area)); }
    void Draw(toolkit::Point at, const toolkit::Picture& picture) override {
        // The size comes from the picture and not from the image's bounds; for the images drawn
        // here both are 40x20.
        calls.push_back("draw " + Text({at.x, at.y, picture.Width(), picture.Height()}));
    }
    void Draw_Focus_Mark(const Rect& around) override { calls.push_back("mark " + Text(around)); }

    static std::string Text(const Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
               std::to_string(r.width) + "x" + std::to_string(r.height);
    }
    std::vector<std::string> calls;
};

// The later image overlaps the earlier one; the third is hidden, the fourth has no picture.
constexpr std::array<toolkit::Component_Description, 4> components = {{
    {"Back", Component_Kind::Image, {10, 10, 40, 20}, true, {}, 0},
    {"Front", Component_Kind::Image, {30, 20, 40, 20}, true, {}, 0},
    {"Hidden", Component_Kind::Image, {0, 0, 100, 100}, false, {}, 0},
    {"Bare", Component_Kind::Image, {0, 0, 100, 100}, true, {}, 0},
}};

class Form_Painting : public ::testing::Test {
protected:
    Form_Painting() {
        // Hidden gets a picture too, so that only its invisibility can keep it off the canvas,
        // while Bare is visible and stays without one. A blank row of 40 pixels takes 120 bytes,
        // already a multiple of 4, so each picture has 2400 pixel bytes.
        for (const char* name : {"Back", "Front", "Hidden"}) {
            fixture.form.Find_Image(name).Set_Picture(
                toolkit::Picture::From_Dib(dib::Blank(40, 20).Bytes()));
        }
    }

    // Each paint gets a new canvas, so calls of an earlier paint never mix in.
    std::vector<std::string> Paint(const Rect& area) {
        Recording_Canvas canvas;
        toolkit::Paint_Form(fixture.form, area, canvas);
        return canvas.calls;
    }

    Form_Fixture fixture{components};
};

TEST_F(Form_Painting, PaintsWhiteThenTheVisiblePicturesThatMeetTheAreaInCreationOrder) {
    // Back covers x 10 to 50 and y 10 to 30, Front x 30 to 70 and y 20 to 40, with the far edges
    // outside. The area at 50,0 of 10x20 therefore touches Back's right edge and Front's top edge
    // without meeting either. The empty area lies inside Back, yet only the white fill is
    // expected.
    const struct {
        const char* name;
        Rect area;
        std::vector<std::string> calls;
    } cases[] = {
        {"the whole window",
         {0, 0, 646, 433},
         {"white 0,0 646x433", "draw 10,10 40x20", "draw 30,20 40x20"}},
        {"only the earlier image", {0, 0, 20, 20}, {"white 0,0 20x20", "draw 10,10 40x20"}},
        {"only the later image", {60, 35, 5, 5}, {"white 60,35 5x5", "draw 30,20 40x20"}},
        {"touching an edge is no overlap", {50, 0, 10, 20}, {"white 50,0 10x20"}},
        {"an empty area", {20, 20, 0, 0}, {"white 20,20 0x0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Paint(c.area), c.calls) << c.name;
    }
}

TEST_F(Form_Painting, HiddenImagesAreNotDrawn) {
    fixture.form.Find_Image("Back").Set_Visible(false);
    EXPECT_EQ(Paint({0, 0, 646, 433}),
              (std::vector<std::string>{"white 0,0 646x433", "draw 30,20 40x20"}));
}

TEST_F(Form_Painting, TheFocusMarkLiesOverEveryPictureOnlyOnceAKeyWasPressed) {
    toolkit::Image& front = fixture.form.Find_Image("Front");
    // Back comes first and has the focus at the start, so a single Tab moves it to Front.
    fixture.form.Set_Focus_Order({&fixture.form.Find_Image("Back"), &front});
    const std::vector<std::string> unmarked = {"white 0,0 646x433", "draw 10,10 40x20",
                                               "draw 30,20 40x20"};
    EXPECT_EQ(Paint({0, 0, 646, 433}), unmarked) << "no key yet";

    fixture.form.Key_Press(toolkit::Key::Tab, false);
    fixture.form.Key_Release(toolkit::Key::Tab);
    std::vector<std::string> marked = unmarked;
    // The mark takes Front's bounds and comes last, after both pictures.
    marked.emplace_back("mark 30,20 40x20");
    EXPECT_EQ(Paint({0, 0, 646, 433}), marked) << "Tab went on to the later image";
    // This area ends at x 20 and Front begins at x 30, so the mark is left out although it is
    // switched on.
    EXPECT_EQ(Paint({0, 0, 20, 20}),
              (std::vector<std::string>{"white 0,0 20x20", "draw 10,10 40x20"}))
        << "an area the mark does not meet";

    // No fallback is set, so the focus goes to Back, the first visible control of the order, and
    // the mark follows it to 10,10.
    front.Set_Visible(false);
    EXPECT_EQ(
        Paint({0, 0, 646, 433}),
        (std::vector<std::string>{"white 0,0 646x433", "draw 10,10 40x20", "mark 10,10 40x20"}))
        << "the focus left the hidden image";
}

}  // namespace
