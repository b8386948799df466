// The keyboard rules of a form: the focus order, where the focus goes from a hidden control and on
// a left press, what Space, Enter and Escape press, and when the focus mark and a memo's caret
// show.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "image.h"
#include "memo.h"

namespace {

using toolkit::Component_Kind;
using toolkit::Key;

// The mouse tests aim by these bounds: 5,35 lies on Other_Menu, 5,65 on Lower, 55,5 on Art, and
// 45,45 in the gap between the columns. The first three are visible from the start, and the last
// three form the lower pane, hidden until a test opens it.
constexpr std::array<toolkit::Component_Description, 6> components = {{
    {"Menu", Component_Kind::Image, {0, 0, 40, 20}, true, {}, 0},
    {"Other_Menu", Component_Kind::Image, {0, 30, 40, 20}, true, {}, 0},
    {"Art", Component_Kind::Image, {50, 0, 40, 20}, true, {}, 0},
    {"Lower", Component_Kind::Image, {0, 60, 40, 20}, false, {}, 0},
    {"Memo", Component_Kind::Memo, {50, 60, 40, 20}, false, {}, 0},
    {"Close", Component_Kind::Image, {0, 90, 40, 20}, false, {}, 0},
}};

// The handlers write into the fake platform's own journal, so fake::Reset() empties it as well.
std::vector<std::string>& Journal() { return fake::State().journal; }

class Keyboard : public testing::Test {
protected:
    Keyboard() {
        fake::Reset();
        // Art gets no handlers: it is the graphic that can take the focus but that no key presses.
        for (toolkit::Image* image : {&menu, &other_menu, &lower, &close}) {
            // The handlers keep a copy of the name, since this local is gone by the time they run.
            const std::string name = image->Name();
            image->On_Mouse_Down = [name] { Journal().push_back(name + " down"); };
            image->On_Click = [name] { Journal().push_back(name + " click"); };
            image->On_Mouse_Up = [name] { Journal().push_back(name + " up"); };
        }
        // Hidden controls belong to the order too; Tab passes over them until they are shown.
        window.form.Set_Focus_Order({&menu, &other_menu, &art, &lower, &memo, &close});
        window.form.Set_Cancel_Control(close);
    }
    // The window is destroyed only after this body, which does no harm because its natives are not
    // kept in the platform state.
    ~Keyboard() override { fake::Reset(); }

    // May be called again at any time: controls already visible just stay so, and a test uses it
    // to bring back what it hid.
    void Open_Lower_Pane() {
        for (toolkit::Image* image : {&lower, &close}) {
            image->Set_Visible(true);
        }
        memo.Set_Visible(true);
    }
    void Tap(Key key, bool shift = false) {
        window.form.Key_Press(key, shift);
        window.form.Key_Release(key);
    }
    // The focus is held by an image or a memo; both have a Name, so one generic lambda serves for
    // either.
    std::string Focused() const {
        const auto focused = window.form.Focused();
        if (!focused) {
            return "nothing";
        }
        return std::visit([](const auto* control) { return control->Name(); }, *focused);
    }

