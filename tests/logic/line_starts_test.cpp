// Finding line starts with the portable scan and each vector scan this processor runs: breaks and
// NULs at every place of the 16-, 32- and 64-byte blocks the vector scans compare, and texts whose
// lines outgrow the first guess.
#include "line_starts.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "line_scan.h"

namespace quorvane {
namespace {

struct Scan {
    std::string name;
    std::function<Found_Lines(std::string_view)> find;
};

std::vector<Scan> Scans_Here() {
    std::vector<Scan> scans{{"Portable", Find_Lines_Portably}};
    for (const vector_scan::Line_Scan& scan : vector_scan::Line_Scans_Here()) {
        scans.push_back({std::string(scan.name), [scan](std::string_view bytes) {
                             Found_Lines lines;
                             lines.end = scan.find(bytes, lines.starts);
                             return lines;
                         }});
    }
    return scans;
}

void PrintTo(const Scan& scan, std::ostream* out) { *out << scan.name; }

class Line_Starts_Test : public ::testing::TestWithParam<Scan> {
protected:
    static Found_Lines Find(std::string_view bytes) { return GetParam().find(bytes); }
};

// A first line of every length up to past two chunks puts the break, a CR LF split between two
// blocks or two chunks included, at every place of a chunk and right at the text's end.
TEST_P(Line_Starts_Test, FindsEachBreakWhereverItLies) {
    for (const std::string_view break_bytes : {"\r\n", "\n", "\r"}) {
        for (std::size_t first = 0; first < 140; ++first) {
            const std::string a = std::string(first, 'a') + std::string(break_bytes);
            const std::vector<std::size_t> two_lines{0, a.size()};
            const std::vector<std::size_t> one_line{0};
            const struct {
                std::string bytes;
                const std::vector<std::size_t>& starts;
            } cases[] = {
                {a + "b", two_lines}, {a + std::string(70, 'b') + "\n", two_lines}, {a, one_line}};
            for (const auto& c : cases) {
                const Found_Lines lines = Find(c.bytes);
                EXPECT_EQ(lines.starts, c.starts)
                    << first << " bytes, break of " << break_bytes.size() << ", text of "
                    << c.bytes.size();
                EXPECT_EQ(lines.end, c.bytes.size());
            }
        }
    }
}

// The text ends at its first NUL, in whichever block it lies; a break right before it starts no
// line, and nothing after it counts.
TEST_P(Line_Starts_Test, EndsAtTheFirstNul) {
    for (std::size_t before = 0; before < 140; ++before) {
        const std::string text = std::string(before, 'a');
        const std::string after = std::string("\0\n\rb\0", 5) + std::string(100, 'c') + "\n";
        const Found_Lines lines = Find(text + after);
        EXPECT_EQ(lines.end, before);
        EXPECT_EQ(lines.starts,
                  before == 0 ? std::vector<std::size_t>{} : std::vector<std::size_t>{0})
            << before;

        const Found_Lines broken = Find(text + "\r\n" + after);
        EXPECT_EQ(broken.end, before + 2);
        EXPECT_EQ(broken.starts, std::vector<std::size_t>{0}) << before;
    }
}

// Long lines first make the starts' first estimate small; a run of empty lines then outgrows it
// several times over.
TEST_P(Line_Starts_Test, GrowsPastItsEstimate) {
    const std::string long_lines = [] {
        std::string text;
        for (int line = 0; line < 2000; ++line) {
            text += std::string(300, 'x') + "\r\n";
        }
        return text;
    }();
    const std::string bytes = long_lines + std::string(300000, '\n') + "end";
    const Found_Lines lines = Find(bytes);
    ASSERT_EQ(lines.starts.size(), 2000 + 300000 + 1);
    EXPECT_EQ(lines.starts[1999], 1999 * 302);
    EXPECT_EQ(lines.starts[2000], long_lines.size());
    EXPECT_EQ(lines.starts.back(), bytes.size() - 3);
}

INSTANTIATE_TEST_SUITE_P(Scans, Line_Starts_Test, ::testing::ValuesIn(Scans_Here()),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace quorvane
