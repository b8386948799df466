// The lower pane's sections: which presses count, and what each timer tick orders the window.
#include "section_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "program_catalogue.h"
#include "recording_window.h"

namespace quorvane {
namespace {

using test_support::Fake_Description_Source;
using test_support::Fake_Program_Starter;
using test_support::Recording_Window;

using Log = std::vector<std::string>;
// The orders of each tick, one entry per tick.
using Tick_Logs = std::vector<Log>;

// Height with nothing open and the base of each expected height below. It is 200 here, since 27
// steps of 10 on top of it must give the 470 that the worked example checks.
constexpr int Short = Recording_Window::Short_Height;

// Expect_Pane_Empty walks this list, so a control missing here would go unchecked after a closing.
constexpr std::array<Control, 9> All_Controls = {
    Control::Img_StrzalkaUp, Control::Memo,      Control::Img_About,
    Control::Img_Lumbo,      Control::Img_Ovu,   Control::Img_Tovel,
    Control::Img_Ketrix,     Control::Img_Brelo, Control::Img_RunProgram,
};

// Orders of the tick that finishes opening Programs, compared in exactly this order. The memo is
// placed but not shown, and Img_RunProgram is absent, because both wait until a program is chosen.
const Log Programs_Shown = {
    "timer off",           "place Memo 208 184 433 185",
    "show Img_StrzalkaUp", "show Img_Lumbo",
    "show Img_Ketrix",     "show Img_Ovu",
    "show Img_Tovel",      "show Img_Brelo",
};
// The memo is placed, cleared and filled before it is shown. The 3 lines are those of the
// fixture's history_, whose empty middle line counts as a line.
const Log History_Shown = {
    "timer off", "place Memo 32 176 609 233", "clear Memo", "fill Memo 3 lines",
    "show Memo", "show Img_StrzalkaUp",
};
const Log About_Shown = {"timer off", "show Img_About", "show Img_StrzalkaUp"};

// Hiding is unconditional: Memo and Img_RunProgram are listed even when no program was chosen. The
// same log therefore serves the plain closing test and the worked example, where a choice had made
// both visible.
const Log Programs_Hidden = {
    "timer off",      "hide Img_StrzalkaUp", "hide Memo",
    "hide Img_Lumbo", "hide Img_Ketrix",     "hide Img_Ovu",
    "hide Img_Tovel", "hide Img_Brelo",      "hide Img_RunProgram",
};
const Log History_Hidden = {"timer off", "hide Img_StrzalkaUp", "hide Memo"};
// About does not show the memo, yet its closing orders it hidden as well.
const Log About_Hidden = {"timer off", "hide Img_StrzalkaUp", "hide Memo", "hide Img_About"};

// One tick per step, each moving the window by `step` and ordering nothing else.
Tick_Logs Height_Ticks(int from, int count, int step) {
    Tick_Logs ticks;
    // Counting starts at 1 because the starting height is not ordered again: from 200 with 27
    // steps of +10 the entries run from "height 210" to "height 470".
    for (int i = 1; i <= count; ++i) {
        ticks.push_back({"height " + std::to_string(from + i * step)});
    }
    return ticks;
}

// Appends whole ticks. A call such as Joined(Height_Ticks(...), {c.shown}) adds one more tick
// holding all the revealing orders, so 27 height ticks become 28 entries.
Tick_Logs Joined(Tick_Logs first, const Tick_Logs& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Appends orders within a single tick, which a switch needs: its finishing tick hides the old
// section and restarts the timer in the same entry.
Log Joined(Log first, const Log& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Readable, so a failing comparison shows which field moved.
std::string Describe(const Controller_State& state) {
    // Tests also compare this text before and after a press to prove that nothing changed, so a
    // state field left out here would escape those checks.
    return ::testing::PrintToString(state.Mode) + " closing " +
           ::testing::PrintToString(state.Closing_Section) + " pending " +
           ::testing::PrintToString(state.Pending_Section) + " steps " +
           std::to_string(state.Step_Count);
}

enum class Button { Programs, History, About, Up_Arrow };
// Busy_Presses tries each entry during an animation; a new Button value has to be added here to be
// covered.
constexpr std::array<Button, 4> All_Buttons = {Button::Programs, Button::History, Button::About,
                                               Button::Up_Arrow};

// GoogleTest builds a new fixture for each test, so each starts with its own window and
// controller. Within a test the window's log keeps growing until Clear_Log, which is why tests
// clear it between phases.
class Controller_Fixture : public ::testing::Test {
protected:
    // Sends the request that belongs to the button, then checks the resting height, so a press
    // that moved the window with nothing open would fail in whichever test made it.
    void Press(Button button) {
        switch (button) {
            case Button::Programs:
                controller_.Request_Section(Section::Programs);
                break;
            case Button::History:
                controller_.Request_Section(Section::History);
                break;
            case Button::About:
                controller_.Request_Section(Section::About);
                break;
            case Button::Up_Arrow:
                controller_.Request_Close();
                break;
        }
        Check_Short_When_Empty();
    }

    // One timer interval, checking what must hold after any tick.
    Log Tick() {
        EXPECT_TRUE(window_.Timer_Enabled()) << "the window only ticks while its timer runs";
        const int height = window_.Outer_Height();
        // Remembers a position instead of clearing the log, so the caller gets this tick's orders
        // while the test can still inspect the whole log. An index also stays valid when the
        // vector grows.
        const auto seen = static_cast<std::ptrdiff_t>(window_.Log().size());
        controller_.Timer_Tick();
        Log orders(window_.Log().begin() + seen, window_.Log().end());
        // Separates the two kinds of tick: one that changes the height may log that single order,
        // while a finishing tick leaves the height alone and may log many.
        if (window_.Outer_Height() != height) {
            EXPECT_EQ(orders.size(), 1u) << "a tick that moves the window orders nothing else";
        }
        Check_Short_When_Empty();
        return orders;
    }

    // Runs exactly count ticks, even if the timer stops earlier; Tick then reports a failure for
    // each one too many. Use Run_Timer when the number of ticks is itself under test.
    Tick_Logs Ticks(int count) {
        Tick_Logs ticks;
        for (int i = 0; i < count; ++i) {
            ticks.push_back(Tick());
        }
        return ticks;
    }

    // Ticks for as long as the timer runs; the bound only keeps a broken controller from hanging.
    Tick_Logs Run_Timer() {
        Tick_Logs ticks;
        // The longest run here, a switch from Programs to About, takes 28 + 27 = 55 ticks, so a
        // correct controller stays far below the bound.
        while (window_.Timer_Enabled() && ticks.size() < 1000) {
            ticks.push_back(Tick());
        }
        return ticks;
    }

    // Looks at Mode alone, because Closing_Section does not return to None when a closing ends.
    void Check_Short_When_Empty() {
        if (controller_.State().Mode == Section::None) {
            EXPECT_EQ(window_.Outer_Height(), Short) << "nothing is open, so the window is short";
        }
    }

    // Brings a section to rest at full height with an empty log. Call it while no animation runs,
    // since a request during one is ignored. A failed ASSERT leaves this function but not the
    // calling test, which then goes on with an uncleared log.
    void Open(Section section) {
        controller_.Request_Section(section);
        Run_Timer();
        ASSERT_EQ(controller_.State().Mode, section);
        window_.Clear_Log();
    }

    // Leaves out Step_Count; the tests that care about it compare Describe texts instead.
    void Expect_State(Section mode, Section closing, Section pending) {
        const Controller_State& state = controller_.State();
        EXPECT_EQ(state.Mode, mode);
        EXPECT_EQ(state.Closing_Section, closing);
        EXPECT_EQ(state.Pending_Section, pending);
    }

    void Expect_Pane_Empty() {
        for (Control control : All_Controls) {
            EXPECT_FALSE(window_.Is_Visible(control)) << Control_Name(control);
        }
    }

    // Declared before controller_, which is built from window_ and history_: members are
    // initialised in declaration order, so moving the controller up would hand it objects that do
    // not exist yet.
    Description_Text history_{"first", "", "third"};
    Recording_Window window_;
    Section_Controller controller_{window_, history_};
};

// One row per section: steps is the number of height changes in one direction, while shown and
// hidden are the orders of the finishing tick that follows them.
struct Section_Case {
    const char* name;
    Section section;
    int steps;
    Log shown;
    Log hidden;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in failure messages
// instead of its raw contents.
void PrintTo(const Section_Case& c, std::ostream* out) { *out << c.name; }

class Section_Cycle : public Controller_Fixture,
                      public ::testing::WithParamInterface<Section_Case> {};

TEST_P(Section_Cycle, OpensStepByStepAndRevealsOnTheTickAfter) {
    const Section_Case& c = GetParam();
    // Any section other than Programs and History falls through to the About button, so a new
    // section needs its own branch here.
    Press(c.section == Section::Programs  ? Button::Programs
          : c.section == Section::History ? Button::History
                                          : Button::About);
    // The press starts the timer and nothing else; the first height change belongs to the first
    // tick.
    EXPECT_EQ(window_.Log(), Log{"timer on"});
    // Mode takes the new section at the press, long before its controls appear, so Mode alone does
    // not tell whether a section is visible.
    Expect_State(c.section, Section::None, Section::None);
    window_.Clear_Log();

    // Comparing the complete list pins the number of ticks as well as their orders. For History
    // that is "height 210" to "height 460" in 26 ticks, then the reveal in the 27th.
    EXPECT_EQ(Run_Timer(), Joined(Height_Ticks(Short, c.steps, +10), {c.shown}));
    EXPECT_EQ(window_.Outer_Height(), Short + 10 * c.steps);
    Expect_State(c.section, Section::None, Section::None);
}

TEST_P(Section_Cycle, ClosesBackToTheShortWindow) {
    const Section_Case& c = GetParam();
    Open(c.section);
    Press(Button::Up_Arrow);
    EXPECT_EQ(window_.Log(), Log{"timer on"});
    // While shrinking, Mode says Closing and Closing_Section remembers which section is going
    // away.
    Expect_State(Section::Closing, c.section, Section::None);
    window_.Clear_Log();

    EXPECT_EQ(Run_Timer(), Joined(Height_Ticks(Short + 10 * c.steps, c.steps, -10), {c.hidden}));
    EXPECT_EQ(window_.Outer_Height(), Short);
    // After the closing, Closing_Section holds Section::Closing, neither the old section nor None.
    // Code that asks whether something is open has to read Mode.
    Expect_State(Section::None, Section::Closing, Section::None);
    Expect_Pane_Empty();
}

TEST_P(Section_Cycle, ItsOwnButtonChangesNothingWhenOpen) {
    const Section_Case& c = GetParam();
    Open(c.section);
    const std::string before = Describe(controller_.State());
    controller_.Request_Section(c.section);
    // The equal state and the empty log together show that the timer was not restarted, which
    // would have replayed an animation over an open section.
    EXPECT_EQ(Describe(controller_.State()), before);
    EXPECT_TRUE(window_.Log().empty());
}

// Programs grows by 27 steps to 470, the other two by 26 to 460. The lambda turns the row name
// into part of the test name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Sections, Section_Cycle,
    ::testing::Values(Section_Case{"Programs", Section::Programs, 27, Programs_Shown,
                                   Programs_Hidden},
                      Section_Case{"History", Section::History, 26, History_Shown, History_Hidden},
                      Section_Case{"About", Section::About, 26, About_Shown, About_Hidden}),
    [](const auto& row) { return std::string(row.param.name); });

using Section_Controller_Test = Controller_Fixture;

TEST_F(Section_Controller_Test, HistoryShowsTheTextAsItIsWhenItOpens) {
    // The catalogue loads the descriptions after the controller is made.
    history_ = {"loaded", "after", "the", "controller"};
    // The fixture built the controller with three lines; the four assigned above must appear, so
    // the controller has to read the text when History opens rather than keep a copy from its
    // construction.
    Open(Section::History);
    EXPECT_EQ(window_.Memo_Lines(), history_);
    EXPECT_EQ(window_.Memo_Placement(), (Placement{32, 176, 609, 233}));
}

TEST_F(Section_Controller_Test, UpArrowWithNothingOpenIsIgnored) {
    // With Mode None there is nothing to shrink, so the timer must stay off; a started one would
    // run an animation with no section.
    const std::string before = Describe(controller_.State());
    Press(Button::Up_Arrow);
    EXPECT_EQ(Describe(controller_.State()), before);
    EXPECT_TRUE(window_.Log().empty());
    EXPECT_FALSE(window_.Timer_Enabled());
}

TEST_F(Section_Controller_Test, WorkedExampleChooseRunAndClosePrograms) {
    Fake_Program_Starter starter('/');
    // The catalogue and the controller share window_, so the orders of both land in one log in the
    // sequence they were given.
    Program_Catalogue catalogue(window_, starter);
    Fake_Description_Source source(
        test_support::Description_Files{{"qvn5.dll", "Lumbo\r\ndraws pictures"}});
    catalogue.Load_Descriptions(source);

    Press(Button::Programs);
    // The log was not cleared after loading, so this also shows that loading the descriptions
    // orders nothing from the window.
    EXPECT_EQ(window_.Log(), Log{"timer on"});
    window_.Clear_Log();
    EXPECT_EQ(Run_Timer(), Joined(Height_Ticks(Short, 27, +10), {Programs_Shown}));
    EXPECT_EQ(window_.Outer_Height(), 470);
    EXPECT_FALSE(window_.Is_Visible(Control::Memo)) << "the memo waits for a chosen program";
    window_.Clear_Log();

    catalogue.Choose_Program(1);
    EXPECT_EQ(window_.Log(),
              (Log{"clear Memo", "fill Memo 2 lines", "show Memo", "show Img_RunProgram"}));
    // The CR LF in the source separates two lines and does not reach the memo.
    EXPECT_EQ(window_.Memo_Lines(), (Description_Text{"Lumbo", "draws pictures"}));
    window_.Clear_Log();

    catalogue.Launch_Selected();
    // The program is started with its own folder as the working folder, both built with the '/'
    // given to the starter.
    EXPECT_EQ(starter.Calls(),
              (std::vector<Fake_Program_Starter::Call>{{"../lumbo/lumbo.exe", "../lumbo"}}));
    EXPECT_EQ(window_.Log(), Log{"minimise"});
    window_.Clear_Log();

    Press(Button::Up_Arrow);
    EXPECT_EQ(window_.Log(), Log{"timer on"});
    window_.Clear_Log();
    // The closing also hides the memo and the run button, which the catalogue had shown without
    // the controller's part in it.
    EXPECT_EQ(Run_Timer(), Joined(Height_Ticks(470, 27, -10), {Programs_Hidden}));
    EXPECT_EQ(window_.Outer_Height(), Short);
    Expect_Pane_Empty();
}

// The old section is fully open at the start; from_hidden and to_shown are the finishing orders of
// its closing and of the new section's opening.
struct Switch_Case {
    const char* name;
    Section from;
    int from_steps;
    Log from_hidden;
    Section to;
    Button to_button;
    int to_steps;
    Log to_shown;
};

void PrintTo(const Switch_Case& c, std::ostream* out) { *out << c.name; }

class Section_Switch : public Controller_Fixture,
                       public ::testing::WithParamInterface<Switch_Case> {};

TEST_P(Section_Switch, ClosesTheOldThenOpensTheNewWithoutAPause) {
    const Switch_Case& c = GetParam();
    Open(c.from);
    const int tall = Short + 10 * c.from_steps;
    ASSERT_EQ(window_.Outer_Height(), tall);

    Press(c.to_button);
    EXPECT_EQ(window_.Log(), Log{"timer on"});
    // The wanted section waits as pending until the old one is gone.
    Expect_State(Section::Closing, c.from, c.to);
    window_.Clear_Log();

    // The finishing tick of the closing stops the timer and starts it again at once.
    const Tick_Logs closing = Ticks(c.from_steps + 1);
    // For History to About, 26 ticks shrink the window from 460 to 200, and the 27th logs the
    // hiding orders followed by "timer on". The restart has to come last, as the hiding orders
    // begin with "timer off".
    EXPECT_EQ(closing,
              Joined(Height_Ticks(tall, c.from_steps, -10), {Joined(c.from_hidden, {"timer on"})}));
    EXPECT_EQ(window_.Outer_Height(), Short);
    EXPECT_TRUE(window_.Timer_Enabled());
    // The same tick has already moved the pending section into Mode and emptied the pending field.
    Expect_State(c.to, Section::Closing, Section::None);

    const Tick_Logs opening = Run_Timer();
    // Checked first so that a wrong number of ticks is reported as two numbers rather than as two
    // long logs.
    ASSERT_EQ(opening.size(), static_cast<std::size_t>(c.to_steps + 1));
    EXPECT_EQ(opening, Joined(Height_Ticks(Short, c.to_steps, +10), {c.to_shown}));
    EXPECT_EQ(window_.Outer_Height(), Short + 10 * c.to_steps);
    // After a switch Closing_Section still holds Section::Closing, whereas an opening from the
    // untouched state leaves it None.
    Expect_State(c.to, Section::Closing, Section::None);
}

// Each section appears once as the old one and once as the new one, so each closing is followed by
// an opening and each opening starts from a pending request.
INSTANTIATE_TEST_SUITE_P(
    Switches, Section_Switch,
    ::testing::Values(Switch_Case{"HistoryToAbout", Section::History, 26, History_Hidden,
                                  Section::About, Button::About, 26, About_Shown},
                      Switch_Case{"ProgramsToHistory", Section::Programs, 27, Programs_Hidden,
                                  Section::History, Button::History, 26, History_Shown},
                      Switch_Case{"AboutToPrograms", Section::About, 26, About_Hidden,
                                  Section::Programs, Button::Programs, 27, Programs_Shown}),
    [](const auto& row) { return std::string(row.param.name); });

// ticks counts from the start press, and ends_in is the Mode expected once the timer has run out.
struct Busy_Phase {
    const char* name;
    Section open_first;  // None: start from the short window
    Button start;
    int ticks;
    Section ends_in;
};

void PrintTo(const Busy_Phase& p, std::ostream* out) { *out << p.name; }

class Busy_Presses : public Controller_Fixture, public ::testing::WithParamInterface<Busy_Phase> {};

TEST_P(Busy_Presses, EveryButtonIsIgnoredUntilTheAnimationEnds) {
    const Busy_Phase& p = GetParam();
    // None is a marker for "open nothing" and must not reach Open, which would request it as a
    // section.
    if (p.open_first != Section::None) {
        Open(p.open_first);
    }
    Press(p.start);
    Ticks(p.ticks);
    // Guards the table: a tick count one too high would end the animation, and the presses below
    // would then rightly have an effect.
    ASSERT_TRUE(window_.Timer_Enabled()) << "the phase must be inside an animation";

    // One animation serves all four buttons, because an ignored press leaves the phase as it was
    // for the next.
    for (Button button : All_Buttons) {
        SCOPED_TRACE(static_cast<int>(button));
        const std::string before = Describe(controller_.State());
        const std::size_t logged = window_.Log().size();
        const int height = window_.Outer_Height();
        Press(button);
        EXPECT_EQ(Describe(controller_.State()), before);
        EXPECT_EQ(window_.Log().size(), logged);
        EXPECT_EQ(window_.Outer_Height(), height);
    }

    // Running to the end shows that no ignored press was remembered: otherwise another section
    // could open, or the expected one close.
    Run_Timer();
    EXPECT_EQ(controller_.State().Mode, p.ends_in);
}

// The counts sit on the edges. After 27 ticks Programs stands at 470 but its timer still runs
// until the 28th. In a switch from Programs, 28 ticks end the closing, and 40 add 12 growing
// steps, to 320.
INSTANTIATE_TEST_SUITE_P(
    Phases, Busy_Presses,
    ::testing::Values(
        Busy_Phase{"OpeningBeforeItsFirstTick", Section::None, Button::Programs, 0,
                   Section::Programs},
        Busy_Phase{"OpeningMidway", Section::None, Button::History, 10, Section::History},
        Busy_Phase{"OpeningBeforeItsFinishingTick", Section::None, Button::Programs, 27,
                   Section::Programs},
        Busy_Phase{"ClosingMidway", Section::About, Button::Up_Arrow, 13, Section::None},
        Busy_Phase{"ClosingBeforeItsFinishingTick", Section::History, Button::Up_Arrow, 26,
                   Section::None},
        Busy_Phase{"SwitchWhileShrinking", Section::Programs, Button::History, 5, Section::History},
        Busy_Phase{"SwitchJustAfterTheClosingEnded", Section::Programs, Button::About, 28,
                   Section::About},
        Busy_Phase{"SwitchWhileGrowing", Section::Programs, Button::About, 40, Section::About}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Section_Controller_Test, LateCloseClicksAreIgnoredAndMenuKeepsWorking) {
    Open(Section::About);
    Press(Button::Up_Arrow);
    Ticks(13);

    const std::string mid_closing = Describe(controller_.State());
    const std::size_t logged = window_.Log().size();
    Press(Button::Up_Arrow);
    EXPECT_EQ(Describe(controller_.State()), mid_closing);
    EXPECT_EQ(window_.Log().size(), logged);

    // Of the 26 shrinking steps 13 are done, so 13 more and the finishing tick remain; a late
    // click that counted as a step or restarted the closing would change the 14.
    EXPECT_EQ(Run_Timer().size(), 14u);
    window_.Clear_Log();
    Press(Button::Up_Arrow);  // arrives after the closing's last tick
    EXPECT_EQ(controller_.State().Mode, Section::None);
    EXPECT_EQ(window_.Outer_Height(), Short);
    EXPECT_FALSE(window_.Timer_Enabled());
    EXPECT_TRUE(window_.Log().empty());

    Press(Button::Programs);
    EXPECT_EQ(window_.Log(), Log{"timer on"});
    // Closing_Section is None again, although the finished closing had left Section::Closing in
    // it.
    Expect_State(Section::Programs, Section::None, Section::None);
    window_.Clear_Log();
    EXPECT_EQ(Run_Timer(), Joined(Height_Ticks(Short, 27, +10), {Programs_Shown}));
}

}  // namespace
}  // namespace quorvane