    // Declared before the references below, which are bound from its form in the order of
    // declaration.
    Form_Fixture window{components};
    toolkit::Image& menu = window.form.Find_Image("Menu");
    toolkit::Image& other_menu = window.form.Find_Image("Other_Menu");
    toolkit::Image& art = window.form.Find_Image("Art");
    toolkit::Image& lower = window.form.Find_Image("Lower");
    toolkit::Memo& memo = window.form.Find_Memo("Memo");
    toolkit::Image& close = window.form.Find_Image("Close");
};

TEST_F(Keyboard, TabGoesThroughTheVisibleControlsInOrderAndRoundTheEnds) {
    EXPECT_EQ(Focused(), "Menu") << "the first visible control has the focus from the start";
    // The open cases must come last, because nothing closes the pane again between cases.
    const struct {
        const char* name;
        bool open;
        bool shift;
        std::vector<std::string> visited;
    } cases[] = {
        {"closed pane, Tab", false, false, {"Other_Menu", "Art", "Menu", "Other_Menu"}},
        {"closed pane, Shift+Tab", false, true, {"Art", "Other_Menu", "Menu", "Art"}},
        {"open pane, Tab", true, false, {"Other_Menu", "Art", "Lower", "Memo", "Close", "Menu"}},
        {"open pane, Shift+Tab", true, true, {"Close", "Memo", "Lower", "Art", "Other_Menu"}},
    };
    for (const auto& c : cases) {
        if (c.open) {
            Open_Lower_Pane();
        }
        // Every case starts from Menu, so Shift+Tab goes round the end at once: to Art with the
        // pane closed, to Close with it open.
        window.form.Focus(&menu);
        std::vector<std::string> visited;
        // One tap for each expected name. In the first case the third tap goes from Art past the
        // hidden controls back to Menu, and the fourth on to Other_Menu.
        for (std::size_t i = 0; i < c.visited.size(); ++i) {
            Tap(Key::Tab, c.shift);
            visited.push_back(Focused());
        }
        EXPECT_EQ(visited, c.visited) << c.name;
    }
    EXPECT_TRUE(Journal().empty()) << "moving the focus presses nothing";
}

TEST_F(Keyboard, FocusGoesOnlyToAVisibleControlOfTheOrderAndIsToldToTheWindow) {
    window.form.Focus(&lower);
    EXPECT_EQ(Focused(), "Menu") << "a hidden control";
    Open_Lower_Pane();
    window.form.Focus(&lower);
    EXPECT_EQ(Focused(), "Lower");
    // One entry only: neither the focus at the start nor the refused one on the hidden control was
    // told to the window.
    EXPECT_EQ(window.Native_Form().focus_events, (std::vector<const toolkit::Image*>{&lower}));
    window.form.Focus(&memo);
    EXPECT_EQ(Focused(), "Memo");
    EXPECT_EQ(fake::Of(memo).focus_takes, std::vector<bool>{false})
        << "without its caret before any key";
    // Tab goes on to Close and Shift+Tab comes back, so the memo takes the focus a second time,
    // now after a key.
    Tap(Key::Tab);
    Tap(Key::Tab, true);
    EXPECT_EQ(fake::Of(memo).focus_takes, (std::vector<bool>{false, true}))
        << "with its caret once a key was pressed";
}

TEST_F(Keyboard, SpaceAndEnterPressTheFocusedButtonAsALeftClickWhileTheKeyIsDown) {
    for (const Key key : {Key::Space, Key::Enter}) {
        Journal().clear();
        window.form.Key_Press(key, false);
        EXPECT_EQ(Journal(), std::vector<std::string>{"Menu down"}) << "held down";
        EXPECT_TRUE(window.form.Holding());
        // First the same key again, as when it repeats while held, then the other pressing key;
        // neither may start a second press.
        window.form.Key_Press(key, false);
        window.form.Key_Press(key == Key::Space ? Key::Enter : Key::Space, false);
        EXPECT_EQ(Journal(), std::vector<std::string>{"Menu down"}) << "a held key repeats nothing";
        // The key that did not start the press goes up first; after both releases there must be
        // exactly one click and one up.
        window.form.Key_Release(key == Key::Space ? Key::Enter : Key::Space);
        window.form.Key_Release(key);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"Menu down", "Menu click", "Menu up"}));
        EXPECT_FALSE(window.form.Holding());
    }
}

TEST_F(Keyboard, KeysPressNothingTheMouseCouldNotClickNow) {
    // Gives a copy of the journal holding this tap's entries alone, as whatever earlier steps
    // wrote is cleared first.
    const auto pressed = [this](Key key) {
        Journal().clear();
        Tap(key);
        return Journal();
    };
    window.form.Focus(&art);
    EXPECT_EQ(pressed(Key::Space), std::vector<std::string>{}) << "a graphic";
    EXPECT_EQ(pressed(Key::Escape), std::vector<std::string>{}) << "a hidden cancel control";

    // The left press holds Other_Menu and also takes the focus there. Menu gets it back so that
    // Enter has a button to press, and the mouse's hold is the only thing to stop it.
    window.Native_Form().Press(toolkit::Mouse_Button::Left, {5, 35});
    window.form.Focus(&menu);
    EXPECT_EQ(pressed(Key::Enter), std::vector<std::string>{}) << "while the mouse holds one";
    // Ends the mouse's hold, which would otherwise still be on during the Escape check.
    window.Native_Form().Release(toolkit::Mouse_Button::Left, {5, 35});

    Open_Lower_Pane();
    EXPECT_EQ(pressed(Key::Escape),
              (std::vector<std::string>{"Close down", "Close click", "Close up"}))
        << "Escape presses the visible cancel control, wherever the focus is";
    EXPECT_EQ(Focused(), "Menu");
}

TEST_F(Keyboard, AWindowThatLosesTheMouseEndsTheKeysPressWithoutAClick) {
    window.form.Key_Press(Key::Space, false);
    // The press ends with its up handler but no click, so a button does not stay down when the
    // release cannot arrive.
    window.form.Lose_Mouse();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Menu down", "Menu up"}));
    Journal().clear();
    // No release of the first Space was sent in between.
    window.form.Key_Press(Key::Space, false);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Menu down"})
        << "the next press does not wait for the lost key's release";
}

