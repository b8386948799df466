// The description file format: line breaks and the NUL terminator, nothing more.
#include "description_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace quorvane {
namespace {

// Sixteen bytes compared at once, through the compiler's portable vector types: a line is
// short, so a library search call per line would cost more than scanning the line itself.
using Block = unsigned char __attribute__((vector_size(16)));

// The first byte of the eight whose bits are set, in memory order.
std::size_t First_Hit(std::uint64_t bits) {
    const int zeros = std::endian::native == std::endian::little ? std::countr_zero(bits)
                                                                 : std::countl_zero(bits);
    return static_cast<std::size_t>(zeros) / 8;
}

// Where the next CR or LF lies at or after from, or the size when there is none.
std::size_t Next_Break(std::string_view bytes, std::size_t from) {
    std::size_t at = from;
    for (; at + sizeof(Block) <= bytes.size(); at += sizeof(Block)) {
        Block block;
        std::memcpy(&block, bytes.data() + at, sizeof block);
        const auto hits = (block == '\r') | (block == '\n');
        std::uint64_t halves[2];
        std::memcpy(halves, &hits, sizeof halves);
        if (halves[0] != 0) {
            return at + First_Hit(halves[0]);
        }
        if (halves[1] != 0) {
            return at + 8 + First_Hit(halves[1]);
        }
    }
    for (; at < bytes.size(); ++at) {
        if (bytes[at] == '\r' || bytes[at] == '\n') {
            return at;
        }
    }
    return bytes.size();
}

}  // namespace

Description_Text::Description_Text(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) {
        push_back(line);
    }
}

// A line runs to where the next one starts, less the break between them. Lines hold no CR or
// LF, so the break is whatever of CR LF ends that span, and a line added after one read from a
// file follows it without a break of its own.
std::string_view Description_Text::operator[](std::size_t index) const {
    const std::vector<std::size_t>& starts = Line_Starts();
    const std::size_t start = starts[index];
    std::size_t end = index + 1 < starts.size() ? starts[index + 1] : bytes_.size();
    if (end > start && bytes_[end - 1] == '\n') {
        --end;
    }
    if (end > start && bytes_[end - 1] == '\r') {
        --end;
    }
    return std::string_view(bytes_).substr(start, end - start);
}

bool Description_Text::Has_Line_Longer_Than(std::size_t length) const {
    if (bytes_.size() <= length) {
        return false;
    }
    for (std::size_t index = 0; index < size(); ++index) {
        if ((*this)[index].size() > length) {
            return true;
        }
    }
    return false;
}

void Description_Text::push_back(std::string_view line) {
    Line_Starts();
    line_starts_.push_back(bytes_.size());
    bytes_.append(line);
}

void Description_Text::clear() {
    bytes_.clear();
    line_starts_.clear();
    indexed_ = true;
}

bool operator==(const Description_Text& left, const Description_Text& right) {
    return std::ranges::equal(left, right);
}

const std::vector<std::size_t>& Description_Text::Line_Starts() const {
    if (indexed_) {
        return line_starts_;
    }
    const std::string_view view = bytes_;
    std::size_t start = 0;
    while (start < view.size()) {
        line_starts_.push_back(start);
        const std::size_t end = Next_Break(view, start);
        if (end == view.size()) {
            break;
        }
        const bool crlf = view[end] == '\r' && end + 1 < view.size() && view[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
    indexed_ = true;
    return line_starts_;
}

Description_Text Split_Lines(std::string bytes) {
    bytes.resize(std::min(bytes.find('\0'), bytes.size()));
    Description_Text text;
    text.bytes_ = std::move(bytes);
    text.indexed_ = false;
    return text;
}

}  // namespace quorvane
