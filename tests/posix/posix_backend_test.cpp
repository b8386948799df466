// Reading description files and starting programs on a POSIX file system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "files.h"
#include "path_case.h"
#include "posix_program_start.h"
#include "program_start.h"
#include "saved_variable.h"
#include "start_folder.h"
#include "start_folder_cases.h"
#include "windows_program.h"
#include "windows_program_bytes.h"
#include "wine.h"

namespace fs = std::filesystem;

namespace {

// PATH set to one folder while it lives.
struct Saved_Path : toolkit_test::Saved_Variable {
    explicit Saved_Path(const fs::path& folder) : Saved_Variable("PATH", folder.c_str()) {}
};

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
    // Until the program has written its record, a line or more: the shell makes the file before
    // the command writes to it. Long awaited, since the machine may be loaded.
    bool Wait_For(const fs::path& path) {
        for (int i = 0; i < 1000; ++i) {
            const std::string record = Read_All(path);
            if (!record.empty() && record.back() == '\n') {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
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
    ASSERT_TRUE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu", {}));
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
    ASSERT_TRUE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu", {}));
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
    EXPECT_FALSE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu", {}))
        << "the folder held is gone";
    ASSERT_TRUE(toolkit::Start_Program(nullptr, menu + "/../ovu/ovu.exe", menu + "/../ovu", {}));
    ASSERT_TRUE(Wait_For(record));
    EXPECT_EQ(Read_All(record), fs::canonical(root_ / "ovu").string() + "\n");
}

TEST_F(Disk, ReportsProgramsThatCannotStart) {
    EXPECT_FALSE(
        toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu", {}));  // no such program
    Write(root_ / "ovu" / "ovu.exe", "#!/bin/sh\n");
    fs::permissions(root_ / "ovu" / "ovu.exe", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(
        toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu", {}));  // not executable
    Write_Program(root_ / "tovel" / "tovel.exe", "true");
    EXPECT_FALSE(
        toolkit::Start_Program(nullptr, "../tovel/tovel.exe", "../missing", {}));  // no such folder
}

// The disk's own programs are Windows programs: they go to wine, found on the search path, with
// the program as its one argument and the program's folder as the working folder.
TEST_F(Disk, StartsWindowsProgramsThroughWine) {
    Write(root_ / "ovu" / "ovu.exe", toolkit_test::Pe_Program(toolkit_test::Machine_Amd64));
    {
        const Saved_Path no_wine(root_ / "nothing");  // no wine at all
        EXPECT_FALSE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu", {}));
    }

    const fs::path record = root_ / "record";
    Write_Program(root_ / "bin" / "wine", "echo \"$* $(pwd)\" > '" + record.string() + "'");
    bool started = false;
    {
        const Saved_Path wine(root_ / "bin");
        started = toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu", {}).started;
    }
    ASSERT_TRUE(started);
    ASSERT_TRUE(Wait_For(record));
    const std::string folder = fs::canonical(root_ / "ovu").string();
    EXPECT_EQ(Read_All(record), folder + "/ovu.exe " + folder + "\n");
}

// What the headers of a file make it to wine.
TEST_F(Disk, ReadsWhatKindOfProgramAFileIs) {
    using toolkit::posix::Windows_Program;
    using Kind = Windows_Program::Kind;
    using namespace toolkit_test;
    std::string cut_short = Pe_Program(Machine_Amd64);
    cut_short.resize(0x40 + 10);
    std::string dos(0x40, '\0');
    dos.replace(0, 2, "MZ");
    std::string sixteen_bit = dos + "NE";
    sixteen_bit[0x3C] = 0x40;
    const struct {
        const char* name;
        std::string bytes;
        Kind kind;
        std::string_view architecture;
    } cases[] = {
        {"a script", "#!/bin/sh\n", Kind::Native, {}},
        {"empty", "", Kind::Native, {}},
        {"the two bytes MZ", "MZ", Kind::Unloadable, {}},
        {"a DOS header cut short", dos.substr(0, 0x3E), Kind::Unloadable, {}},
        {"32-bit", Pe_Program(Machine_I386), Kind::Windows, "i386"},
        {"64-bit", Pe_Program(Machine_Amd64), Kind::Windows, "x86_64"},
        {"64-bit ARM", Pe_Program(0xAA64), Kind::Windows, "aarch64"},
        {"a machine wine has never run", Pe_Program(0x0200), Kind::Unloadable, {}},
        {"a library", Pe_Program(Machine_I386, 0x2102), Kind::Unloadable, {}},
        {"no executable image", Pe_Program(Machine_Amd64, 0x0100), Kind::Unloadable, {}},
        {"PE headers cut short", cut_short, Kind::Unloadable, {}},
        {"16-bit Windows", sixteen_bit, Kind::Windows, "i386"},
        {"DOS", dos + std::string(0x200, '\x90'), Kind::Windows, "i386"},
    };
    for (const auto& c : cases) {
        Write("program.exe", c.bytes);
        const int fd = ::open("program.exe", O_RDONLY);
        ASSERT_GE(fd, 0);
        const Windows_Program program = toolkit::posix::Read_Windows_Program(fd);
        ::close(fd);
        EXPECT_EQ(program.kind, c.kind) << c.name;
        EXPECT_EQ(program.architecture, c.architecture) << c.name;
    }
}

// Wine's installations keep a machine's built-in libraries in a folder named after it: Debian's
// below lib/<multiarch>, others below lib, lib64 or lib32. What is laid out otherwise is not
// judged.
TEST_F(Disk, FindsTheMachinesTheInstalledWineRuns) {
    const fs::path prefix = root_ / "usr";
    Write_Program(prefix / "bin" / "wine-stable", "true");
    fs::create_directories(root_ / "bin");
    fs::create_symlink(prefix / "bin" / "wine-stable", root_ / "bin" / "wine");
    const Saved_Path path(root_ / "bin");
    const auto ntdll = [&](const std::string& lib, const std::string& machine) {
        Write(prefix / lib / "wine" / (machine + "-windows") / "ntdll.dll", "MZ");
    };
    const auto architectures = [] { return toolkit::posix::Find_Wine().architectures; };
    EXPECT_EQ(toolkit::posix::Find_Wine().loader, (root_ / "bin" / "wine").string());
    EXPECT_EQ(architectures(), std::vector<std::string>{});
    EXPECT_TRUE(toolkit::posix::Find_Wine().Runs("i386"));

    ntdll("lib/x86_64-linux-gnu", "x86_64");
    // Another library of the 32-bit side is not the side itself.
    Write(prefix / "lib/x86_64-linux-gnu/wine/i386-windows/zlib1.dll", "MZ");
    EXPECT_EQ(architectures(), std::vector<std::string>{"x86_64"});
    EXPECT_FALSE(toolkit::posix::Find_Wine().Runs("i386"));
    ntdll("lib/i386-linux-gnu", "i386");
    EXPECT_EQ(architectures(), (std::vector<std::string>{"i386", "x86_64"}));

    fs::remove_all(prefix / "lib");
    ntdll("lib", "i386");
    ntdll("lib64", "x86_64");
    EXPECT_EQ(architectures(), (std::vector<std::string>{"i386", "x86_64"}));
}

TEST_F(Disk, KnowsThePathsWineCannotName) {
    for (const std::string_view path :
         {"/media/Dysk: \xB9\xEA/lumbo/lumbo.exe", "/a b/c~1/x.exe"}) {
        EXPECT_TRUE(toolkit::posix::Wine_Can_Name(path)) << path;
    }
    for (const char c : std::string_view("\"*<>?\\|\x01\n\x1F")) {
        EXPECT_FALSE(toolkit::posix::Wine_Can_Name(std::string("/disk") + c + "/lumbo.exe"))
            << static_cast<int>(c);
    }
}

// What wine could not take is not handed to it: the menu reports it at once, and why.
TEST_F(Disk, HandsWineOnlyWhatItCanRun) {
    const fs::path record = root_ / "record";
    Write_Program(root_ / "bin" / "wine", "echo ran > '" + record.string() + "'");
    Write(root_ / "lib/wine/x86_64-windows/ntdll.dll", "MZ");
    const Saved_Path path(root_ / "bin");
    const struct {
        const char* name;
        std::string program;
        std::string reason;
    } cases[] = {
        {"the two bytes MZ", "MZ", "it is no Windows program that wine can load"},
        {"32-bit on 64-bit wine", toolkit_test::Pe_Program(toolkit_test::Machine_I386),
         "it needs wine's 32-bit part, which the installed wine lacks (on Debian, the package "
         "wine32:i386)"},
        {"64-bit ARM", toolkit_test::Pe_Program(0xAA64),
         "it is made for aarch64, which the installed wine cannot run"},
        {"a library", toolkit_test::Pe_Program(toolkit_test::Machine_Amd64, 0x2102),
         "it is no Windows program that wine can load"},
    };
    for (const auto& c : cases) {
        Write(root_ / "ovu" / "ovu.exe", c.program);
        const toolkit::Program_Start start =
            toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu", {});
        EXPECT_FALSE(start.started) << c.name;
        EXPECT_EQ(start.reason, c.reason) << c.name;
    }
    // Nothing was started, so nothing can start late.
    EXPECT_FALSE(fs::exists(record));
}

// Wine cannot name a folder whose path holds " < | ?, but takes its working folder from PWD and
// a program by any path that leads to it: it gets a link to the deepest folder it cannot name, in
// a folder of the user's, and so reaches the disk's other folders from the program's as the
// program would on Windows.
TEST_F(Disk, HandsWinePathsItCanNameBelowAFolderWhoseOwnItCannot) {
    const fs::path disk = root_ / "disk \"1\" <a|b>?" / "vol3";
    Write(disk / "ovu" / "ovu.exe", toolkit_test::Pe_Program(toolkit_test::Machine_Amd64));
    Write(disk / "menu" / "qvn1.dll", "first description");
    fs::current_path(disk / "menu");
    const fs::path record = root_ / "record";
    Write_Program(
        root_ / "bin" / "wine",
        R"sh(printf '%s\n' "$PWD" "$1" "$(pwd -P)" "$(/bin/cat "$PWD/../menu/qvn1.dll")" > ')sh" +
            record.string() + "'");
    const Saved_Path path(root_ / "bin");
    const toolkit_test::Saved_Variable runtime("XDG_RUNTIME_DIR", nullptr);
    const toolkit_test::Saved_Variable temporary("TMPDIR", root_.c_str());
    for (int start = 1; start <= 2; ++start) {
        fs::remove(record);
        ASSERT_TRUE(toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu", {}));
        ASSERT_TRUE(Wait_For(record));
        std::istringstream lines(Read_All(record));
        std::string pwd, program, folder, beside;
        std::getline(lines, pwd);
        std::getline(lines, program);
        std::getline(lines, folder);
        std::getline(lines, beside);
        EXPECT_TRUE(toolkit::posix::Wine_Can_Name(pwd)) << pwd;
        EXPECT_TRUE(toolkit::posix::Wine_Can_Name(program)) << program;
        EXPECT_EQ(fs::canonical(pwd), fs::canonical(disk / "ovu"));
        EXPECT_EQ(fs::canonical(program), fs::canonical(disk / "ovu" / "ovu.exe"));
        EXPECT_EQ(folder, fs::canonical(disk / "ovu").string());
        // The path wine has leads up to the disk's root, as a program's "..\menu" goes.
        EXPECT_EQ(fs::path(pwd).parent_path().filename(), "vol3") << pwd;
        EXPECT_EQ(beside, "first description");
    }
    // The second start took the first one's link.
    const fs::path links = root_ / ("quorvane-wine-" + std::to_string(::getuid()));
    EXPECT_EQ(std::distance(fs::directory_iterator(links), fs::directory_iterator()), 1);
}

// The folder for the links is the user's alone, or it is not used: where one place cannot hold it,
// the next is taken, and where none can, the box says why of each.
TEST_F(Disk, FindsAFolderForWinesLinksOrSaysWhyThereIsNone) {
    const fs::path disk = root_ / "disk?";
    Write(disk / "ovu" / "ovu.exe", toolkit_test::Pe_Program(toolkit_test::Machine_Amd64));
    fs::create_directories(disk / "menu");
    fs::current_path(disk / "menu");
    Write_Program(root_ / "bin" / "wine", "true");
    const Saved_Path path(root_ / "bin");
    const std::string own = "quorvane-wine-" + std::to_string(::getuid());
    const auto place = [&](const char* name) {
        fs::create_directories(root_ / name);
        return (root_ / name).string();
    };
    const std::string run = place("run"), tmp = place("tmp"), home = place("home");
    const std::string odd = place("odd?"), open = place("open"), linked = place("linked");
    fs::create_directories(open + "/" + own);
    fs::permissions(open + "/" + own, fs::perms::all);
    fs::create_directory_symlink(run, linked + "/" + own);
    const std::string file = (root_ / "file").string();
    Write(file, "");
    // Another user's folder can be made only where the test may give it away.
    const std::string others = place("others");
    fs::create_directories(others + "/" + own);
    const bool given_away = ::chown((others + "/" + own).c_str(), 65534, 65534) == 0;
    const std::string none =
        "wine cannot name its folder, and no folder of the user's alone can hold a link to it (";
    const struct {
        const char* name;
        std::optional<std::string> runtime, temporary, home;
        // Where the link goes; where it goes nowhere, why not.
        std::string links, reason;
    } cases[] = {
        {"the runtime folder", run, tmp, home, run, {}},
        {"no runtime folder", {}, tmp, home, tmp, {}},
        {"a relative runtime folder", "run", tmp, home, tmp, {}},
        {"a runtime folder wine cannot name", odd, tmp, home, tmp, {}},
        {"a runtime folder that is a file", file, tmp, home, tmp, {}},
        {"a temporary folder open to others", {}, open, home, home + "/.cache", {}},
        {"a temporary folder that is a link", {}, linked, home, home + "/.cache", {}},
        {"a temporary folder of another user's",
         {},
         given_away ? others : open,
         home,
         home + "/.cache",
         {}},
        {"nowhere",
         "run",
         open,
         {},
         {},
         none + "XDG_RUNTIME_DIR is not an absolute path; others may use " + open + "/" + own +
             "; HOME is not set)"},
        {"nowhere but a link",
         file,
         linked,
         {},
         {},
         none + "cannot make " + file + "/" + own + ": Not a directory; " + linked + "/" + own +
             " is a symbolic link; HOME is not set)"},
    };
    const toolkit_test::Saved_Variable cache("XDG_CACHE_HOME", nullptr);
    const auto value = [](const std::optional<std::string>& v) { return v ? v->c_str() : nullptr; };
    for (const auto& c : cases) {
        const toolkit_test::Saved_Variable runtime("XDG_RUNTIME_DIR", value(c.runtime));
        const toolkit_test::Saved_Variable temporary("TMPDIR", value(c.temporary));
        const toolkit_test::Saved_Variable user_home("HOME", value(c.home));
        const toolkit::Program_Start start =
            toolkit::Start_Program(nullptr, "../ovu/ovu.exe", "../ovu", {});
        EXPECT_EQ(start.started, !c.links.empty()) << c.name;
        EXPECT_EQ(start.reason, c.reason) << c.name;
        if (!c.links.empty()) {
            const fs::path links = c.links + "/" + own;
            ASSERT_TRUE(fs::is_directory(links)) << c.name;
            EXPECT_TRUE(fs::is_symlink(fs::directory_iterator(links)->path())) << c.name;
        }
    }
    // A relative runtime folder was never made in the menu's folder.
    EXPECT_FALSE(fs::exists(disk / "menu" / "run"));
}

// Wine gives a program up by saying so, naming it, and ending with an error, however long it took
// to get there; the watch tells that from a program that ran and ended as it would, or runs on.
TEST_F(Disk, WatchesWhetherWineGivesTheProgramUp) {
    Write(root_ / "ovu" / "ovu.exe", toolkit_test::Pe_Program(toolkit_test::Machine_Amd64));
    const fs::path running = root_ / "running";
    const Saved_Path path(root_ / "bin");
    const std::string import_failure =
        "echo \"0024:err:module:LdrInitializeThunk Importing dlls for L\\\"Z:$1\\\" failed, "
        "status c0000135\" >&2; ";
    const std::string prefix_made =
        "echo 'wine: failed to open L\"C:\\\\windows\\\\syswow64\\\\rundll32.exe\": c0000135' "
        ">&2; echo 'wine: configuration in L\"/home/u/.wine\" has been updated.' >&2; ";
    const struct {
        const char* name;
        std::string wine;
        const char* debug;
        bool gave_up;
    } cases[] = {
        {"wine cannot find the program", "echo \"wine: cannot find L\\\"$1\\\"\" >&2; exit 53",
         nullptr, true},
        {"a library is missing", import_failure + "exit 53", nullptr, true},
        {"a library is missing, found after a new prefix was made",
         prefix_made + "/bin/sleep 1; " + import_failure + "exit 53", nullptr, true},
        {"the user turned wine's messages off",
         "case \"$WINEDEBUG\" in -all,err+module) " + import_failure + ";; esac; exit 53", "-all",
         true},
        {"killed", "kill -KILL $$", nullptr, true},
        {"the program ran its course", "exit 0", nullptr, false},
        {"the program ended with its own error", "exit 53", nullptr, false},
        {"the program ended with its own error after a new prefix was made", prefix_made + "exit 1",
         nullptr, false},
        {"the program runs on",
         "echo $$ > '" + running.string() + "'; PATH=/usr/bin:/bin exec sleep 60", nullptr, false},
    };
    for (const auto& c : cases) {
        Write_Program(root_ / "bin" / "wine", c.wine);
        const toolkit_test::Saved_Variable debug("WINEDEBUG", c.debug);
        const toolkit::posix::Start_Result result = toolkit::posix::Start_Program(
            "../ovu/ovu.exe", "../ovu", std::chrono::milliseconds(500));
        ASSERT_TRUE(result.started) << c.name;
        ASSERT_GE(result.watch, 0) << c.name;
        if (c.wine.find(running.string()) != std::string::npos) {
            // Ended by the user once the watch time is over, it ran.
            ASSERT_TRUE(Wait_For(running));
            std::this_thread::sleep_for(std::chrono::seconds(1));
            EXPECT_EQ(::kill(std::stoi(Read_All(running)), SIGTERM), 0);
        }
        pollfd decided{result.watch, POLLIN, 0};
        ASSERT_EQ(::poll(&decided, 1, 20000), 1) << c.name;
        EXPECT_EQ(toolkit::posix::Gave_Up(result.watch), c.gave_up) << c.name;
        ::close(result.watch);
    }
}

TEST_F(Disk, NeverHandsThePathToACommandInterpreter) {
    const std::string folder = "a;touch pwned;$(touch pwned2)";
    const fs::path record = root_ / "record";
    Write_Program(root_ / folder / "x.exe", "pwd > '" + record.string() + "'");
    ASSERT_TRUE(toolkit::Start_Program(nullptr, "../" + folder + "/x.exe", "../" + folder, {}));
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
