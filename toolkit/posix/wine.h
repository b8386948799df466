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

// A path to the folder (an absolute path without links) that wine can name: the folder's own, or
// else a link to it in a folder of this user's (below XDG_RUNTIME_DIR or else the temporary
// folder), one link for each folder, kept for later starts. Empty when there is neither.
std::string Wine_Path_To(const std::string& folder);

}  // namespace toolkit::posix
