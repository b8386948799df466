// Finding a text's line starts with the processor's vector instructions, behind a plain interface.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vector_scan {

// One scan: it stores where each line of `bytes` starts, up to the text's first NUL, in `starts`,
// and returns where the text ends, by the rule of quorvane::Find_Lines.
struct Line_Scan {
    std::string_view name;
    std::size_t (*find)(std::string_view bytes, std::vector<std::size_t>& starts);
};

// The scans this processor runs, the widest first; none where this build has none for it.
std::vector<Line_Scan> Line_Scans_Here();

}  // namespace vector_scan
