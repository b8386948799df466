// The description file format: line breaks and the NUL terminator, nothing more.
#include "description_text.h"

namespace quorvane {

Description_Text Split_Lines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    Description_Text lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
    return lines;
}

}  // namespace quorvane
