// The rules the lower pane obeys in every state of the section controller. They judge a snapshot
// of the window, so the same rules hold the logic's stand-in window and the real one to account.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "section_controller.h"
#include "window_operations.h"

namespace quorvane::model {

struct Window_Snapshot {
    int outer_height = 0;
    bool timer_enabled = false;
    std::array<bool, Control_Count> visible{};

    bool Visible(Control control) const { return visible[static_cast<std::size_t>(control)]; }
    friend bool operator==(const Window_Snapshot&, const Window_Snapshot&) = default;
};

Window_Snapshot Take_Snapshot(int outer_height, bool timer_enabled,
                              const std::function<bool(Control)>& is_visible);

constexpr int Full_Height(Section section) {
    return Section_Controller::Short_Height +
           Section_Controller::Height_Step * Section_Controller::Open_Steps(section);
}

// The section whose controls belong on screen: from the finishing tick of its opening to the
// finishing tick of its closing, so also while it shrinks; None otherwise.
Section Shown_Section(const Controller_State& state, bool timer_enabled);

// Empty when the window agrees with the controller's state, otherwise the first rule broken.
std::string State_Violation(const Controller_State& state, const Window_Snapshot& window);

std::string Describe(const Controller_State& state, const Window_Snapshot& window);

}  // namespace quorvane::model
