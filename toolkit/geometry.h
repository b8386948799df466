// Points, rectangles and mouse buttons in client pixels of a form.
#pragma once

namespace toolkit {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Contains(Point p) const {
        return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
    }
    // Whether the two share a pixel; an empty rectangle meets nothing.
    bool Overlaps(const Rect& other) const {
        return left < other.left + other.width && other.left < left + width &&
               top < other.top + other.height && other.top < top + height && width > 0 &&
               height > 0 && other.width > 0 && other.height > 0;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Mouse_Button { Left, Right, Middle };

}  // namespace toolkit
