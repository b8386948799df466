// The section controller: requests start animations, ticks move the window and reveal or hide the
// pane's content on the finishing tick.
#include "section_controller.h"

#include "program_table.h"

namespace quorvane {

// A request only sets the mode and starts the timer; Timer_Tick does the rest. While the timer
// runs, an opening or closing is under way and the request is dropped, not queued. Asking for the
// section that is already open does nothing.
void Section_Controller::Request_Section(Section section) {
    if (window_.Timer_Enabled()) {
        return;
    }
    if (state_.Mode == Section::None) {
        state_.Closing_Section = Section::None;
        state_.Mode = section;
        window_.Set_Timer_Enabled(true);
    } else if (state_.Mode != section) {
        // Another section is open, so it must shrink first; Finish_Closing then picks up the
        // pending one.
        state_.Closing_Section = state_.Mode;
        state_.Mode = Section::Closing;
        state_.Pending_Section = section;
        window_.Set_Timer_Enabled(true);
    }
}

// Pending_Section needs no reset here: Finish_Closing has already cleared it, so the window stays
// short after this closing.
void Section_Controller::Request_Close() {
    if (window_.Timer_Enabled()) {
        return;
    }
    if (state_.Mode == Section::None || state_.Mode == Section::Closing) {
        return;
    }
    state_.Closing_Section = state_.Mode;
    state_.Mode = Section::Closing;
    window_.Set_Timer_Enabled(true);
}

void Section_Controller::Timer_Tick() {
    switch (state_.Mode) {
        case Section::None:
            return;
        case Section::Closing:
            // The step count comes from the section being closed, because Mode now holds Closing.
            // It equals the count used for opening, so the height returns to where it began.
            if (state_.Step_Count >= Open_Steps(state_.Closing_Section)) {
                Finish_Closing();
            } else {
                Animate(-1);
            }
            return;
        case Section::Programs:
        case Section::History:
        case Section::About:
            // Programs grows on 27 ticks, from 200 to 470, and the 28th tick finishes without
            // changing the height.
            if (state_.Step_Count >= Open_Steps(state_.Mode)) {
                Finish_Opening();
            } else {
                Animate(+1);
            }
            return;
    }
}

void Section_Controller::Animate(int direction) {
    window_.Set_Outer_Height(window_.Outer_Height() + direction * Height_Step);
    ++state_.Step_Count;
}

void Section_Controller::Finish_Opening() {
    // The next closing counts its own steps from zero.
    state_.Step_Count = 0;
    window_.Set_Timer_Enabled(false);
    switch (state_.Mode) {
        case Section::History:
            window_.Place_Memo(History_Memo_Placement);
            window_.Clear_Memo();
            // The memo is filled while still hidden, then shown.
            window_.Fill_Memo(history_text_, History_File);
            window_.Set_Visible(Control::Memo, true);
            window_.Set_Visible(Control::Img_StrzalkaUp, true);
            break;
        case Section::Programs:
            // The view stays hidden until a program is chosen.
            window_.Place_Memo(Programs_Memo_Placement);
            window_.Set_Visible(Control::Img_StrzalkaUp, true);
            for (const Catalogue_Entry& entry : Catalogue) {
                window_.Set_Visible(entry.button, true);
            }
            break;
        case Section::About:
            window_.Set_Visible(Control::Img_About, true);
            window_.Set_Visible(Control::Img_StrzalkaUp, true);
            break;
        case Section::None:
        case Section::Closing:
            break;
    }
}

void Section_Controller::Finish_Closing() {
    state_.Step_Count = 0;
    window_.Set_Timer_Enabled(false);
    window_.Set_Visible(Control::Img_StrzalkaUp, false);
    // Programs and History share the memo, so it is hidden whichever section closes.
    window_.Set_Visible(Control::Memo, false);
    if (state_.Closing_Section == Section::Programs) {
        for (const Catalogue_Entry& entry : Catalogue) {
            window_.Set_Visible(entry.button, false);
        }
        // Finish_Opening does not show this control, but it may have appeared while the section
        // was open.
        window_.Set_Visible(Control::Img_RunProgram, false);
    }
    if (state_.Closing_Section == Section::About) {
        window_.Set_Visible(Control::Img_About, false);
    }
    state_.Mode = Section::None;
    if (state_.Pending_Section != Section::None) {
        // Going from History to Programs, the timer stopped above starts again here, and the next
        // tick begins the growth.
        window_.Set_Timer_Enabled(true);
        state_.Mode = state_.Pending_Section;
        state_.Pending_Section = Section::None;
    }
    // Both requests set this field again before Mode becomes Closing, so this value never reaches
    // Open_Steps.
    state_.Closing_Section = Section::Closing;
}

}  // namespace quorvane
