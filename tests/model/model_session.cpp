// The model session's rules: what each kind of step may change, and what must hold after it.
#include "model_session.h"

#include <cstdlib>
#include <stdexcept>

#include "launcher_error.h"
#include "program_table.h"

namespace quorvane::model {
namespace {

using test_support::Fake_Description_Source;

// Each file's text contains its own name, so a memo showing another program's text cannot pass
// Memo_Violation.
Fake_Description_Source Distinct_Descriptions() {
    test_support::Description_Files files;
    for (const std::string_view file : Description_Files) {
        const std::string name(file);
        files[name] = "Text of " + name + "\r\nits second line\r\n";
    }
    return Fake_Description_Source(files);
}

bool Same_State(const Controller_State& a, const Controller_State& b) {
    return a.Mode == b.Mode && a.Closing_Section == b.Closing_Section &&
           a.Pending_Section == b.Pending_Section && a.Step_Count == b.Step_Count;
}

// During an opening the moving section is Mode itself. The result is meaningful only for a state
// whose timer runs.
Section Animated_Section(const Controller_State& state) {
    return state.Mode == Section::Closing ? state.Closing_Section : state.Mode;
}

}  // namespace

// The controller receives the history before the body below loads it. Memo_Violation later
// compares the memo with the loaded text, so the controller has to see what loading puts there.
Model_Session::Model_Session(const Window_Factory& make_window)
    : window_(make_window()),
      catalogue_(*window_, starter_),
      controller_(*window_, catalogue_.History_Text()) {
    Fake_Description_Source source = Distinct_Descriptions();
    // A failed load is an error in the setup, so it throws instead of being reported as a broken
    // rule.
    if (!catalogue_.Load_Descriptions(source).empty()) {
        throw std::logic_error("the model's descriptions did not load");
    }
}

// Presses are possible at any time, because ignoring them during an animation is itself a rule to
// check. The other steps need what a user would need: a running timer or a visible button.
bool Model_Session::Possible(const Step& step) const {
    switch (step.kind) {
        case Step_Kind::Press_Menu:
        case Step_Kind::Click_Up_Arrow:
            return true;
        case Step_Kind::Tick:
            return window_->Timer_Enabled();
        case Step_Kind::Choose_Program:
            return window_->Is_Visible(Catalogue_Row(step.value).button);
        case Step_Kind::Launch:
            return window_->Is_Visible(Control::Img_RunProgram);
    }
    return false;
}

Step Model_Session::Draw_Step(std::mt19937& random) const {
    // Ticks outweigh the rest so that animations often run to their end between presses.
    std::discrete_distribution<int> kind({15, 15, 45, 15, 10});
    // An impossible step is drawn again. The loop ends because a menu press or an arrow click is
    // possible in every state.
    for (;;) {
        Step step{static_cast<Step_Kind>(kind(random)), 0};
        switch (step.kind) {
            case Step_Kind::Press_Menu:
                // Apply casts this number to Section, so 1 to 3 must be the values of the three
                // real sections.
                step.value = std::uniform_int_distribution<int>(1, 3)(random);
                break;
            case Step_Kind::Choose_Program:
                step.value = std::uniform_int_distribution<int>(1, 5)(random);
                break;
            case Step_Kind::Launch:
                // 1 lets the program start and 0 makes the start fail, as Launch_Violation reads
                // it.
                step.value = std::uniform_int_distribution<int>(0, 1)(random);
                break;
            case Step_Kind::Click_Up_Arrow:
            case Step_Kind::Tick:
                break;
        }
        if (Possible(step)) {
            return step;
        }
    }
}

Window_Snapshot Model_Session::Snapshot() const {
    return Take_Snapshot(window_->Outer_Height(), window_->Timer_Enabled(),
                         [this](Control control) { return window_->Is_Visible(control); });
}

// Performs one step between two snapshots, then checks in turn what the step changed, the
// resulting state, the run button and the memo. The first broken rule is returned with the full
// state; an empty string means none.
std::string Model_Session::Apply(const Step& step) {
    const Controller_State state_before = controller_.State();
    const Window_Snapshot before = Snapshot();
    // Effect_Violation compares the log with a single height order, so orders of earlier steps
    // must be gone.
    window_->Clear_Log();
    std::string broken;
    switch (step.kind) {
        case Step_Kind::Press_Menu:
            controller_.Request_Section(static_cast<Section>(step.value));
            break;
        case Step_Kind::Click_Up_Arrow:
            controller_.Request_Close();
            break;
        case Step_Kind::Tick:
            controller_.Timer_Tick();
            break;
        case Step_Kind::Choose_Program:
            catalogue_.Choose_Program(step.value);
            last_chosen_ = step.value;
            break;
        case Step_Kind::Launch:
            // The launch needs its result set before the call and its exception caught after it,
            // so that function both performs and judges it.
            broken = Launch_Violation(step);
            break;
    }
    const Window_Snapshot after = Snapshot();
    // Img_Lumbo stands for all the program buttons. When it appears, an earlier choice no longer
    // counts, so Programs must reopen without text or run button. This has to precede
    // Choice_Violation, which reads the flag.
    if (!before.Visible(Control::Img_Lumbo) && after.Visible(Control::Img_Lumbo)) {
        chosen_since_programs_shown_ = false;
    }
    if (step.kind == Step_Kind::Choose_Program) {
        chosen_since_programs_shown_ = true;
    }
    if (broken.empty()) {
        broken = Effect_Violation(step, state_before, before, after);
    }
    if (broken.empty()) {
        broken = State_Violation(controller_.State(), after);
    }
    if (broken.empty()) {
        broken = Choice_Violation(after);
    }
    if (broken.empty()) {
        broken = Memo_Violation(after);
    }
    // Compares totals over the whole session, so minimising on a failed launch or on any other
    // step is caught.
    if (broken.empty() && window_->Minimise_Count() != launches_started_) {
        broken = "the menu was minimised without a program starting";
    }
    return broken.empty() ? "" : broken + " (" + Describe(controller_.State(), after) + ")";
}

std::string Model_Session::Effect_Violation(const Step& step, const Controller_State& state_before,
                                            const Window_Snapshot& before,
                                            const Window_Snapshot& after) {
    const Controller_State& state = controller_.State();
    // A copy of the new snapshot with the old timer setting: it equals before exactly when nothing
    // but the timer changed.
    Window_Snapshot unchanged_but_timer = after;
    unchanged_but_timer.timer_enabled = before.timer_enabled;
    switch (step.kind) {
        case Step_Kind::Press_Menu:
        case Step_Kind::Click_Up_Arrow:
            // The state is compared too, since a request wrongly kept as pending would not show in
            // the window.
            if (before.timer_enabled && !(after == before && Same_State(state, state_before))) {
                return "a request during an animation changed something";
            }
            return unchanged_but_timer == before ? "" : "a request did more than start the timer";
        case Step_Kind::Tick: {
            // An unchanged height marks the finishing tick, allowed only once all steps are
            // counted, which is 27 for Programs. Which controls it must show or hide is left to
            // State_Violation.
            if (after.outer_height == before.outer_height) {
                const Section animated = Animated_Section(state_before);
                return state_before.Step_Count == Section_Controller::Open_Steps(animated)
                           ? ""
                           : "an animation finished before all its steps";
            }
            Window_Snapshot unchanged_but_height = after;
            unchanged_but_height.outer_height = before.outer_height;
            // The absolute difference accepts growing and shrinking alike; the direction follows
            // from the height rule in State_Violation.
            const bool one_step = std::abs(after.outer_height - before.outer_height) ==
                                  Section_Controller::Height_Step;
            const bool only_height =
                window_->Log() ==
                std::vector<std::string>{"height " + std::to_string(after.outer_height)};
            const bool counted =
                state.Mode == state_before.Mode && state.Step_Count == state_before.Step_Count + 1;
            return one_step && only_height && counted && unchanged_but_height == before
                       ? ""
                       : "a tick that moved the window changed something else";
        }
        case Step_Kind::Choose_Program: {
            // Builds the expected window from the old one. For a second choice both controls are
            // visible already, so the window must then stay exactly as it was.
            Window_Snapshot revealed = before;
            revealed.visible[static_cast<std::size_t>(Control::Memo)] = true;
            revealed.visible[static_cast<std::size_t>(Control::Img_RunProgram)] = true;
            if (catalogue_.Selected_Program() != step.value) {
                return "the chosen program is not the selected one";
            }
            return after == revealed ? "" : "a choice did more than reveal its text and run button";
        }
        case Step_Kind::Launch:
            // A snapshot does not record minimising, so a successful launch also has to leave it
            // equal; Apply counts the minimising separately.
            return after == before ? "" : "a launch changed the window";
    }
    return "";
}

std::string Model_Session::Launch_Violation(const Step& step) {
    const bool starts = step.value == 1;
    // A launch is possible only with the run button visible, which Choice_Violation ties to an
    // earlier choice, so last_chosen_ names a program by now.
    const Catalogue_Entry& entry = Catalogue_Row(last_chosen_);
    const std::string executable = Executable_Path(entry, '/');
    // The starter keeps its calls for the whole session, so one new call is recognised by the
    // count growing by one.
    const std::size_t calls_before = starter_.Calls().size();
    starter_.Set_Result(starts);
    std::string raised;
    try {
        catalogue_.Launch_Selected();
    } catch (const Launcher_Error& error) {
        raised = error.what();
    }
    // Checked for failing starts as well: the attempt must have been made, once, before its
    // failure can be reported.
    if (starter_.Calls().size() != calls_before + 1 ||
        !(starter_.Calls().back() ==
          test_support::Fake_Program_Starter::Call{executable, Working_Folder(entry, '/')})) {
        return "the launch did not start the chosen program once, in its folder";
    }
    if (starts) {
        ++launches_started_;
        return raised.empty() ? "" : "a program that started was reported as failing";
    }
    // The message has to carry the executable's path; an empty one, from a failure that raised
    // nothing, does not match either.
    return raised == "Cannot start program " + executable
               ? ""
               : "a program that could not start was not reported as such";
}

// The run button and the program's text appear with the first choice after the Programs buttons
// appeared (their finishing opening tick), a choice while the section closes included, and go
// with the buttons on the finishing tick of the closing.
std::string Model_Session::Choice_Violation(const Window_Snapshot& after) const {
    const bool expected = after.Visible(Control::Img_Lumbo) && chosen_since_programs_shown_;
    if (after.Visible(Control::Img_RunProgram) == expected) {
        return "";
    }
    return expected ? "the run button is hidden after a choice"
                    : "the run button is visible without a choice since Programs opened";
}

std::string Model_Session::Memo_Violation(const Window_Snapshot& after) const {
    // A hidden memo may hold any text; whether it ought to be visible was settled by
    // State_Violation before.
    if (!after.Visible(Control::Memo)) {
        return "";
    }
    // With the program buttons on screen a visible memo implies a choice, so last_chosen_ gives
    // the text to expect, also while Programs shrinks.
    if (after.Visible(Control::Img_Lumbo)) {
        return window_->Memo_Lines() == catalogue_.Program_Text(last_chosen_) &&
                       window_->Memo_Placement() == Section_Controller::Programs_Memo_Placement
                   ? ""
                   : "the memo does not show the chosen program's text in its place";
    }
    // The visibility rules leave History as the one other section with a visible memo.
    return window_->Memo_Lines() == catalogue_.History_Text() &&
                   window_->Memo_Placement() == Section_Controller::History_Memo_Placement
               ? ""
               : "the memo does not show the history in its place";
}

}  // namespace quorvane::model
