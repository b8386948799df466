// A memo: a read-only, unwrapped, plain-text view with a vertical scroll bar, a native child
// window lying over the form's image controls.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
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
    // Gives the view the keyboard; without the caret until the keyboard has been used.
    void Take_Focus(bool show_caret);

    void Clear();
    // Line `index` of a text, made when the memo takes it in. It holds no line breaks.
    using Line_Source = std::function<std::u16string(std::size_t index)>;

    // The longest line a memo takes, in characters. Both platforms' views lay out and paint a
    // line whole, some 200 ns a character for every paint of it, however little of it is in view,
    // and Qt keeps the layout of no longer line between paints: a text of lines this long still
    // comes in and paints with no wait over some 40 ms on Linux, and none longer than ordinary
    // text gives under Wine.
    static constexpr std::size_t Longest_Line = 4096;
    // The longest stretch of a memo's text that one answer to a screen reader holds, in
    // characters: far within the 128 MiB a reader's bus carries, and quick to build. A reader gets
    // at most this much of a longer text at once, and otherwise no answer at all.
    static constexpr std::size_t Longest_Accessible_Text = std::size_t{1} << 20;

    // Replaces the text by `count` lines, each ended by a line break, the view at its top, and
    // leaves the caret after the last one. A long text is taken in one part at a time: the first
    // part at once, each further one from the event loop once the events waiting then (ticks,
    // paints, presses) have been served, so that the window keeps answering while a long
    // description comes in. The source is asked for each line as its part is made, so it must
    // outlive the fill. Should the memory run out meanwhile, the memo is left empty and, from the
    // event loop, `failure` is raised as an Error to the owner's error box.
    void Set_Lines(std::size_t count, Line_Source line, std::string failure);
    void Set_Lines(std::vector<std::u16string> lines);
    // The whole text, also what is still to be taken in.
    std::vector<std::u16string> Lines() const;

    struct Native;

private:
    void Take_In_Part();
    void Take_In_Part_Or_Fail();
    void Call_Back();
    void Serve_Call_Back();
    void Clear_Source();

    Form& owner_;
    std::string name_;
    std::unique_ptr<Native> native_;
    // The text being set: from next_ on its lines are not yet in the view; carried_ is line
    // next_, made but left for the next part.
    std::size_t count_ = 0;
    Line_Source source_;
    std::size_t next_ = 0;
    std::optional<std::u16string> carried_;
    std::string failure_;
    // The failure to report on the next call back, once the memory ran out.
    std::optional<std::string> failed_;
    bool called_back_ = false;
};

}  // namespace toolkit
