// The description file format: line breaks and the NUL terminator, nothing more.
#include "description_text.h"

#include <algorithm>

namespace quorvane {
namespace {

// Where the next c lies at or after from, or the size when there is none.
std::size_t Next(std::string_view bytes, char c, std::size_t from) {
    return std::min(bytes.find(c, from), bytes.size());
}

}  // namespace

// CR and LF are searched for one at a time, each with the library's fast single-character
// search, and each found position is kept until the lines pass it: a search for either of the
// two at once goes a byte at a time, and searching again from every line would make a text
// with only one kind of break quadratic.
Description_Text Split_Lines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    Description_Text lines;
    std::size_t start = 0;
    std::size_t next_cr = Next(bytes, '\r', 0);
    std::size_t next_lf = Next(bytes, '\n', 0);
    while (start < bytes.size()) {
        if (next_cr < start) {
            next_cr = Next(bytes, '\r', start);
        }
        if (next_lf < start) {
            next_lf = Next(bytes, '\n', start);
        }
        const std::size_t end = std::min(next_cr, next_lf);
        lines.emplace_back(bytes.substr(start, end - start));
        if (end == bytes.size()) {
            break;
        }
        const bool crlf = end == next_cr && next_lf == end + 1;
        start = end + (crlf ? 2 : 1);
    }
    return lines;
}

}  // namespace quorvane
