// The running executable's folder, kept as the file system's bytes, since a folder name on Linux
// need not be valid in any encoding.
#pragma once

#include <optional>
#include <string>

namespace toolkit::posix {

// Read from /proc, never from the command line; nothing when the system does not say.
std::optional<std::string> Executable_Folder();

// The same folder under a name of ASCII alone, for libraries that take names as UTF-8 text and
// would lose a byte that is not UTF-8: the folder is held open for the life of the process and
// named by its descriptor. Nothing when it cannot be opened.
std::optional<std::string> Executable_Folder_Ascii_Name();

}  // namespace toolkit::posix
