// The program catalogue: which file feeds which description, choosing a program and starting it.
#include "program_catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "launcher_error.h"
#include "recording_window.h"

namespace quorvane {
namespace {

using test_support::Description_Files;
using test_support::Fake_Description_Source;
using test_support::Fake_Program_Starter;
using test_support::Recording_Window;

using Log = std::vector<std::string>;

// Load compares this whole list with the names the source was asked for, so a skipped, repeated or
// reordered read fails the test. The order is that of the file numbers, not of the programs.
const std::vector<std::string> Reading_Order = {"qvn1.dll", "qvn2.dll", "qvn3.dll",
                                                "qvn4.dll", "qvn5.dll", "qvn6.dll"};

// Each file names itself and has as many lines as its number, so a text in the wrong slot shows.
Description_Files All_Files(const std::set<std::string>& missing = {}) {
    Description_Files files;
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "qvn" + std::to_string(n) + ".dll";
        // A missing file is left out of the map, not stored empty: the fake source reports failure
        // only for a name it cannot find, and an empty string would count as a file that opened.
        if (missing.count(name) != 0) {
            continue;
        }
        std::string bytes;
        // Every line, the last included, ends in CR LF, yet Lines_Of expects no empty line after
        // it: qvn2.dll holds two breaks and must load as two lines.
        for (int line = 1; line <= n; ++line) {
            bytes += name + " line " + std::to_string(line) + "\r\n";
        }
        files[name] = bytes;
    }
    return files;
}

// Rebuilds the expected lines from the name alone and must stay in step with All_Files. The count
// is the digit at index 3, so "qvn4.dll" gives '4' - '0' = 4 lines; a name with its number
// elsewhere or of two digits would not work.
Description_Text Lines_Of(const std::string& name) {
    const int n = name[3] - '0';
    Description_Text lines;
    for (int line = 1; line <= n; ++line) {
        lines.push_back(name + " line " + std::to_string(line));
    }
    return lines;
}

// Which file each program's description comes from.
const std::map<int, std::string> Program_File = {
    {1, "qvn5.dll"}, {2, "qvn3.dll"}, {3, "qvn4.dll"}, {4, "qvn6.dll"}, {5, "qvn2.dll"},
};

class Catalogue_Fixture : public ::testing::Test {
protected:
    // The source lives only for this call, so what Expect_Slots reads afterwards is what the
    // catalogue kept for itself.
    std::vector<std::string> Load(const std::set<std::string>& missing = {}) {
        Fake_Description_Source source(All_Files(missing));
        std::vector<std::string> failures = catalogue_.Load_Descriptions(source);
        // Holds for missing files too, because the fake notes a name before looking it up. An
        // ASSERT could not stand here, as it needs a function returning void.
        EXPECT_EQ(source.Asked(), Reading_Order) << "every file is read, in order, exactly once";
        return failures;
    }

    // The text each slot should hold when the files in `missing` could not be opened.
    void Expect_Slots(const std::set<std::string>& missing) {
        // A file that failed must leave its slot empty, whatever an earlier load put there.
        const auto expected = [&](const std::string& file) {
            return missing.count(file) != 0 ? Description_Text{} : Lines_Of(file);
        };
        EXPECT_EQ(catalogue_.History_Text(), expected("qvn1.dll"));
        for (const auto& [program, file] : Program_File) {
            EXPECT_EQ(catalogue_.Program_Text(program), expected(file)) << "program " << program;
        }
    }

