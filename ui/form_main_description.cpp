// The design of the main window: its own properties, and its components as the table of its
// controls gives them.
#include "form_main_description.h"

#include <algorithm>
#include <array>

#include "form_main_controls.h"

namespace ui {
namespace {

constexpr std::array<toolkit::Component_Description, controls.size()> components = [] {
    std::array<toolkit::Component_Description, controls.size()> made{};
    std::ranges::transform(controls, made.begin(), [](const Control_Row& row) {
        return toolkit::Component_Description{row.name,    row.kind,    row.bounds,
                                              row.visible, row.picture, row.interval_ms};
    });
    return made;
}();

}  // namespace

// The spaces push the caption toward the middle of the caption bar.
const toolkit::Form_Description form_main_description = {
    "                                                   Quorvane vol. 3",
    {92, 0},
    646,
    433,
    "WINDOWICON",
    components,
};

}  // namespace ui
