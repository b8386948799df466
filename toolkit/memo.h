// A memo: a read-only, unwrapped, plain-text view with a vertical scroll bar, a native child
// window lying over the form's image controls.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"

namespace toolkit {

class Form;

class Memo {
public:
    Memo(Form& owner, std::string_view name, const Rect& bounds, bool visible);
    ~Memo();
    Memo(const Memo&) = delete;
    Memo& operator=(const Memo&) = delete;

    const std::string& Name() const { return name_; }
    void Place(const Rect& bounds);
    Rect Bounds() const;
    bool Visible() const;
    void Set_Visible(bool visible);

    void Clear();
    // Replaces the text by these lines, each ended by a line break, and leaves the caret after
    // the last one. Lines hold no line breaks of their own.
    void Set_Lines(const std::vector<std::u16string>& lines);
    std::vector<std::u16string> Lines() const;

    struct Native;

private:
    std::string name_;
    std::unique_ptr<Native> native_;
};

}  // namespace toolkit