    // The catalogue is built from the window and the starter, so both are declared before it;
    // members are constructed in this order and destroyed in reverse.
    Recording_Window window_;
    Fake_Program_Starter starter_{'/'};
    Program_Catalogue catalogue_{window_, starter_};
};

using Program_Catalogue_Test = Catalogue_Fixture;

TEST_F(Program_Catalogue_Test, LoadsEveryFileIntoItsSlot) {
    EXPECT_TRUE(Load().empty());
    Expect_Slots({});
}

// A file that is not on the list has no text, rather than passing for the history's.
TEST_F(Program_Catalogue_Test, TheTextOfAFileIsFoundByItsNameAndOnlyForListedFiles) {
    Load();
    EXPECT_EQ(catalogue_.Text_Of_File("qvn1.dll"), Lines_Of("qvn1.dll"));
    EXPECT_EQ(catalogue_.Text_Of_File("qvn6.dll"), Lines_Of("qvn6.dll"));
    EXPECT_THROW(catalogue_.Text_Of_File("qvn7.dll"), std::invalid_argument);
}

// `missing` names the files left out of the source, `failures` the exact reports expected, in
// reading order and not in the order a case happens to list its files.
struct Missing_Case {
    const char* name;
    std::set<std::string> missing;
    std::vector<std::string> failures;
};

void PrintTo(const Missing_Case& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds GetParam to the shared fixture. TestWithParam would not do here, as it
// brings a second ::testing::Test base beside the fixture's own.
class Missing_Files : public Catalogue_Fixture,
                      public ::testing::WithParamInterface<Missing_Case> {};

TEST_P(Missing_Files, ReadsTheRestAndReportsEachFailureInReadingOrder) {
    const Missing_Case& c = GetParam();
    EXPECT_EQ(Load(c.missing), c.failures);
    Expect_Slots(c.missing);
}

TEST_P(Missing_Files, AFailedReloadLeavesNoOldText) {
    const Missing_Case& c = GetParam();
    // A full load first gives every slot a text, so the second load has something to remove. With
    // qvn4.dll missing, program 3 must go from four lines to none.
    Load();
    Load(c.missing);
    Expect_Slots(c.missing);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Missing_Files,
    ::testing::Values(Missing_Case{"OneProgram", {"qvn4.dll"}, {"Cannot open file qvn4.dll"}},
                      Missing_Case{"HistoryAndAProgram",
                                   {"qvn4.dll", "qvn1.dll"},
                                   {"Cannot open file qvn1.dll", "Cannot open file qvn4.dll"}},
                      Missing_Case{"TheLastOne", {"qvn6.dll"}, {"Cannot open file qvn6.dll"}},
                      Missing_Case{
                          "All",
                          {"qvn1.dll", "qvn2.dll", "qvn3.dll", "qvn4.dll", "qvn5.dll", "qvn6.dll"},
                          {"Cannot open file qvn1.dll", "Cannot open file qvn2.dll",
                           "Cannot open file qvn3.dll", "Cannot open file qvn4.dll",
                           "Cannot open file qvn5.dll", "Cannot open file qvn6.dll"}}),
    [](const auto& row) { return std::string(row.param.name); });

// A file too big for the memory left, or one after which the platform has too little left to
// run, fails like one that cannot be opened, not the whole load; the files after it are read.
TEST_F(Program_Catalogue_Test, AFileThatCannotBeHeldIsReportedAndTheRestRead) {
    // Fails qvn3.dll in one of two ways: with read_fails the read itself throws, without it the
    // read succeeds but no room is left afterwards. Both must end in the same report.
    class Short_Of_Memory final : public Fake_Description_Source {
    public:
        Short_Of_Memory(Description_Files files, bool read_fails)
            : Fake_Description_Source(std::move(files)), read_fails_(read_fails) {}
        std::optional<std::string> Read_File(std::string_view name) override {
            // The base is called before anything is thrown, so the name is already in Asked() when
            // the test compares it with the reading order.
            std::optional<std::string> bytes = Fake_Description_Source::Read_File(name);
            last_ = name;
            if (read_fails_ && name == "qvn3.dll") {
                throw std::bad_alloc();
            }
            return bytes;
        }
        // Without read_fails, the answer is false only while qvn3.dll is the last file read.
        // Reading qvn4.dll makes it true again, so the shortage counts against one file alone.
        bool Room_To_Run_Left() override { return read_fails_ || last_ != "qvn3.dll"; }

    private:
        bool read_fails_;
        std::string last_;
    };
    for (const bool read_fails : {true, false}) {
        SCOPED_TRACE(read_fails ? "the read fails" : "no room is left after the read");
        Short_Of_Memory source(All_Files(), read_fails);
        EXPECT_EQ(catalogue_.Load_Descriptions(source),
                  std::vector<std::string>{"Cannot open file qvn3.dll"});
        EXPECT_EQ(source.Asked(), Reading_Order);
        Expect_Slots({"qvn3.dll"});
    }
}

// The memo's longest line is the edge: the breaks around a line do not count, and one line
// beyond the edge anywhere in the file costs the file, not the rest of the load.
TEST_F(Program_Catalogue_Test, AFileWithALineLongerThanTheMemoShowsIsReported) {
    // Longer than any line of the other files.
    const std::string longest(20, 'x');
    window_.Set_Longest_Memo_Line(longest.size());
    const std::string beyond = longest + "y";
    // Built by count, because a "\0" literal turned into a std::string would stop at the NUL and
    // come out empty.
    const std::string nul(1, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
    };
    // The limit applies to each line, not to the file: two lines of 10 with their breaks make 24
    // bytes and still load. Text ends at the first NUL, so 21 characters before it fail the file,
    // while 21 after it do no harm.
    const Case cases[] = {
        {"the longest line alone", longest, true},
        {"longest lines ended by every break", longest + "\r\n" + longest + "\r" + longest + "\n",
         true},
        {"a file longer than a line but no line", "1234567890\r\n1234567890\r\n", true},
        {"one character more", beyond, false},
        {"one character more after short lines", "1\r\n2\r\n" + beyond + "\r\n", false},
        {"one character more before a NUL", beyond + nul + "x", false},
        {"the longest line before a NUL", longest + nul + beyond, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Description_Files files = All_Files();
        files["qvn3.dll"] = c.bytes;
        Fake_Description_Source source(files);
        const std::vector<std::string> failures = catalogue_.Load_Descriptions(source);
        EXPECT_EQ(failures, c.loads ? std::vector<std::string>{}
                                    : std::vector<std::string>{"Cannot open file qvn3.dll"});
        // Each case that loads has at least one line, so an empty text here can only mean that the
        // file was refused.
        EXPECT_EQ(catalogue_.Text_Of_File("qvn3.dll").empty(), !c.loads);
        // qvn4.dll is read right after the altered file, so its text shows that the load went on.
        EXPECT_EQ(catalogue_.Text_Of_File("qvn4.dll"), Lines_Of("qvn4.dll"));
    }
}

// All controls of the recording window start hidden, so the first choice logs two "show" orders.
// The second finds both visible and may only replace the text.
TEST_F(Program_Catalogue_Test, ChoosingShowsTheTextAndRevealsTheViewOnce) {
    Load();
    catalogue_.Choose_Program(3);
    EXPECT_EQ(window_.Log(),
              (Log{"clear Memo", "fill Memo 4 lines", "show Memo", "show Img_RunProgram"}));
    EXPECT_EQ(window_.Memo_Lines(), Lines_Of("qvn4.dll"));
    EXPECT_EQ(window_.Memo_File(), "qvn4.dll");
    EXPECT_EQ(catalogue_.Selected_Program(), 3);
    window_.Clear_Log();

    catalogue_.Choose_Program(1);
    EXPECT_EQ(window_.Log(), (Log{"clear Memo", "fill Memo 5 lines"}));
    EXPECT_EQ(window_.Memo_Lines(), Lines_Of("qvn5.dll"));
    EXPECT_EQ(catalogue_.Selected_Program(), 1);
}

TEST_F(Program_Catalogue_Test, ChoosingShowsOnlyWhatIsHidden) {
    Load();
    window_.Set_Visible(Control::Memo, true);
    // Set_Visible logs its own "show Memo", which has to go before the catalogue's orders are
    // compared.
    window_.Clear_Log();
    catalogue_.Choose_Program(5);
    EXPECT_EQ(window_.Log(), (Log{"clear Memo", "fill Memo 2 lines", "show Img_RunProgram"}));
}

// A failed description does not block the program: the memo is filled with no lines and the run
// button still appears.
TEST_F(Program_Catalogue_Test, ChoosingAProgramWhoseFileFailedShowsAnEmptyText) {
    Load({"qvn3.dll"});
    catalogue_.Choose_Program(2);
    EXPECT_EQ(window_.Log(),
              (Log{"clear Memo", "fill Memo 0 lines", "show Memo", "show Img_RunProgram"}));
    EXPECT_TRUE(window_.Memo_Lines().empty());
}

TEST_F(Program_Catalogue_Test, RunWithNothingChosenDoesNothing) {
    EXPECT_NO_THROW(catalogue_.Launch_Selected());
    EXPECT_TRUE(starter_.Calls().empty());
    EXPECT_TRUE(window_.Log().empty());
    EXPECT_EQ(window_.Minimise_Count(), 0);
}

// Both paths are relative and built with the starter's separator; `folder` is the executable's
// path without its last part.
struct Launch_Case {
    const char* name;
    char separator;
    int program;
    std::string executable;
    std::string folder;
};

void PrintTo(const Launch_Case& c, std::ostream* out) { *out << c.executable; }

// Does not use Catalogue_Fixture, whose starter is fixed to '/'; here each case passes its own
// separator to the starter's constructor.
class Launching : public ::testing::TestWithParam<Launch_Case> {};

TEST_P(Launching, StartsTheChosenProgramInItsFolderThenMinimises) {
    const Launch_Case& c = GetParam();
    Recording_Window window;
    Fake_Program_Starter starter(c.separator);
    Program_Catalogue catalogue(window, starter);
    // No descriptions are loaded first: choosing and starting a program must work without them.
    catalogue.Choose_Program(c.program);
    window.Clear_Log();

    catalogue.Launch_Selected();
    // Comparing the whole list also proves that a single press starts the program only once.
    EXPECT_EQ(starter.Calls(), (std::vector<Fake_Program_Starter::Call>{{c.executable, c.folder}}));
    EXPECT_EQ(window.Log(), Log{"minimise"});
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Launching,
    ::testing::Values(Launch_Case{"OvuSlash", '/', 2, "../ovu/ovu.exe", "../ovu"},
                      Launch_Case{"OvuBackslash", '\\', 2, "..\\ovu\\ovu.exe", "..\\ovu"},
                      Launch_Case{"Lumbo", '/', 1, "../lumbo/lumbo.exe", "../lumbo"},
                      Launch_Case{"Tovel", '/', 3, "../tovel/tovel.exe", "../tovel"},
                      Launch_Case{"Ketrix", '/', 4, "../ketrix/ketrix.exe", "../ketrix"},
                      Launch_Case{"Brelo", '/', 5, "../brelo/brelo.exe", "../brelo"}),
    [](const auto& row) { return std::string(row.param.name); });

// The choice outlives a launch, so three presses without choosing again give three starts and
// three minimise orders.
TEST_F(Program_Catalogue_Test, EveryRunPressStartsTheProgramAgain) {
    catalogue_.Choose_Program(2);
    for (int press = 1; press <= 3; ++press) {
        catalogue_.Launch_Selected();
    }
    EXPECT_EQ(starter_.Calls().size(), 3u);
    EXPECT_EQ(window_.Minimise_Count(), 3);
}

struct Failure_Case {
    const char* name;
    char separator;
    std::string message;
};

void PrintTo(const Failure_Case& c, std::ostream* out) { *out << c.message; }

class Launch_Failure : public ::testing::TestWithParam<Failure_Case> {};

// The report the step raised; the test fails when it raised none.
std::string Launcher_Error_Of(const std::function<void()>& step) {
    // Only Launcher_Error is caught. Any other exception passes through to GoogleTest, which
    // reports it as a failure of the test.
    try {
        step();
    } catch (const Launcher_Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "a program that cannot start must raise Launcher_Error";
    return {};
}

TEST_P(Launch_Failure, ReportsTheProgramAndKeepsTheMenuOnScreen) {
    const Failure_Case& c = GetParam();
    Recording_Window window;
    // The second argument makes every start fail with an empty reason, so the expected message
    // ends at the path, with no colon after it.
    Fake_Program_Starter starter(c.separator, false);
    Program_Catalogue catalogue(window, starter);
    catalogue.Choose_Program(2);

    EXPECT_EQ(Launcher_Error_Of([&] { catalogue.Launch_Selected(); }), c.message);
    EXPECT_EQ(window.Minimise_Count(), 0);

    // The next press tries again, and this time the program starts.
    starter.Set_Result(true);
    // Launches without choosing again, so a failed start must keep the selection. The counts then
    // differ: two starts, but one minimise order.
    catalogue.Launch_Selected();
    EXPECT_EQ(starter.Calls().size(), 2u);
    EXPECT_EQ(window.Minimise_Count(), 1);

    // The platform learns only later that it was given up: the same report.
    ASSERT_TRUE(starter.Gave_Up());
    // The callback runs after Launch_Selected has returned, so it must carry all that the message
    // needs and not refer to that call's locals.
    EXPECT_EQ(Launcher_Error_Of(starter.Gave_Up()), c.message);
}

// What the platform knows of why the start failed follows the program's name.
TEST(Launch_Failure_Reason, FollowsTheProgramsName) {
    Recording_Window window;
    Fake_Program_Starter starter;
    // With a reason given, the message gains ": " and the reason after the path; with an empty one
    // it stops at the path, as Launch_Failure checks.
    starter.Set_Result(false, "it needs wine's 32-bit part");
    Program_Catalogue catalogue(window, starter);
    catalogue.Choose_Program(2);
    EXPECT_EQ(Launcher_Error_Of([&] { catalogue.Launch_Selected(); }),
              "Cannot start program ../ovu/ovu.exe: it needs wine's 32-bit part");
    EXPECT_EQ(window.Minimise_Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, Launch_Failure,
    ::testing::Values(Failure_Case{"Slash", '/', "Cannot start program ../ovu/ovu.exe"},
                      Failure_Case{"Backslash", '\\', "Cannot start program ..\\ovu\\ovu.exe"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quorvane
