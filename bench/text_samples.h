// Description texts as a disk could hold them, made up for the benchmarks: Polish prose in
// Windows-1250, cut into 70-character lines ended by CR LF, the way the disk's own files are.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

constexpr std::size_t Line_Length = 70;
constexpr std::size_t Mebibyte = 1024 * 1024;

// As many whole lines as fit in the size, so the result is a little shorter than asked.
std::string Description_Of_Size(std::size_t bytes);
std::string Description_Of_Lines(std::size_t line_count, std::size_t line_length = Line_Length);
// One line of prose with no break at all.
std::string Single_Line_Of_Size(std::size_t bytes);

}  // namespace bench
