// Where the lines of a text start: the one pass over every byte that showing a description costs.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quorvane {

// The processor instructions a scan compares bytes with: SSE2, which every x86-64 processor
// has, sixteen bytes at a time, or AVX2 (with BMI1 and POPCNT), thirty-two at a time.
enum class Line_Scan { Sse2, Avx2 };

// Whether this processor runs the scan.
bool Runs_On_This_Processor(Line_Scan scan);

struct Found_Lines {
    // Where each line starts.
    std::vector<std::size_t> starts;
    // Where the text ends: at its first NUL, or after its last byte.
    std::size_t end = 0;
};

// The lines of `bytes` up to its first NUL: a line starts at 0, after each LF, and after each CR
// that no LF follows, except where the text ends, since a break there starts no line. The widest
// scan this processor runs is used, unless one is named.
Found_Lines Find_Lines(std::string_view bytes);
Found_Lines Find_Lines(std::string_view bytes, Line_Scan scan);

}  // namespace quorvane
