// Read_File on Windows: whole files byte for byte, and nothing for what cannot be opened.
#include <gtest/gtest.h>

#include <windows.h>

#include "files.h"
#include "temporary_folder.h"

namespace win32_test {
namespace {

TEST(Read_File, ReadsTheWholeFileByteForByte) {
    Temporary_Folder folder;
    const std::string bytes("line\r\nnext\rlast\n\0after the NUL\x9C\xFF", 33);
    const std::string big(300000, 'b');  // more than one read's worth
    for (const std::string& content : {bytes, std::string(), big}) {
        const std::string name = folder.Write_File("qvn1.dll", content);
        EXPECT_EQ(toolkit::Read_File(name), content) << content.size() << " bytes";
    }
}

TEST(Read_File, FindsNamesRelativeToTheCurrentFolderInAnyCase) {
    Temporary_Folder folder;
    folder.Write_File("qvn2.dll", "text");
    In_Folder in(folder.Path());
    EXPECT_EQ(toolkit::Read_File("qvn2.dll"), "text");
    EXPECT_EQ(toolkit::Read_File("QVN2.DLL"), "text");
}

TEST(Read_File, GivesNothingForWhatCannotBeRead) {
    Temporary_Folder folder;
    folder.Make_Folder("qvn3.dll");
    EXPECT_EQ(toolkit::Read_File(folder.Path() + "\\missing.dll"), std::nullopt);
    EXPECT_EQ(toolkit::Read_File(folder.Path() + "\\qvn3.dll"), std::nullopt) << "a folder";
    EXPECT_EQ(toolkit::Read_File(""), std::nullopt);
}

// Opened without sharing: a file that another program holds open is not read half-written.
TEST(Read_File, GivesNothingWhileAnotherHandleHoldsTheFile) {
    Temporary_Folder folder;
    const std::string name = folder.Write_File("qvn4.dll", "text");
    const HANDLE writer = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(toolkit::Read_File(name), std::nullopt);
    CloseHandle(writer);
    EXPECT_EQ(toolkit::Read_File(name), "text");
}

}  // namespace
}  // namespace win32_test
