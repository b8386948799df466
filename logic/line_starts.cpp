// Finds line starts from one break to the next: each search for a CR or an LF is a memchr, which
// the C library runs in the processor's vector instructions wherever it has them.
#include "line_starts.h"

#include <algorithm>

#include "line_scan.h"

namespace quorvane {

Found_Lines Find_Lines(std::string_view bytes) {
    static const std::vector<vector_scan::Line_Scan> scans = vector_scan::Line_Scans_Here();
    if (scans.empty()) {
        return Find_Lines_Portably(bytes);
    }
    Found_Lines lines;
    lines.end = scans.front().find(bytes, lines.starts);
    return lines;
}

Found_Lines Find_Lines_Portably(std::string_view bytes) {
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    Found_Lines lines{{}, text.size()};
    if (text.empty()) {
        return lines;
    }
    lines.starts.push_back(0);
    // The next CR and LF at or after the last start, each looked for again once passed.
    std::size_t cr = text.find('\r');
    std::size_t lf = text.find('\n');
    while (std::min(cr, lf) != std::string_view::npos) {
        const std::size_t brk = std::min(cr, lf);
        const std::size_t start = brk == cr && lf == brk + 1 ? brk + 2 : brk + 1;
        if (start >= text.size()) {
            break;
        }
        lines.starts.push_back(start);
        if (cr < start) {
            cr = text.find('\r', start);
        }
        if (lf < start) {
            lf = text.find('\n', start);
        }
    }
    return lines;
}

}  // namespace quorvane
