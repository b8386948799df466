// The prose is drawn from a fixed word list with a fixed seed, so every run reads the same bytes.
#include "text_samples.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace bench {
namespace {

// Windows-1250 bytes; a hex escape is closed early where the next letter would extend it.
constexpr std::array<std::string_view, 48> words = {
    "gra",
    "program",
    "dysk",
    "przygoda",
    "poziom",
    "gracz",
    "komputer",
    "ekran",
    "klawisz",
    "mysz",
    "plansza",
    "potw\xF3r",
    "skarb",
    "zamek",
    "\x9Cwiat",
    "g\xB3\xF3wny",
    "bohater",
    "zadanie",
    "\xBFycie",
    "mo\xBFna",
    "nale\xBFy",
    "si\xEA",
    "jest",
    "oraz",
    "kt\xF3ry",
    "gdy",
    "pi\xEAkny",
    "trudny",
    "\xB3"
    "atwy",
    "nowy",
    "ka\xBF"
    "dy",
    "wszystkie",
    "mi\xEA"
    "dzy",
    "przez",
    "dzi\xEAki",
    "r\xF3wnie\xBF",
    "dalej",
    "wybierz",
    "uruchom",
    "\x9C"
    "cie\xBFka",
    "pu\xB3"
    "apka",
    "moc",
    "czas",
    "punkty",
    "\xA3\xF3"
    "d\x9F",
    "\x8Cl\xB9sk",
    "w",
    "i",
};

class Prose {
public:
    // Appends words and spaces until the text holds exactly this many more bytes.
    void Append(std::string& text, std::size_t bytes) {
        const std::size_t end = text.size() + bytes;
        while (text.size() < end) {
            if (pending_.empty()) {
                pending_ = Next_Word();
            }
            const std::size_t take = std::min(pending_.size(), end - text.size());
            text.append(pending_.substr(0, take));
            pending_.remove_prefix(take);
        }
    }

private:
    std::string_view Next_Word() {
        if (space_next_) {
            space_next_ = false;
            return " ";
        }
        space_next_ = true;
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return words[(state_ >> 33) % words.size()];
    }

    std::uint64_t state_ = 1;
    bool space_next_ = false;
    std::string_view pending_;
};

}  // namespace

std::string Description_Of_Lines(std::size_t line_count, std::size_t line_length) {
    std::string text;
    text.reserve(line_count * (line_length + 2));
    Prose prose;
    for (std::size_t line = 0; line < line_count; ++line) {
        prose.Append(text, line_length);
        text += "\r\n";
    }
    return text;
}

std::string Description_Of_Size(std::size_t bytes) {
    return Description_Of_Lines(bytes / (Line_Length + 2));
}

std::string Single_Line_Of_Size(std::size_t bytes) {
    std::string text;
    text.reserve(bytes);
    Prose().Append(text, bytes);
    return text;
}

}  // namespace bench
