// Decides what the lower pane shows and animates the window between its short and tall forms.
#pragma once

#include <cstdint>

#include "description_text.h"
#include "section.h"
#include "window_operations.h"

namespace quorvane {

struct Controller_State {
    // Programs, History or About while that section opens or is open; Closing while it shrinks.
    Section Mode = Section::None;
    // While Mode is Closing: the section being closed.
    Section Closing_Section = Section::None;
    // The section to open as soon as the current closing ends, or None.
    Section Pending_Section = Section::None;
    // Ticks that have changed the height in the current opening or closing.
    std::int32_t Step_Count = 0;
};

class Section_Controller {
public:
    // Set once when the window is first shown; the controller itself only adds and subtracts.
    static constexpr int Short_Height = 200;
    static constexpr int Height_Step = 10;
    static constexpr Placement Programs_Memo_Placement{208, 184, 433, 185};
    static constexpr Placement History_Memo_Placement{32, 176, 609, 233};

    // Ticks that change the height when the section opens, and again when it closes.
    static constexpr std::int32_t Open_Steps(Section section) {
        return section == Section::Programs ? 27 : 26;
    }

    // The history text belongs to the catalogue; it is read only when History opens.
    Section_Controller(Window_Operations& window, const Description_Text& history_text)
        : window_(window), history_text_(history_text) {}

    // A menu button was pressed (any mouse button) for Programs, History or About.
    void Request_Section(Section section);
    // The up arrow was clicked.
    void Request_Close();
    void Timer_Tick();

    const Controller_State& State() const { return state_; }

private:
    void Animate(int direction);
    void Finish_Opening();
    void Finish_Closing();

    Window_Operations& window_;
    const Description_Text& history_text_;
    Controller_State state_;
};

}  // namespace quorvane
