// Filling a memo: a long text comes in a part at a time from the event loop, and at every moment
// the memo answers with the whole text it was given.
#include <gtest/gtest.h>

#include <array>
#include <new>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "memo.h"

namespace {

using toolkit::Component_Kind;
using toolkit::Memo;
using Lines = std::vector<std::u16string>;

constexpr std::array<toolkit::Component_Description, 1> components = {{
    {"Memo", Component_Kind::Memo, {0, 0, 200, 100}, true, {}, 0},
}};

// Numbered lines of the given length, so that a line lost, doubled or moved shows.
Lines Numbered(std::size_t count, std::size_t length) {
    Lines lines;
    for (std::size_t i = 0; i < count; ++i) {
        std::u16string line(length, u'x');
        const std::string number = std::to_string(i);
        std::copy(number.begin(), number.end(), line.begin());
        lines.push_back(line);
    }
    return lines;
}

class Memo_Fill : public testing::Test {
protected:
    Memo_Fill() { fake::Reset(); }
    ~Memo_Fill() override { fake::Reset(); }

    // Serves the event loop until nothing more is asked for; the number of turns it took.
    int Serve_All() {
        int turns = 0;
        while (native.Serve_Soon()) {
            ++turns;
        }
        return turns;
    }

    Form_Fixture fixture{components};
    Memo& memo = fixture.form.Find_Memo("Memo");
    fake::Fake_Memo& native = fake::Of(memo);
};

TEST_F(Memo_Fill, AShortTextGoesInAtOnce) {
    memo.Set_Lines({u"first", u"", u"third"});
    EXPECT_EQ(native.lines, (Lines{u"first", u"", u"third"}));
    EXPECT_TRUE(native.caret_placed);
    EXPECT_TRUE(native.soon.empty());
}

// Each part stays within its size but for a line longer than a part, which is never cut.
TEST_F(Memo_Fill, ALongTextComesInPartsAndIsWholeAtEveryStep) {
    struct Case {
        const char* name;
        Lines lines;
    };
    Lines with_long_line = Numbered(3000, 70);
    with_long_line.insert(with_long_line.begin() + 1000,
                          std::u16string(3 * fake::Fake_Memo::part_units, u'y'));
    const Case cases[] = {
        {"many lines", Numbered(20'000, 70)},
        {"one line longer than a part among short ones", with_long_line},
        {"one line alone", {std::u16string(5 * fake::Fake_Memo::part_units, u'z')}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        native.appends.clear();
        memo.Set_Lines(c.lines);
        EXPECT_FALSE(native.lines.empty()) << "the first part comes at once";
        while (!native.soon.empty()) {
            EXPECT_EQ(memo.Lines(), c.lines);
            EXPECT_FALSE(native.caret_placed);
            native.Serve_Soon();
        }
        EXPECT_EQ(native.lines, c.lines);
        EXPECT_EQ(memo.Lines(), c.lines);
        EXPECT_TRUE(native.caret_placed);
        std::size_t at = 0;
        for (const std::size_t count : native.appends) {
            std::size_t units = 0;
            for (std::size_t i = at; i < at + count; ++i) {
                units += c.lines[i].size() + 1;
            }
            EXPECT_TRUE(units <= fake::Fake_Memo::part_units || count == 1)
                << units << " in a part";
            at += count;
        }
    }
}

TEST_F(Memo_Fill, ANewTextOrAClearingEndsTheOneComingIn) {
    memo.Set_Lines(Numbered(20'000, 70));
    ASSERT_FALSE(native.soon.empty());
    memo.Set_Lines(Numbered(5, 3));
    Serve_All();
    EXPECT_EQ(native.lines, Numbered(5, 3));
    EXPECT_TRUE(native.caret_placed);

    memo.Set_Lines(Numbered(20'000, 70));
    memo.Clear();
    EXPECT_TRUE(memo.Lines().empty());
    Serve_All();
    EXPECT_TRUE(native.lines.empty());
    EXPECT_FALSE(native.caret_placed);
}

// Setting one long text after another while the first comes in asks for no second call, so the
// event loop takes in one part per turn, not two.
TEST_F(Memo_Fill, OnePartPerTurnOfTheEventLoop) {
    memo.Set_Lines(Numbered(20'000, 70));
    memo.Set_Lines(Numbered(20'000, 70));
    EXPECT_EQ(native.soon.size(), 1u);
    const std::size_t parts_before = native.appends.size();
    const int turns = Serve_All();
    EXPECT_EQ(native.appends.size() - parts_before, static_cast<std::size_t>(turns));
    EXPECT_EQ(native.lines, Numbered(20'000, 70));
}

// Memory that runs out while a text comes in, in the choosing handler's part or a later one,
// leaves the memo empty rather than part-filled; the failure reaches the error box from the event
// loop, with the handler's own work done, and the memo takes the next text as ever.
TEST_F(Memo_Fill, MemoryRunningOutLeavesTheMemoEmptyAndReportsTheFailure) {
    const Lines text = Numbered(20'000, 70);
    for (const std::size_t failing_line : {std::size_t{3}, std::size_t{15'000}}) {
        SCOPED_TRACE(failing_line);
        fixture.Native_Application().error_boxes.clear();
        memo.Set_Lines(
            text.size(),
            [&](std::size_t index) {
                if (index == failing_line) {
                    throw std::bad_alloc();
                }
                return text[index];
            },
            "Cannot open file qvn3.dll");
        Serve_All();
        EXPECT_TRUE(native.lines.empty());
        EXPECT_TRUE(memo.Lines().empty());
        ASSERT_EQ(fixture.Native_Application().error_boxes.size(), 1u);
        EXPECT_EQ(fixture.Native_Application().error_boxes[0].text, "Cannot open file qvn3.dll.");

        memo.Set_Lines(Numbered(5, 3));
        EXPECT_EQ(native.lines, Numbered(5, 3));
    }
}

}  // namespace
