// The description file format: line breaks and the NUL terminator, nothing more.
#include "description_text.h"

#include <algorithm>
#include <utility>

#include "line_starts.h"

namespace quorvane {

Description_Text::Description_Text(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) {
        push_back(line);
    }
}

// A line runs to where the next one starts, less the break between them. Lines hold no CR or
// LF, so the break is whatever of CR LF ends that span, and a line added after one read from a
// file follows it without a break of its own.
std::string_view Description_Text::operator[](std::size_t index) const {
    const std::vector<std::size_t>& starts = Line_Starts();
    const std::size_t start = starts[index];
    std::size_t end = index + 1 < starts.size() ? starts[index + 1] : bytes_.size();
    if (end > start && bytes_[end - 1] == '\n') {
        --end;
    }
    if (end > start && bytes_[end - 1] == '\r') {
        --end;
    }
    return std::string_view(bytes_).substr(start, end - start);
}

bool Description_Text::Has_Line_Longer_Than(std::size_t length) const {
    if (bytes_.size() <= length) {
        return false;
    }
    for (std::size_t index = 0; index < size(); ++index) {
        if ((*this)[index].size() > length) {
            return true;
        }
    }
    return false;
}

void Description_Text::push_back(std::string_view line) {
    Line_Starts();
    line_starts_.push_back(bytes_.size());
    bytes_.append(line);
}

void Description_Text::clear() {
    bytes_.clear();
    line_starts_.clear();
    indexed_ = true;
}

bool operator==(const Description_Text& left, const Description_Text& right) {
    return std::ranges::equal(left, right);
}

const std::vector<std::size_t>& Description_Text::Line_Starts() const {
    if (indexed_) {
        return line_starts_;
    }
    Found_Lines lines = Find_Lines(bytes_);
    if (lines.end < bytes_.size()) {
        // A NUL ended the text: what lay after it, a sparse file's hole say, is not held on to.
        bytes_.resize(lines.end);
        bytes_.shrink_to_fit();
    }
    line_starts_ = std::move(lines.starts);
    indexed_ = true;
    return line_starts_;
}

Description_Text Split_Lines(std::string bytes) {
    Description_Text text;
    text.bytes_ = std::move(bytes);
    text.indexed_ = false;
    return text;
}

}  // namespace quorvane
