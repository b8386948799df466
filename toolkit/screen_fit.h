// Where a window goes on a screen too small to hold it at its place.
#pragma once

#include "geometry.h"

namespace toolkit {

// The top-left corner of the window's outer rectangle moved left and up just enough for its right
// and bottom edges to lie within the work area: a window that fits stays where it is, and none
// moves right or down. A window wider than the area goes past the area's left edge by what it is
// wider, keeping its right end, with the close box and the text view's scroll bar, on the screen.
// It never goes above the area's top, where its caption would be out of reach.
Point Fitted_Position(const Rect& outer, const Rect& work_area);

}  // namespace toolkit
