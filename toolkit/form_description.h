// A form as designed, given as data: its own properties and its components in creation order.
#pragma once

#include <span>
#include <string_view>

#include "geometry.h"

namespace toolkit {

enum class Component_Kind { Image, Memo, Timer };

struct Component_Description {
    std::string_view name;
    Component_Kind kind;
    Rect bounds;  // unused for timers
    bool visible = false;
    // Image: a bitmap resource drawn from creation on, or empty. Unused for others.
    std::string_view picture;
    int interval_ms = 0;  // timers only; they start disabled
};

struct Form_Description {
    std::string_view caption;
    Point position;  // of the outer frame, on the screen
    int client_width = 0;
    int client_height = 0;
    std::string_view icon;  // icon resource of the caption
    std::span<const Component_Description> components;
};

}  // namespace toolkit
