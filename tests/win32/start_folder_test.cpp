// The start folder on Windows: the executable's own folder, found through the system, is taken
// only when the current folder holds none of the files.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "start_folder.h"
#include "start_folder_cases.h"
#include "temporary_folder.h"

namespace win32_test {
namespace {

std::string Current_Folder() {
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

// The test program's own name stands for a description file that lies beside the executable.
TEST(Start_Folder, WorksFromTheExecutablesFolderOnlyWhenTheCurrentOneHoldsNoneOfTheFiles) {
    char path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    const std::string executable(path);
    const std::size_t separator = executable.rfind('\\');
    const std::string own_folder = executable.substr(0, separator);
    const std::string beside = executable.substr(separator + 1);

    Temporary_Folder folder;
    folder.Write_File("QVN1.DLL", "text");
    folder.Make_Folder("qvn2.dll");
    for (const toolkit_test::Start_Folder_Case& c : toolkit_test::Start_Folder_Cases(beside)) {
        In_Folder in(folder.Path());
        EXPECT_EQ(toolkit::Work_From_Executable_Folder_If_Missing(c.files), c.moves)
            << c.files.size() << " files, first " << (c.files.empty() ? "" : c.files[0]);
        EXPECT_EQ(Current_Folder(), c.moves ? own_folder : folder.Path());
    }
}

}  // namespace
}  // namespace win32_test
