// What the core tells screen readers and does for them: the press of an image control is a left
// click through the same handlers and error catching, and changes of visibility are reported.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "image.h"

namespace {

using toolkit::Component_Kind;
using toolkit::Mouse_Button;

constexpr std::array<toolkit::Component_Description, 4> components = {{
    {"Img_Button", Component_Kind::Image, {0, 0, 40, 20}, true, {}, 0},
    {"Img_Other", Component_Kind::Image, {50, 0, 40, 20}, true, {}, 0},
    {"Img_Hidden", Component_Kind::Image, {0, 30, 40, 20}, false, {}, 0},
    {"Img_Art", Component_Kind::Image, {50, 30, 40, 20}, true, {}, 0},
}};

// The fakes write their error boxes into this same list, so one comparison shows the order of
// handlers and boxes together.
std::vector<std::string>& Journal() { return fake::State().journal; }

class Screen_Reader : public testing::Test {
protected:
    Screen_Reader() {
        fake::Reset();
        button.Describe("Programy", {});
        other.Describe("Historia", {});
        hidden.Describe("Lumbo", {});
        for (toolkit::Image* image : {&button, &other, &hidden}) {
            // The handlers outlive this turn of the loop, so each keeps its own copy of the name.
            // Img_Art is left out of the loop and has neither handlers nor a description.
            const std::string name = image->Accessible_Name();
            image->On_Mouse_Down = [name] { Journal().push_back(name + " down"); };
            image->On_Click = [name] { Journal().push_back(name + " click"); };
            image->On_Mouse_Up = [name] { Journal().push_back(name + " up"); };
        }
    }
    ~Screen_Reader() override { fake::Reset(); }

    Form_Fixture window{components};
    toolkit::Image& button = window.form.Find_Image("Img_Button");
    toolkit::Image& other = window.form.Find_Image("Img_Other");
    toolkit::Image& hidden = window.form.Find_Image("Img_Hidden");
    toolkit::Image& art = window.form.Find_Image("Img_Art");
};

TEST_F(Screen_Reader, APressIsALeftClickOnlyWhereTheMouseCouldClickNow) {
    const struct {
        std::string name;
        toolkit::Image& control;
        bool other_held;
        std::vector<std::string> journal;
    } cases[] = {
        {"a visible button", button, false, {"Programy down", "Programy click", "Programy up"}},
        {"a hidden button", hidden, false, {}},
        {"a graphic", art, false, {}},
        {"while the mouse holds another button", button, true, {"Historia down"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        if (c.other_held) {
            // The point lies in Img_Other, which spans 50 to 90 across and 0 to 20 down, so its
            // mouse down is the single entry expected in this case.
            window.Native_Form().Press(Mouse_Button::Left, {60, 10});
        }
        // A full click leaves three entries, down, click and up, so the length of the expected
        // journal also tells whether a press is allowed: 3 for the visible button, 0 or 1 for the
        // rest.
        EXPECT_EQ(window.form.Can_Press(c.control), c.journal.size() == 3);
        // Called even where Can_Press says no: Press must check for itself and then run no
        // handler.
        window.form.Press(c.control);
        EXPECT_EQ(Journal(), c.journal);
        // The mouse's own hold goes on untouched, and a press leaves none behind.
        EXPECT_EQ(window.form.Holding(), c.other_held);
        // Comes after the journal is compared, so what the release adds is not counted; the next
        // round clears it.
        window.Native_Form().Release(Mouse_Button::Left, {60, 10});
    }
}

// A failing mouse down skips the click, but the mouse up runs in both cases, and the box appears
// only after it. Without that mouse up a button drawn as pressed would stay so.
TEST_F(Screen_Reader, AFailingHandlerIsShownAndTheButtonStillGetsItsMouseUp) {
    const struct {
        std::string name;
        std::function<void()>& handler;
        std::vector<std::string> journal;
    } cases[] = {
        {"mouse down", button.On_Mouse_Down, {"Programy down", "Programy up", "error box: No."}},
        {"click",
         button.On_Click,
         {"Programy down", "Programy click", "Programy up", "error box: No."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        // The case refers to the control's own handler, which the next line overwrites, so a copy
        // is needed both to wrap and to put back. Putting it back leaves only the click failing in
        // the second case.
        const std::function<void()> recorded = c.handler;
        c.handler = Failing_After(recorded, "No");
        window.form.Press(button);
        c.handler = recorded;
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_FALSE(window.form.Holding());
    }
}

TEST_F(Screen_Reader, NothingIsPressedWhileAnErrorBoxIsUp) {
    // Runs while the box is up. The journal below holds the box alone, which shows that the press
    // inside ran no handler.
    window.Native_Application().while_box_shows = [this] {
        EXPECT_FALSE(window.form.Can_Press(button));
        window.form.Press(button);
    };
    window.application.Show_Error("Cannot open file qvn4.dll");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"error box: Cannot open file qvn4.dll."}));
    EXPECT_TRUE(window.form.Can_Press(button));
}

TEST_F(Screen_Reader, ButtonsAreTheControlsThatTakeTheMouse) {
    EXPECT_TRUE(button.Pressable());
    EXPECT_FALSE(art.Pressable());
    // A click handler alone is enough, even one that does nothing, and the answer changes as soon
    // as it is set.
    art.On_Click = [] {};
    EXPECT_TRUE(art.Pressable());
}

TEST_F(Screen_Reader, OnlyARealChangeOfVisibilityIsReported) {
    // The image starts hidden, so of the three calls on it only the second changes anything. With
    // the button's one change that makes two reports, in the order of the calls.
    hidden.Set_Visible(false);
    hidden.Set_Visible(true);
    hidden.Set_Visible(true);
    button.Set_Visible(false);
    EXPECT_EQ(window.Native_Form().visibility_changes,
              (std::vector<const toolkit::Image*>{&hidden, &button}));
}

TEST_F(Screen_Reader, OnlyARealChangeOfDescriptionIsReported) {
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // d and a of the next piece would be read as part of the last escape.
    button.Set_Accessible_Description(
        "OVU v.2 \xE2\x80\x93 przegl\xC4\x85"
        "darka");
    button.Set_Accessible_Description(
        "OVU v.2 \xE2\x80\x93 przegl\xC4\x85"
        "darka");
    hidden.Set_Accessible_Description("");
    button.Set_Accessible_Description("");
    // Four calls give two reports, the button's new text and its clearing. The repeated text and
    // the empty one given to a control that had none change nothing.
    EXPECT_EQ(window.Native_Form().description_changes,
              (std::vector<const toolkit::Image*>{&button, &button}));
    EXPECT_EQ(button.Accessible_Description(), "");
}

TEST(Screen_Reader_Window, IsNamedByItsCaptionWithoutTheLeadingSpaces) {
    const struct {
        std::string caption;
        std::string name;
    } cases[] = {
        {"   Quorvane vol. 3", "Quorvane vol. 3"},
        {"Quorvane vol. 3 ", "Quorvane vol. 3 "},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Each case builds its own application and form, so the fakes are reset in the loop and
        // not by a fixture.
        fake::Reset();
        int argc = 0;
        char* argv[1] = {nullptr};
        toolkit::Application application(argc, argv);
        const toolkit::Form form(application, {c.caption, {0, 0}, 10, 10, {}, {}});
        EXPECT_EQ(form.Accessible_Name(), c.name);
    }
}

}  // namespace
