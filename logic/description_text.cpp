// The description file format: line breaks and the NUL terminator, nothing more.
#include "description_text.h"

#include <algorithm>
#include <utility>

namespace quorvane {
namespace {

// Where the next c lies at or after from, or the size when there is none.
std::size_t Next(std::string_view bytes, char c, std::size_t from) {
    return std::min(bytes.find(c, from), bytes.size());
}

}  // namespace

Description_Text::Description_Text(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) {
        push_back(line);
    }
}

// A line runs to where the next one starts, less the break between them. Lines hold no CR or
// LF, so the break is whatever of CR LF ends that span, and a line added after one read from a
// file follows it without a break of its own.
std::string_view Description_Text::operator[](std::size_t index) const {
    const std::size_t start = line_starts_[index];
    std::size_t end = index + 1 < line_starts_.size() ? line_starts_[index + 1] : bytes_.size();
    if (end > start && bytes_[end - 1] == '\n') {
        --end;
    }
    if (end > start && bytes_[end - 1] == '\r') {
        --end;
    }
    return std::string_view(bytes_).substr(start, end - start);
}

void Description_Text::push_back(std::string_view line) {
    line_starts_.push_back(bytes_.size());
    bytes_.append(line);
}

void Description_Text::clear() {
    bytes_.clear();
    line_starts_.clear();
}

bool operator==(const Description_Text& left, const Description_Text& right) {
    return std::ranges::equal(left, right);
}

// CR and LF are searched for one at a time, each with the library's fast single-character
// search, and each found position is kept until the lines pass it: a search for either of the
// two at once goes a byte at a time, and searching again from every line would make a text
// with only one kind of break quadratic.
Description_Text Split_Lines(std::string bytes) {
    bytes.resize(std::min(bytes.find('\0'), bytes.size()));
    Description_Text text;
    const std::string_view view = bytes;
    std::size_t start = 0;
    std::size_t next_cr = Next(view, '\r', 0);
    std::size_t next_lf = Next(view, '\n', 0);
    while (start < view.size()) {
        if (next_cr < start) {
            next_cr = Next(view, '\r', start);
        }
        if (next_lf < start) {
            next_lf = Next(view, '\n', start);
        }
        text.line_starts_.push_back(start);
        const std::size_t end = std::min(next_cr, next_lf);
        if (end == view.size()) {
            break;
        }
        const bool crlf = end == next_cr && next_lf == end + 1;
        start = end + (crlf ? 2 : 1);
    }
    text.bytes_ = std::move(bytes);
    return text;
}

}  // namespace quorvane
