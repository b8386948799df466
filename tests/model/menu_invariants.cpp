// The pane's rules: heights per state, the timer, and which controls each state shows.
#include "menu_invariants.h"

#include <sstream>

#include "program_table.h"
#include "recording_window.h"

namespace quorvane::model {
namespace {

// None and Closing share the enum with the real sections but have no height or controls of their
// own, so callers test this before asking for either.
bool Is_Section(Section section) {
    return section == Section::Programs || section == Section::History || section == Section::About;
}

// Reuses the section's PrintTo, so messages here and GoogleTest's own output name sections alike.
std::string Name(Section section) {
    std::ostringstream out;
    PrintTo(section, &out);
    return out.str();
}

// Returns the first broken rule, or an empty string. Mode and the timer pick the case: nothing
// open, at rest, opening or closing; each case then ties the height to Step_Count.
std::string Height_Violation(const Controller_State& state, const Window_Snapshot& window) {
    const int height = window.outer_height;
    const int step = Section_Controller::Height_Step;
    // Programs is the tallest section, 200 + 27 * 10 = 470. The limits follow the constants but
    // the message spells them out, so a changed height needs both edited.
    if (height < Section_Controller::Short_Height || height > Full_Height(Section::Programs)) {
        return "the height is outside 200..470";
    }
    if (state.Mode == Section::None) {
        if (window.timer_enabled) {
            return "the timer runs with no section";
        }
        if (state.Pending_Section != Section::None) {
            return "a section is pending with nothing to close";
        }
        return height == Section_Controller::Short_Height ? "" : "the window is not short";
    }
    if (Is_Section(state.Mode)) {
        if (state.Pending_Section != Section::None) {
            return "a section is pending while another opens";
        }
        // With the timer off a section is at rest, which requires the full height and a step count
        // that the finishing tick has set back to 0.
        if (!window.timer_enabled) {
            return height == Full_Height(state.Mode) && state.Step_Count == 0
                       ? ""
                       : "an open section is not at its full height";
        }
        // The count may equal Open_Steps: that is the moment between the last height change and
        // the finishing tick.
        if (state.Step_Count < 0 || state.Step_Count > Section_Controller::Open_Steps(state.Mode)) {
            return "the opening counts more steps than it has";
        }
        // Ten steps into an opening the height must be 200 + 10 * 10 = 300.
        return height == Section_Controller::Short_Height + step * state.Step_Count
                   ? ""
                   : "the opening's height does not match its steps";
    }
    // None and the real sections have returned above, so anything but Closing is a value outside
    // the known ones.
    if (state.Mode != Section::Closing) {
        return "the mode is no known section";
    }
    // A closing is not a resting state: its finishing tick leads to None or straight into the
    // pending section's opening.
    if (!window.timer_enabled) {
        return "a closing stands still";
    }
    // Must come before the step and height checks, which use Closing_Section to look up a number
    // of steps.
    if (!Is_Section(state.Closing_Section)) {
        return "the closing closes no section";
    }
    if (state.Pending_Section == state.Closing_Section ||
        !(state.Pending_Section == Section::None || Is_Section(state.Pending_Section))) {
        return "the pending section is not another section";
    }
    if (state.Step_Count < 0 ||
        state.Step_Count > Section_Controller::Open_Steps(state.Closing_Section)) {
        return "the closing counts more steps than it has";
    }
    // Five steps into closing Programs the height must be 470 - 50 = 420.
    return height == Full_Height(state.Closing_Section) - step * state.Step_Count
               ? ""
               : "the closing's height does not match its steps";
}

// Checks each control against the section that should be on screen. Every check runs only while
// broken is empty, so the first mismatch is the one reported.
std::string Visibility_Violation(Section shown, const Window_Snapshot& window) {
    const auto expect = [&](Control control, bool visible) -> std::string {
        if (window.Visible(control) == visible) {
            return "";
        }
        return std::string(Control_Name(control)) + (visible ? " is hidden" : " is visible") +
               " while the shown section is " + Name(shown);
    };
    // The up arrow goes with any shown section, as it is what closes it.
    std::string broken = expect(Control::Img_StrzalkaUp, shown != Section::None);
    for (const Catalogue_Entry& entry : Catalogue) {
        if (broken.empty()) {
            broken = expect(entry.button, shown == Section::Programs);
        }
    }
    if (broken.empty()) {
        broken = expect(Control::Img_About, shown == Section::About);
    }
    // While Programs is shown the run button may be in either state, depending on a choice that
    // this function cannot see; Model_Session::Choice_Violation judges that part.
    if (broken.empty() && shown != Section::Programs) {
        broken = expect(Control::Img_RunProgram, false);
    }
    if (broken.empty() && shown == Section::Programs) {
        // Choosing a program reveals its text and the run button together.
        broken = expect(Control::Memo, window.Visible(Control::Img_RunProgram));
    }
    // Outside Programs the memo belongs to History alone, so it must be hidden for About and for
    // an empty pane.
    if (broken.empty() && shown != Section::Programs) {
        broken = expect(Control::Memo, shown == Section::History);
    }
    return broken;
}

}  // namespace

Window_Snapshot Take_Snapshot(int outer_height, bool timer_enabled,
                              const std::function<bool(Control)>& is_visible) {
    Window_Snapshot snapshot{outer_height, timer_enabled, {}};
    // The index is cast to Control here and Visible casts back, so the controls must be numbered
    // from 0 to Control_Count - 1 without gaps.
    for (std::size_t c = 0; c < Control_Count; ++c) {
        snapshot.visible[c] = is_visible(static_cast<Control>(c));
    }
    return snapshot;
}

Section Shown_Section(const Controller_State& state, bool timer_enabled) {
    // The timer tells an open section from one still opening: Mode is the same in both, but during
    // the opening no controls may be visible yet, so the result is None.
    if (Is_Section(state.Mode) && !timer_enabled) {
        return state.Mode;
    }
    return state.Mode == Section::Closing ? state.Closing_Section : Section::None;
}

std::string State_Violation(const Controller_State& state, const Window_Snapshot& window) {
    std::string broken = Height_Violation(state, window);
    // Visibility is judged only once the height rules hold, since they also establish that Mode
    // and Closing_Section are values Shown_Section can interpret.
    if (broken.empty()) {
        broken = Visibility_Violation(Shown_Section(state, window.timer_enabled), window);
    }
    return broken;
}

std::string Describe(const Controller_State& state, const Window_Snapshot& window) {
    std::ostringstream out;
    out << "mode " << Name(state.Mode) << ", closing " << Name(state.Closing_Section)
        << ", pending " << Name(state.Pending_Section) << ", step " << state.Step_Count
        << "; height " << window.outer_height << ", timer " << (window.timer_enabled ? "on" : "off")
        << "; visible:";
    for (std::size_t c = 0; c < Control_Count; ++c) {
        if (window.visible[c]) {
            out << ' ' << Control_Name(static_cast<Control>(c));
        }
    }
    return out.str();
}

}  // namespace quorvane::model
