// Reading the real window's pane and stepping its animation without waiting for the timer.
#include "menu_checks.h"

#include "section_controller.h"

using quorvane::Control;

quorvane::model::Window_Snapshot Snapshot_Of(Shown_Menu& menu) {
    Tform_main& form = menu.Form();
    // Height, timer and visibility are read from the form and window, not from the controller's
    // state, so Menu_Violation has two sides to compare.
    return quorvane::model::Take_Snapshot(menu.Outer_Height(), form.Timer.Enabled(),
                                          [&form](Control c) { return form.Shows(c); });
}

std::string Menu_Violation(Shown_Menu& menu) {
    const quorvane::model::Window_Snapshot window = Snapshot_Of(menu);
    const quorvane::Controller_State& state = menu.Form().Controller().State();
    const std::string broken = quorvane::model::State_Violation(state, window);
    return broken.empty() ? "" : broken + " (" + quorvane::model::Describe(state, window) + ")";
}

std::string Tick_Until_Still(Shown_Menu& menu) {
    Tform_main& form = menu.Form();
    // Closing the tallest section and opening the next one, with room to spare.
    for (int tick = 0; tick < 100; ++tick) {
        // Asked before each tick, so a timer that is already stopped returns success with no rule
        // checked; callers that need the check make it themselves. Success takes at most 99 ticks,
        // as the loop ends after the hundredth without asking again.
        if (!form.Timer.Enabled()) {
            return "";
        }
        form.Deliver(form.Timer.On_Tick);
        if (std::string broken = Menu_Violation(menu); !broken.empty()) {
            return "after tick " + std::to_string(tick + 1) + ": " + broken;
        }
    }
    return "the timer still runs after 100 ticks";
}

std::string Open_Programs(Shown_Menu& menu) {
    Tform_main& form = menu.Form();
    menu.Click(form.Img_Programy);
    if (std::string broken = Tick_Until_Still(menu); !broken.empty()) {
        return "opening Programs: " + broken;
    }
    // A click that had no effect would also leave the timer still and the rules kept, so the mode
    // and a button of the section are checked too.
    if (form.Controller().State().Mode != quorvane::Section::Programs ||
        !form.Img_Lumbo.Visible()) {
        return "clicking Programs did not open it";
    }
    return Menu_Violation(menu);
}

std::string Select_Program(Shown_Menu& menu, const toolkit::Image& program) {
    if (std::string broken = Open_Programs(menu); !broken.empty()) {
        return broken;
    }
    // Nothing is ticked or checked after this click; an empty result only says that Programs
    // opened.
    menu.Click(program);
    return {};
}

std::string Close_Section(Shown_Menu& menu) {
    menu.Click(menu.Form().Img_StrzalkaUp);
    if (std::string broken = Tick_Until_Still(menu); !broken.empty()) {
        return "closing: " + broken;
    }
    // The height shows that the arrow worked, since a still timer alone would not.
    if (menu.Outer_Height() != quorvane::Section_Controller::Short_Height) {
        return "the up arrow left the window " + std::to_string(menu.Outer_Height()) + " high";
    }
    return Menu_Violation(menu);
}
