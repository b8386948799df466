// Fitting a window into its screen's work area.
#include "screen_fit.h"

#include <algorithm>

namespace toolkit {

Point Fitted_Position(const Rect& outer, const Rect& work_area) {
    const int right_most = work_area.left + work_area.width - outer.width;
    const int bottom_most =
        std::max(work_area.top, work_area.top + work_area.height - outer.height);
    return {std::min(outer.left, right_most), std::min(outer.top, bottom_most)};
}

}  // namespace toolkit
