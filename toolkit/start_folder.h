// The folder the program works from: started from elsewhere, it moves to its own folder.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

namespace toolkit {

// Names are relative file names, as the program opens them; the backend finds them as its own
// file reading does (in any letter case where the platform's file system keeps case).
bool Current_Folder_Holds(std::string_view name);
bool Executable_Folder_Holds(std::string_view name);
// The folder is found through the platform, never through the command line, which a launcher
// may have set to anything. False when it cannot be found or entered.
bool Enter_Executable_Folder();

// An autorun handler, a shortcut or a terminal may start the program in any folder. When the
// current folder holds none of the files and the executable's own folder holds one, the program
// works from its own folder; otherwise nothing changes, so that a folder chosen on purpose is
// kept. True when the folder was changed.
inline bool Work_From_Executable_Folder_If_Missing(std::span<const std::string_view> files) {
    const auto holds_any = [files](bool (*holds)(std::string_view)) {
        return std::any_of(files.begin(), files.end(), holds);
    };
    if (holds_any(Current_Folder_Holds) || !holds_any(Executable_Folder_Holds)) {
        return false;
    }
    return Enter_Executable_Folder();
}

}  // namespace toolkit
