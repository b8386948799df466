// Start_Program on Windows: the disk's programs start from their own folder through the shell, by
// the relative paths the menu gives, and a program that is not there is a failure.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "files.h"
#include "program_start.h"
#include "shown_form.h"
#include "temporary_folder.h"

namespace win32_test {
namespace {

// A disk with the demo program in lumbo\ and the menu's folder beside it.
class Start_Program_Test : public ::testing::Test {
protected:
    Start_Program_Test() {
        menu = disk.Make_Folder("menu");
        lumbo = disk.Make_Folder("lumbo");
        CopyFileA(QUORVANE_DEMO_PROGRAM, (lumbo + "\\lumbo.exe").c_str(), FALSE);
        record = disk.Path() + "\\record.txt";
        SetEnvironmentVariableA("QUORVANE_DEMO_RECORD", record.c_str());
        SetEnvironmentVariableA("QUORVANE_DEMO_EXIT", "1");
    }
    ~Start_Program_Test() override {
        SetEnvironmentVariableA("QUORVANE_DEMO_RECORD", nullptr);
        SetEnvironmentVariableA("QUORVANE_DEMO_EXIT", nullptr);
    }

    // What the program recorded once it has run; a few seconds at most.
    std::optional<std::string> Recorded() const {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < limit) {
            if (auto text = toolkit::Read_File(record); text && !text->empty()) {
                return text;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    Temporary_Folder disk;
    std::string menu, lumbo, record;
};

TEST_F(Start_Program_Test, PathsUseBackslashes) { EXPECT_EQ(toolkit::Path_Separator(), '\\'); }

TEST_F(Start_Program_Test, StartsTheProgramInItsOwnFolderWithOrWithoutAnOwner) {
    for (const bool with_owner : {false, true}) {
        DeleteFileA(record.c_str());
        const auto shown = with_owner ? std::make_unique<Shown_Form>() : nullptr;
        In_Folder in(menu);
        EXPECT_TRUE(toolkit::Start_Program(shown ? &shown->form : nullptr, "..\\lumbo\\lumbo.exe",
                                           "..\\lumbo", {}));
        EXPECT_EQ(Recorded(), "Lumbo\t" + lumbo + "\n") << (with_owner ? "owned" : "no owner");
    }
}

TEST_F(Start_Program_Test, AMissingProgramIsAFailure) {
    In_Folder in(menu);
    EXPECT_FALSE(toolkit::Start_Program(nullptr, "..\\ovu\\ovu.exe", "..\\ovu", {}));
    EXPECT_FALSE(toolkit::Start_Program(nullptr, "..\\lumbo\\missing.exe", "..\\lumbo", {}));
}

// Only a file is started: the shell would open a folder of the program's name in a file browser.
TEST_F(Start_Program_Test, AFolderNamedLikeTheProgramIsAFailure) {
    disk.Make_Folder("ovu");
    disk.Make_Folder("ovu\\ovu.exe");
    In_Folder in(menu);
    EXPECT_FALSE(toolkit::Start_Program(nullptr, "..\\ovu\\ovu.exe", "..\\ovu", {}));
}

}  // namespace
}  // namespace win32_test
