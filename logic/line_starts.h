// Where the lines of a text start: the one pass over every byte that showing a description costs.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quorvane {

struct Found_Lines {
    // Where each line starts.
    std::vector<std::size_t> starts;
    // Where the text ends: at its first NUL, or after its last byte.
    std::size_t end = 0;
};

// The lines of `bytes` up to its first NUL: a line starts at 0, after each LF, and after each CR
// that no LF follows, except where the text ends, since a break there starts no line. Found by the
// processor's vector scan where the build has one for it, and otherwise portably.
Found_Lines Find_Lines(std::string_view bytes);

// The same in plain C++, on every processor.
Found_Lines Find_Lines_Portably(std::string_view bytes);

}  // namespace quorvane
