// A form's event delivery: a failing handler ends any mouse hold, shows one error box and the
// window goes on; the show handler runs under the same catching.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "error.h"
#include "form_fixture.h"
#include "image.h"
#include "timer.h"

namespace {

using toolkit::Component_Kind;
using toolkit::Mouse_Button;

// Checks what reaches the user and the handlers when a handler throws. Presses, releases and ticks
// enter through the fake natives, and the handlers write to the same journal in which the fake
// backend notes "run" and each error box, so one comparison covers the order of both. The fixture
// clears that shared journal before and after each test. This point lies inside the 40x20 button
// at the origin.
constexpr toolkit::Point on_button{10, 10};

constexpr std::array<toolkit::Component_Description, 2> components = {{
    {"Img_Button", Component_Kind::Image, {0, 0, 40, 20}, true, {}, 0},
    {"Timer", Component_Kind::Timer, {}, false, {}, 75},
}};

std::vector<std::string>& Journal() { return fake::State().journal; }

class Form_Deliver : public testing::Test {
protected:
    Form_Deliver() {
        // Runs after the window below is built, so anything journalled while building it is
        // dropped too.
        fake::Reset();
        button.On_Mouse_Down = [] { Journal().emplace_back("down"); };
        button.On_Mouse_Up = [] { Journal().emplace_back("up"); };
        button.On_Click = [] { Journal().emplace_back("click"); };
        // Fire() delivers nothing while the timer is off.
        timer.Set_Enabled(true);
    }
    ~Form_Deliver() override { fake::Reset(); }

    void Press() { window.Native_Form().Press(Mouse_Button::Left, on_button); }
    void Release() { window.Native_Form().Release(Mouse_Button::Left, on_button); }
    bool Tick() { return fake::Of(timer).Fire(); }
    const std::vector<fake::Error_Box>& Boxes() { return window.Native_Application().error_boxes; }

    // Must stay ahead of the two references, which are initialised from its form in declaration
    // order.
    Form_Fixture window{components};
    toolkit::Image& button = window.form.Find_Image("Img_Button");
    toolkit::Timer& timer = window.form.Find_Timer("Timer");
};

TEST_F(Form_Deliver, AFailingHandlerShowsOneBoxWithAFullStopAndTheTitle) {
    // The full stop is added whatever the message ends with: "Already stopped." gains a second one
    // and an empty message becomes ".". The text of std::bad_alloc differs between standard
    // libraries, so it is asked for, not spelled out.
    const struct {
        std::string name;
        std::function<void()> handler;
        std::string text;
    } cases[] = {
        {"the toolkit's error", [] { throw toolkit::Error("Cannot open file qvn1.dll"); },
         "Cannot open file qvn1.dll."},
        {"a message that has its own full stop",
         [] { throw std::runtime_error("Already stopped."); }, "Already stopped.."},
        {"an empty message", [] { throw std::logic_error(""); }, "."},
        {"any standard exception", [] { throw std::bad_alloc(); },
         std::string(std::bad_alloc().what()) + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all the cases, so boxes of the case before would spoil the count of
        // one.
        window.Native_Application().error_boxes.clear();
        window.form.Deliver(c.handler);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, c.text);
        EXPECT_EQ(Boxes()[0].caption, application_title);
    }
}

TEST_F(Form_Deliver, AHandlerThatSucceedsOrIsUnsetShowsNothing) {
    bool ran = false;
    window.form.Deliver([&ran] { ran = true; });
    // Calling an empty std::function throws std::bad_function_call, which would show up as a box;
    // none appears, so the unset handler is skipped.
    window.form.Deliver({});
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Form_Deliver, AnErrorDuringAHoldReleasesTheButtonBeforeTheBoxAndTheWindowGoesOn) {
    timer.On_Tick = [] { throw toolkit::Error("Tick failed"); };
    Press();
    Tick();
    EXPECT_FALSE(window.form.Holding());
    // The hold is over, so the left release is a plain up.
    Release();
    // Replaces the failing handler to show that ticks and clicks still arrive after an error. In
    // the journal, the first "up" comes from the cancelled hold, the second from the real release
    // without a click, and the last press and release give the full "down", "click", "up".
    timer.On_Tick = [] { Journal().emplace_back("tick"); };
    EXPECT_TRUE(Tick());
    Press();
    Release();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"down", "up", "error box: Tick failed.", "up",
                                                   "tick", "down", "click", "up"}));
}

TEST_F(Form_Deliver, AFailingPressOrClickReleasesTheButtonOnceBeforeTheBox) {
    const struct {
        std::string name;
        // A reference to the button's own handler, so assigning to it below changes the live
        // control.
        std::function<void()>& handler;
        bool then_release;
        std::vector<std::string> journal;
    } cases[] = {
        {"press", button.On_Mouse_Down, false, {"down", "up", "error box: Failed."}},
        {"click", button.On_Click, true, {"down", "click", "up", "error box: Failed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        // A copy, because the failing version wraps the old handler and the old one must return
        // afterwards; otherwise the click case would already fail at its press.
        const std::function<void()> recorded = c.handler;
        c.handler = Failing_After(recorded, "Failed");
        Press();
        // The failing press ends its own hold and supplies the "up", so no release follows. A
        // click needs the release, and its failure still yields just one "up".
        if (c.then_release) {
            Release();
        }
        c.handler = recorded;
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_FALSE(window.form.Holding());
    }
}

TEST_F(Form_Deliver, AReleaseThatFailsWhileCancellingShowsBothErrorsInOrder) {
    timer.On_Tick = [] { throw toolkit::Error("Tick failed"); };
    button.On_Mouse_Up = [] { throw toolkit::Error("Release failed"); };
    Press();
    Tick();
    // The tick's error is shown first although the release handler has its own failure during the
    // cancelling; neither error hides the other.
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "Tick failed.");
    EXPECT_EQ(Boxes()[1].text, "Release failed.");
    EXPECT_FALSE(window.form.Holding());
}

TEST_F(Form_Deliver, RunShowsTheFormAfterItsShowHandlerEvenWhenThatFails) {
    const struct {
        std::string name;
        std::function<void()> on_show;
        std::vector<std::string> journal;
    } cases[] = {
        {"show handler succeeds", [] { Journal().emplace_back("show"); }, {"show", "run"}},
        {"show handler fails",
         [] { throw toolkit::Error("Cannot open file qvn6.dll"); },
         {"error box: Cannot open file qvn6.dll.", "run"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        window.form.On_Show = c.on_show;
        window.application.Run(window.form);
        EXPECT_EQ(Journal(), c.journal);
        // The fake's list of runs grows with each case, so the last entry is the one this case
        // made.
        EXPECT_EQ(window.Native_Application().runs.back(), &window.form);
    }
}

}  // namespace
