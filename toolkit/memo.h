// A memo: a read-only, unwrapped, plain-text view with a vertical scroll bar, a native child
// window lying over the form's image controls.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"

namespace toolkit {

class Form;

class Memo {
public:
    // How much of a text one part takes in, in UTF-16 units: a part is a few milliseconds of the
    // slower native view, and its first part fills the first screen many times over.
    static constexpr std::size_t Part_Units = 128 * 1024;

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
    // Replaces the text by these lines, each ended by a line break, the view at its top, and
    // leaves the caret after the last one. Lines hold no line breaks of their own. A long text is
    // taken in one part at a time: the first part at once, each further one from the event loop
    // once the events waiting then (ticks, paints, presses) have been served, so that the window
    // keeps answering while a long description comes in.
    void Set_Lines(std::vector<std::u16string> lines);
    // The whole text, also what is still to be taken in.
    std::vector<std::u16string> Lines() const;

    struct Native;

private:
    void Take_In_Part();

    Form& owner_;
    std::string name_;
    std::unique_ptr<Native> native_;
    // The lines of the text being set, from next_ on not yet in the view.
    std::vector<std::u16string> lines_;
    std::size_t next_ = 0;
    bool part_called_for_ = false;
};

}  // namespace toolkit
