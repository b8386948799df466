// A description as the menu keeps it: 8-bit Windows-1250 lines, and the file format they come from.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The lines of one description. They stay in the file's own bytes, with only where each line
// starts beside them, so that a large file costs two allocations rather than one per line. Where
// the lines start is found when the lines are first asked for, not when the file is loaded: the
// menu loads every description before its first frame and shows each one later, if at all. Lines
// are handed out as views into the text, good until the text is changed or destroyed. Like the
// rest of the menu, a text is used from one thread.
class Description_Text {
public:
    class Iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        // Lines are made as they are read, so there is no stored line to refer to, which older
        // algorithms require of anything beyond an input iterator.
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;

        std::string_view operator*() const { return (*text_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        friend class Description_Text;
        Iterator(const Description_Text& text, std::size_t index) : text_(&text), index_(index) {}

        const Description_Text* text_ = nullptr;
        std::size_t index_ = 0;
    };
    using value_type = std::string_view;
    using iterator = Iterator;
    using const_iterator = Iterator;

    Description_Text() = default;
    // Each line as it is; no line holds a CR or an LF.
    Description_Text(std::initializer_list<std::string_view> lines);

    std::size_t size() const { return Line_Starts().size(); }
    bool empty() const { return Line_Starts().empty(); }
    std::string_view operator[](std::size_t index) const;
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

    // Whether some line is longer than `length` characters. A text no longer than that holds no
    // such line, and its lines are then not looked for.
    bool Has_Line_Longer_Than(std::size_t length) const;

    // The line holds no CR or LF.
    void push_back(std::string_view line);
    void clear();

    // Line by line: the same lines are equal whatever breaks they were read with.
    friend bool operator==(const Description_Text& left, const Description_Text& right);

private:
    friend Description_Text Split_Lines(std::string bytes);

    const std::vector<std::size_t>& Line_Starts() const;

    // The text, breaks included; up to its first NUL once indexed_, and until then maybe more,
    // which the same pass over the bytes that finds the lines cuts off.
    mutable std::string bytes_;
    // Where each line starts, once indexed_.
    mutable std::vector<std::size_t> line_starts_;
    mutable bool indexed_ = true;
};

// Splits raw file bytes into lines. A line ends at CR LF, a lone CR or a lone LF (so LF CR is two
// breaks); a break after the last line adds no line; a NUL byte ends the text. Nothing else is
// touched: every other byte, control characters included, stays in its line as it is. The bytes
// become the text's own, so a caller done with them moves them in; the breaks and the NUL are
// looked for when the lines are first asked for.
Description_Text Split_Lines(std::string bytes);

}  // namespace quorvane
