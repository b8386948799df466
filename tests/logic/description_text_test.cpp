// The description file format: where lines break, where the text ends, and which bytes survive.
#include "description_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace quorvane {
namespace {

struct Split_Case {
    const char* name;
    std::string bytes;
    Description_Text lines;
};

void PrintTo(const Split_Case& c, std::ostream* out) { *out << c.name; }

class Split_Lines_Test : public ::testing::TestWithParam<Split_Case> {};

TEST_P(Split_Lines_Test, SplitsBytesIntoLines) {
    const Split_Case& c = GetParam();
    EXPECT_EQ(Split_Lines(c.bytes), c.lines);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Formats, Split_Lines_Test,
    ::testing::Values(
        Split_Case{"Empty", "", {}}, Split_Case{"OneLineNoBreak", "a", {"a"}},
        Split_Case{"CrLf", "a\r\nb", {"a", "b"}}, Split_Case{"LoneLf", "a\nb", {"a", "b"}},
        Split_Case{"LoneCr", "a\rb", {"a", "b"}},
        Split_Case{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
        Split_Case{"TrailingCrLfAddsNoLine", "a\r\n", {"a"}},
        Split_Case{"TrailingLoneCrAddsNoLine", "a\r", {"a"}},
        Split_Case{"DoubleLfLeavesOneEmptyLine", "a\n\n", {"a", ""}},
        Split_Case{"OnlyABreak", "\n", {""}}, Split_Case{"CrThenCrLf", "\r\r\n", {"", ""}},
        Split_Case{"CrLfCrLfBetweenLines", "a\r\n\r\nb", {"a", "", "b"}},
        Split_Case{"Mixed",
                   "one\r\ntwo\nthree\rfour\n\r\r\nfive",
                   {"one", "two", "three", "four", "", "", "five"}},
        Split_Case{"NulEndsTheText", "ab\0cd\r\nef"s, {"ab"}},
        Split_Case{"NulRightAfterABreak", "ab\r\n\0cd"s, {"ab"}},
        Split_Case{"NulFirst", "\0abc"s, {}},
        Split_Case{"HighBytesKept", "\x80\xB9\xFF\r\n\x9C\xA5", {"\x80\xB9\xFF", "\x9C\xA5"}},
        Split_Case{"OtherControlsKept",
                   "a\tb\x01\x1B"
                   "c",
                   {"a\tb\x01\x1B"
                    "c"}},
        Split_Case{"MarkupKeptLiterally", "<b>x</b>\r\n&amp;", {"<b>x</b>", "&amp;"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Lines are scanned a block at a time: every kind of break must be found at every place in a
// block and across blocks, also right at a block's end.
TEST(Split_Lines, FindsBreaksAtEveryOffsetOfLongLines) {
    for (const std::string_view break_bytes : {"\r\n", "\n", "\r"}) {
        for (std::size_t first = 0; first < 40; ++first) {
            const std::string a(first, 'a');
            const std::string b(37, '\xB9');
            const std::string bytes = a + std::string(break_bytes) + b + std::string(break_bytes);
            EXPECT_EQ(Split_Lines(bytes), (Description_Text{a, b}))
                << "first line of " << first << " bytes, break of " << break_bytes.size();
        }
    }
}

TEST(Split_Lines, AcceptsAViewWithNoStorage) {
    EXPECT_TRUE(Split_Lines(std::string(std::string_view{})).empty());
}

// A read text finds its lines only when first asked; a line added before that still follows the
// text's own lines, whatever break the file ended with.
TEST(Description_Text, LinesAddedToAReadTextFollowItsLines) {
    const std::pair<std::string, Description_Text> cases[] = {
        {"a", {"a", "b"}}, {"a\r\n", {"a", "b"}}, {"a\r", {"a", "b"}},
        {"", {"b"}},       {"\n", {"", "b"}},     {"a\0c"s, {"a", "b"}}};
    for (const auto& [bytes, lines] : cases) {
        Description_Text text = Split_Lines(bytes);
        const Description_Text copy = text;
        text.push_back("b");
        EXPECT_EQ(text, lines) << "read from " << bytes.size() << " bytes";
        EXPECT_EQ(copy.size() + 1, text.size()) << "a copy keeps its own lines";
    }
}

// Line by line: the breaks a text was read with do not count, where its lines break does.
TEST(Description_Text, EqualOnlyWithTheSameLines) {
    EXPECT_EQ(Split_Lines("a\r\nb\n"), (Description_Text{"a", "b"}));
    EXPECT_NE((Description_Text{"ab"}), (Description_Text{"a", "b"}));
    EXPECT_NE((Description_Text{"a"}), (Description_Text{"a", ""}));
    EXPECT_NE((Description_Text{"a", "b"}), (Description_Text{"a", "c"}));
    EXPECT_NE(Split_Lines("\n"), Description_Text{});
}

// A short text lives inside its string, so lines pointing into the original would not outlive it.
TEST(Description_Text, CopiesAndMovesOutliveTheOriginal) {
    Description_Text copied;
    Description_Text moved;
    {
        Description_Text original = Split_Lines("ab\r\ncd");
        copied = original;
        moved = std::move(original);
    }
    EXPECT_EQ(copied, (Description_Text{"ab", "cd"}));
    EXPECT_EQ(moved, copied);
    EXPECT_EQ(moved[1], "cd");
}

}  // namespace
}  // namespace quorvane
