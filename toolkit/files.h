// Reading a whole file by name, as the platform opens it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The largest file Read_File takes. A medium can claim any size for a file (a sparse file claims a
// terabyte in a few KiB), and what the menu cannot hold it treats as a file it cannot read.
inline constexpr std::size_t Largest_File = std::size_t{256} << 20;

// The whole file as bytes, or nothing when it cannot be opened: missing, a folder, unreadable,
// larger than Largest_File, or held open by another program where the platform knows that. Opens
// for reading only. Raises std::bad_alloc when the memory left cannot hold the file; a file that
// would leave the toolkit less than it keeps for itself is one that cannot be opened.
std::optional<std::string> Read_File(std::string_view name);

// Whether the memory the process holds still leaves the toolkit what it keeps for itself, which
// only a limit on the process's memory, such as one on Linux's address space, can take.
bool Room_To_Run_Left();

}  // namespace toolkit
