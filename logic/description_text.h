// A description as the menu keeps it: 8-bit Windows-1250 lines, and the file format they come from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

using Description_Text = std::vector<std::string>;

// Splits raw file bytes into lines. A line ends at CR LF, a lone CR or a lone LF (so LF CR is two
// breaks); a break after the last line adds no line; a NUL byte ends the text. Nothing else is
// touched: every other byte, control characters included, stays in its line as it is.
Description_Text Split_Lines(std::string_view bytes);

}  // namespace quorvane
