// Reading description files and starting programs on a POSIX file system.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "files.h"
#include "path_case.h"
#include "program_start.h"
#include "start_folder.h"
#include "start_folder_cases.h"

namespace fs = std::filesystem;

namespace {

// A scratch disk: a menu folder to work in and sibling program folders.
class Disk : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("quorvane-posix-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "menu");
        previous_ = fs::current_path();
        fs::current_path(root_ / "menu");
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        if (path.has_parent_path()) {
            fs::create_directories(path.parent_path());
        }
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A program that writes the folder it runs in to a file beside the disk.
    void Write_Program(const fs::path& path, const std::string& body) {
        Write(path, "#!/bin/sh\n" + body + "\n");
        fs::permissions(path, fs::perms::owner_all);
    }
    bool Wait_For(const fs::path& path) {
        for (int i = 0; i < 200 && !fs::exists(path); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return fs::exists(path);
    }
    static std::string Read_All(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root_;
    fs::path previous_;
};

TEST_F(Disk, ReadsWholeFilesAsBytes) {
    const std::string bytes("a\r\nb\0c\xB9", 7);
    Write("qvn1.dll", bytes);
    EXPECT_EQ(toolkit::Read_File("qvn1.dll"), bytes);
    Write("empty.dll", "");
    EXPECT_EQ(toolkit::Read_File("empty.dll"), std::string());
}

TEST_F(Disk, FailsOnWhatIsNoReadableFile) {
    EXPECT_FALSE(toolkit::Read_File("qvn1.dll"));
    fs::create_directory("qvn2.dll");
    EXPECT_FALSE(toolkit::Read_File("qvn2.dll"));
    // A pipe could block the menu for ever.
    ASSERT_EQ(::mkfifo("qvn3.dll", 0600), 0);
    EXPECT_FALSE(toolkit::Read_File("qvn3.dll"));
}

// A medium may claim any size for a file; sparse files claim it in a few KiB. What is larger than
// the menu takes is not read at all, and what it takes is read to its last byte.
TEST_F(Disk, ReadsFilesUpToTheLargestItTakes) {
    const auto sparse = [](const char* name, std::uintmax_t size) {
        std::ofstream(name, std::ios::binary) << "x";
        fs::resize_file(name, size);
    };
    sparse("over.dll", toolkit::Largest_File + 1);
    EXPECT_FALSE(toolkit::Read_File("over.dll"));
    sparse("tera.dll", std::uintmax_t{1} << 40);
    EXPECT_FALSE(toolkit::Read_File("tera.dll"));
    sparse("limit.dll", toolkit::Largest_File);
    const std::optional<std::string> limit = toolkit::Read_File("limit.dll");
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->size(), toolkit::Largest_File);
    EXPECT_EQ(limit->front(), 'x');
}

TEST_F(Disk, FindsNamesInAnyLetterCase) {
    Write("QVN1.DLL", "upper");
    EXPECT_EQ(toolkit::Read_File("qvn1.dll"), "upper");
    Write(root_ / "LUMBO" / "Lumbo.EXE", "x");
    EXPECT_EQ(toolkit::posix::Resolve_Path_Case("../lumbo/lumbo.exe"), "../LUMBO/Lumbo.EXE");
    // An exact name wins over another spelling, and what is nowhere stays as written.
    Write("qvn1.dll", "exact");
    EXPECT_EQ(toolkit::Read_File("qvn1.dll"), "exact");
    EXPECT_EQ(toolkit::posix::Resolve_Path_Case("../nope/nope.exe"), "../nope/nope.exe");
}

TEST_F(Disk, StartsTheProgramInItsFolderWithoutWaiting) {
    const fs::path record = root_ / "record";
    Write_Program(root_ / "ovu" / "ovu.exe", "pwd > '" + record.string() + "'; sleep 5");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    ASSERT_TRUE(Wait_For(record));
    EXPECT_EQ(Read_All(record), fs::canonical(root_ / "ovu").string() + "\n");
}

// Names on old media are bytes in some code page, here Windows-1250 for "ą" and "ę", which are
// no UTF-8: the path goes to the program as those bytes.
TEST_F(Disk, StartsProgramsBelowAFolderWhoseNameIsNoUtf8) {
    const fs::path disk = root_ / "Dysk \xB9\xEA";
    const fs::path record = root_ / "record";
    Write_Program(disk / "ovu" / "ovu.exe", "pwd -P > '" + record.string() + "'");
    fs::create_directories(disk / "menu");
    fs::current_path(disk / "menu");
    ASSERT_TRUE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu"));
    ASSERT_TRUE(Wait_For(record));
    EXPECT_EQ(Read_All(record), fs::canonical(disk / "ovu").string() + "\n");
}

// The launch folder is a path: a folder removed and made again at the same place is found again.
TEST_F(Disk, TheLaunchFolderOutlivesTheFolderItNames) {
    const std::string menu = toolkit::Launch_Folder();
    ASSERT_EQ(menu, fs::canonical(root_ / "menu").string());
    fs::remove_all(root_ / "menu");
    fs::create_directories(root_ / "menu");
    const fs::path record = root_ / "record";
    Write_Program(root_ / "ovu" / "ovu.exe", "pwd -P > '" + record.string() + "'");
    EXPECT_FALSE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu"))
        << "the folder held is gone";
    ASSERT_TRUE(toolkit::Start_Program(nullptr, menu + "/../ovu/ovu.exe", menu + "/../ovu"));
    ASSERT_TRUE(Wait_For(record));
    EXPECT_EQ(Read_All(record), fs::canonical(root_ / "ovu").string() + "\n");
}

TEST_F(Disk, ReportsProgramsThatCannotStart) {
    EXPECT_FALSE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu"));  // no such program
    Write(root_ / "ovu" / "ovu.exe", "#!/bin/sh\n");
    fs::permissions(root_ / "ovu" / "ovu.exe", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu"));  // not executable
    Write_Program(root_ / "tovel" / "tovel.exe", "true");
    EXPECT_FALSE(
        toolkit::Start_Program(nullptr, "../tovel/tovel.exe", "../missing"));  // no such folder
}

// The disk's own programs are Windows programs: they go to wine, found on the search path, with
// the program as its one argument and the program's folder as the working folder.
TEST_F(Disk, StartsWindowsProgramsThroughWine) {
    Write(root_ / "ovu" / "ovu.exe", "MZ\x90\0");
    const std::string saved_path = ::getenv("PATH") ? ::getenv("PATH") : "";
    ::setenv("PATH", (root_ / "nothing").c_str(), 1);
    EXPECT_FALSE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu"));  // no wine at all

    const fs::path record = root_ / "record";
    Write_Program(root_ / "bin" / "wine", "echo \"$* $(pwd)\" > '" + record.string() + "'");
    ::setenv("PATH", (root_ / "bin").c_str(), 1);
    const bool started = toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu");
    ::setenv("PATH", saved_path.c_str(), 1);
    ASSERT_TRUE(started);
    ASSERT_TRUE(Wait_For(record));
    const std::string folder = fs::canonical(root_ / "ovu").string();
    EXPECT_EQ(Read_All(record), folder + "/ovu.exe " + folder + "\n");
}

TEST_F(Disk, NeverHandsThePathToACommandInterpreter) {
    const std::string folder = "a;touch pwned;$(touch pwned2)";
    const fs::path record = root_ / "record";
    Write_Program(root_ / folder / "x.exe", "pwd > '" + record.string() + "'");
    ASSERT_TRUE(toolkit::Start_Program(nullptr, "../" + folder + "/x.exe", "../" + folder));
    ASSERT_TRUE(Wait_For(record));
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(root_ / folder / "pwned"));
    EXPECT_FALSE(fs::exists(root_ / folder / "pwned2"));
}

// The test program's own name stands for a description file that lies beside the executable.
TEST_F(Disk, WorksFromTheExecutablesFolderOnlyWhenTheCurrentOneHoldsNoneOfTheFiles) {
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    const std::string beside = executable.filename().string();
    Write(root_ / "menu" / "QVN1.DLL", "text");
    fs::create_directories(root_ / "menu" / "qvn2.dll");
    for (const toolkit_test::Start_Folder_Case& c : toolkit_test::Start_Folder_Cases(beside)) {
        fs::current_path(root_ / "menu");
        EXPECT_EQ(toolkit::Work_From_Executable_Folder_If_Missing(c.files), c.moves)
            << c.files.size() << " files, first " << (c.files.empty() ? "" : c.files[0]);
        EXPECT_EQ(fs::current_path(), c.moves ? executable.parent_path() : root_ / "menu");
    }
}

}  // namespace
