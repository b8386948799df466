// Fuzzes the description format: splitting raw file bytes into lines and converting them to UTF-16;
// every vector scan of the processor finds the lines the portable scan finds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cp1250.h"
#include "description_text.h"
#include "line_scan.h"
#include "line_starts.h"

namespace {

void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "Property broken: %s\n", property);
        std::abort();
    }
}

bool Holds_Break_Or_Nul(std::string_view line) {
    return line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool Is_Surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const quorvane::Description_Text lines = quorvane::Split_Lines(std::string(bytes));

    // Lines are the text before the first NUL with its breaks taken out, nothing dropped or added.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    std::string without_breaks;
    for (const char c : text) {
        if (c != '\r' && c != '\n') {
            without_breaks += c;
        }
    }
    std::string concatenated;
    std::string rejoined;
    for (const std::string_view line : lines) {
        Require(!Holds_Break_Or_Nul(line), "no line holds CR, LF or NUL");
        concatenated += line;
        rejoined += line;
        // Every line ends in a break, so a last empty line survives the round trip.
        rejoined += "\r\n";
    }
    Require(concatenated == without_breaks, "the lines are the text without its breaks");
    Require(quorvane::Split_Lines(rejoined) == lines, "lines joined by CR LF split the same");

    const quorvane::Found_Lines portable = quorvane::Find_Lines_Portably(bytes);
    for (const vector_scan::Line_Scan& scan : vector_scan::Line_Scans_Here()) {
        std::vector<std::size_t> starts;
        const std::size_t end = scan.find(bytes, starts);
        Require(end == portable.end && starts == portable.starts,
                "every scan finds the lines the portable one does");
    }

    const std::u16string converted = quorvane::Cp1250_To_Utf16(bytes);
    Require(converted.size() == bytes.size(), "one UTF-16 unit per byte");
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t unit = converted[i];
        Require(!Is_Surrogate(unit), "no unit is half of a surrogate pair");
        Require(data[i] >= 0x80 || unit == data[i], "ASCII stays as it is");
        Require(data[i] < 0x80 || unit >= 0x80, "no upper byte becomes ASCII");
    }
    return 0;
}
