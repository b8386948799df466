// The cases every backend's start folder is tested on, in a folder that holds "QVN1.DLL" as a
// file and "qvn2.dll" as a folder; `beside` is a file that lies beside the test executable.
#pragma once

#include <string_view>
#include <vector>

namespace toolkit_test {

struct Start_Folder_Case {
    std::vector<std::string_view> files;
    bool moves;  // to the executable's folder
};

inline std::vector<Start_Folder_Case> Start_Folder_Cases(std::string_view beside) {
    return {
        {{"qvn2.dll", beside}, true},   // a folder holds no file
        {{"qvn1.dll", beside}, false},  // found in any letter case
        {{"missing.dll"}, false},       // nowhere to go
        {{}, false},
    };
}

}  // namespace toolkit_test
