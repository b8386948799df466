// Read_File on Windows: whole files byte for byte, and nothing for what cannot be opened or is
// larger than the menu takes.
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

// A medium may claim any size for a file; a sparse one claims it in a few KiB. What is larger than
// the menu takes is not read at all, and what it takes is read to its last byte.
TEST(Read_File, ReadsFilesUpToTheLargestItTakes) {
    Temporary_Folder folder;
    const auto sparse = [&](const std::string& name, unsigned long long size) {
        const std::string path = folder.Write_File(name, "x");
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD unused = 0;
        DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(size);
        const bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
        CloseHandle(file);
        EXPECT_TRUE(sized) << name;
        return path;
    };
    EXPECT_EQ(toolkit::Read_File(sparse("over.dll", toolkit::Largest_File + 1)), std::nullopt);
    EXPECT_EQ(toolkit::Read_File(sparse("tera.dll", 1ULL << 40)), std::nullopt);
    const std::optional<std::string> limit =
        toolkit::Read_File(sparse("limit.dll", toolkit::Largest_File));
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->size(), toolkit::Largest_File);
    EXPECT_EQ(limit->front(), 'x');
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