TEST_F(Keyboard, FocusOnAHiddenControlGoesToTheFallbackOrElseTheFirstVisibleControl) {
    const toolkit::Image* fallback = nullptr;
    // The variable is captured by reference, so each case chooses its fallback by assigning to it.
    // The cast is sound because the form's images are not const objects, and null stays null.
    window.form.Set_Focus_Fallback([&] { return const_cast<toolkit::Image*>(fallback); });
    Open_Lower_Pane();
    const struct {
        const char* name;
        toolkit::Focus_Target focused;
        const toolkit::Image* fallback;
        bool hide_fallback;
        const char* then;
    } cases[] = {
        {"an image, to the fallback", &close, &other_menu, false, "Other_Menu"},
        {"a memo, to the fallback", &memo, &other_menu, false, "Other_Menu"},
        {"none named", &lower, nullptr, false, "Menu"},
        {"a hidden fallback", &lower, &other_menu, true, "Menu"},
    };
    for (const auto& c : cases) {
        // The previous case hid its focused control, and a hidden control would refuse the focus
        // set below.
        Open_Lower_Pane();
        other_menu.Set_Visible(!c.hide_fallback);
        fallback = c.fallback;
        window.form.Focus(c.focused);
        // Hiding the control that has the focus is what sets the move off; the fallback must be in
        // place by then.
        std::visit([](auto* control) { control->Set_Visible(false); }, c.focused);
        EXPECT_EQ(Focused(), c.then) << c.name;
    }
    window.form.Focus(&menu);
    other_menu.Set_Visible(false);
    EXPECT_EQ(Focused(), "Menu") << "hiding another control leaves the focus where it is";
}

TEST_F(Keyboard, TheMarkShowsOnceAKeyReachedTheFormOrAMemoAndNeverForTheMouse) {
    window.Native_Form().Press(toolkit::Mouse_Button::Left, {5, 5});
    window.Native_Form().Release(toolkit::Mouse_Button::Left, {5, 5});
    EXPECT_FALSE(window.form.Shows_Focus_Mark()) << "after a click";
    // Keys typed in a memo are reported by this call instead of Key_Press, and they switch the
    // mark on as well.
    window.form.Key_In_Memo();
    EXPECT_TRUE(window.form.Shows_Focus_Mark()) << "after a key in a memo";

    // The first form already shows its mark, so a fresh one is needed to see a key switch it on.
    // Its order holds Menu alone and it has no cancel control, so Escape has nothing to press.
    Form_Fixture other{components};
    other.form.Set_Focus_Order({&other.form.Find_Image("Menu")});
    // Drops what the setup invalidated, leaving just the area that the key press asks to have
    // drawn again.
    other.Native_Form().invalidated.clear();
    other.form.Key_Press(Key::Escape, false);
    EXPECT_TRUE(other.form.Shows_Focus_Mark()) << "after any key of the form's";
    EXPECT_EQ(other.Native_Form().invalidated, std::vector<toolkit::Rect>{components[0].bounds})
        << "the focused control is drawn again, with its mark";
}

TEST_F(Keyboard, ALeftPressGivesTheControlUnderItTheFocusBeforeItsHandlerAndNoMark) {
    Open_Lower_Pane();
    std::string focused_at_press;
    // Replaces the handler from the fixture and notes the focus at the moment of the press, which
    // a check after the release could not tell.
    lower.On_Mouse_Down = [&] { focused_at_press = Focused(); };
    using Told = std::vector<const toolkit::Image*>;
    const struct {
        const char* name;
        toolkit::Mouse_Button button;
        toolkit::Point at;
        const char* then;
        Told told;
    } cases[] = {
        {"a button", toolkit::Mouse_Button::Left, {5, 65}, "Lower", {&lower}},
        {"a graphic of the order", toolkit::Mouse_Button::Left, {55, 5}, "Art", {&art}},
        {"the right button", toolkit::Mouse_Button::Right, {5, 35}, "Menu", {}},
        {"no control there", toolkit::Mouse_Button::Left, {45, 45}, "Menu", {}},
    };
    for (const auto& c : cases) {
        window.form.Focus(&menu);
        // Moving the focus back to Menu may itself be told to the window, so the record is emptied
        // after it and before the press.
        window.Native_Form().focus_events.clear();
        window.Native_Form().Press(c.button, c.at);
        window.Native_Form().Release(c.button, c.at);
        EXPECT_EQ(Focused(), c.then) << c.name;
        EXPECT_EQ(window.Native_Form().focus_events, c.told) << c.name << ": told to the window";
    }
    EXPECT_EQ(focused_at_press, "Lower") << "the handler finds the focus on its control";
    // Checked before the Space below, since any key switches the mark on.
    EXPECT_FALSE(window.form.Shows_Focus_Mark()) << "a click shows no mark";

    // The last case left the focus on Menu, so Space holds Menu down. The click on Other_Menu must
    // not move the focus away while the key is held.
    window.form.Key_Press(Key::Space, false);
    window.Native_Form().Press(toolkit::Mouse_Button::Left, {5, 35});
    window.Native_Form().Release(toolkit::Mouse_Button::Left, {5, 35});
    EXPECT_EQ(Focused(), "Menu") << "a press while a key holds the focused control";
    window.form.Key_Release(Key::Space);
}

TEST_F(Keyboard, AClickIntoAMemoGivesItTheFocus) {
    Open_Lower_Pane();
    // Stands for the native text view reporting that it took the keyboard by itself.
    window.form.Memo_Focused(memo);
    EXPECT_EQ(Focused(), "Memo");
    // Tab goes on from the memo to the next control of the order, which shows that the form's own
    // focus moved too.
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), "Close");
}

}  // namespace
