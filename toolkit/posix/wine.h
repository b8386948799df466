// The wine this machine has, as far as the menu can tell before handing it a program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit::posix {

struct Wine {
    // The first "wine" along PATH, or empty when there is none.
    std::string loader;
    // The machines whose built-in libraries lie where the loader's installation keeps them, by the
    // names of their folders ("i386", "x86_64"); empty when the installation is laid out in some
    // way not known here, and so could run anything.
    std::vector<std::string> architectures;

    bool Runs(std::string_view architecture) const;
};

Wine Find_Wine();

// False when wine could not open a file by this path: it makes names of the Windows kind from it,
// in which control characters and " * < > ? \ | cannot stand.
bool Wine_Can_Name(std::string_view path);

// A path that wine can name to a folder, or why there is none.
struct Wine_Path {
    // Empty when there is none.
    std::string path;
    // Words that follow the program's name in a message.
    std::string why_not;
};

// A path to the folder (an absolute path without links) that wine can name: the folder's own, or
// else one through a link to the deepest folder of the path whose name wine cannot take, so that
// what lies around the folder (the disk's other folders) is reached from it as on the disk. The
// link lies in a folder of this user's alone, below XDG_RUNTIME_DIR, the temporary folder or the
// user's cache, the first of them that can hold one; each link is kept for later starts and is
// never removed or replaced.
Wine_Path Wine_Path_To(const std::string& folder);

}  // namespace toolkit::posix
