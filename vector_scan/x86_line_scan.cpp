// Finds line starts 64 bytes at a time: a byte starts a line by what it and the byte before it
// are, so each chunk gives a bit mask of its starts from two overlapping loads, and each start's
// place comes from the set bits, with no branch per line.
#include "line_scan.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vector_scan {
namespace {

constexpr std::size_t Chunk = 64;

// A chunk's starts, a bit for each of its bytes, and whether it holds a NUL (nonzero if so).
struct Chunk_Bits {
    std::uint64_t starts;
    std::uint64_t nul;
};

// Each compares the chunk at `bytes`, whose byte before is readable too: a byte starts a line
// after an LF, and after a CR unless it is the LF of CR LF.
struct Sse2 {
    static Chunk_Bits Of(const char* bytes) {
        std::uint64_t starts = 0;
        __m128i least = _mm_set1_epi8(-1);
        for (std::size_t at = 0; at < Chunk; at += 16) {
            const __m128i before =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at - 1));
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
            const __m128i after_lf = _mm_cmpeq_epi8(before, _mm_set1_epi8('\n'));
            const __m128i after_cr = _mm_cmpeq_epi8(before, _mm_set1_epi8('\r'));
            const __m128i lf = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
            const __m128i start = _mm_or_si128(after_lf, _mm_andnot_si128(lf, after_cr));
            starts |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(start))} << at;
            least = _mm_min_epu8(least, block);
        }
        const auto nul = _mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128()));
        return {starts, static_cast<std::uint64_t>(nul)};
    }
};

struct Avx2 {
    [[gnu::target("avx2")]] static Chunk_Bits Of(const char* bytes) {
        const __m256i low = Load(bytes);
        const __m256i high = Load(bytes + 32);
        const __m256i least = _mm256_min_epu8(low, high);
        const auto nul = _mm256_movemask_epi8(_mm256_cmpeq_epi8(least, _mm256_setzero_si256()));
        return {Starts(Load(bytes - 1), low) | Starts(Load(bytes + 31), high) << 32,
                static_cast<std::uint32_t>(nul)};
    }
    [[gnu::target("avx2")]] static __m256i Load(const char* bytes) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    }
    [[gnu::target("avx2")]] static std::uint64_t Starts(__m256i before, __m256i block) {
        const __m256i after_lf = _mm256_cmpeq_epi8(before, _mm256_set1_epi8('\n'));
        const __m256i after_cr = _mm256_cmpeq_epi8(before, _mm256_set1_epi8('\r'));
        const __m256i lf = _mm256_cmpeq_epi8(block, _mm256_set1_epi8('\n'));
        const __m256i start = _mm256_or_si256(after_lf, _mm256_andnot_si256(lf, after_cr));
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(start));
    }
};

// Room for a chunk's starts, had every byte of it one, kept free after the found ones: a chunk's
// first two are stored whether they exist or not.
constexpr std::size_t Room = Chunk;

// Grows the starts to what the text so far suggests for the whole, a little over, so that a
// text of even lines is grown about once; at first, to a guess that suits a small text.
void Make_Room(std::vector<std::size_t>& starts, std::size_t found, std::size_t scanned,
               std::size_t size) {
    const std::size_t first_guess = std::min<std::size_t>(size, 1024);
    const auto expected = scanned == 0 ? first_guess
                                       : static_cast<std::size_t>(static_cast<double>(found) /
                                                                  static_cast<double>(scanned) *
                                                                  static_cast<double>(size));
    starts.resize(std::max({starts.size() * 2, expected + expected / 8, found}) + Room);
}

// The place of the lowest set bit. Without one, any place: the slot it goes to holds no start.
[[gnu::always_inline]] inline std::size_t Lowest(std::uint64_t bits) {
    return static_cast<std::size_t>(std::countr_zero(bits | std::uint64_t{1} << 63));
}

// Stores where each set bit's byte lies, and says how many there were. Lines are most often
// longer than a chunk, so two are stored unlooked-at and only more take a loop. Inlined, like
// everything a scan calls per chunk, into the scan and so compiled for its instructions.
[[gnu::always_inline]] inline std::size_t Store(std::uint64_t bits, std::size_t base,
                                                std::size_t* out) {
    const int count = std::popcount(bits);
    out[0] = base + Lowest(bits);
    bits &= bits - 1;
    out[1] = base + Lowest(bits);
    bits &= bits - 1;
    for (int stored = 2; stored < count; ++stored) {
        out[stored] = base + Lowest(bits);
        bits &= bits - 1;
    }
    return static_cast<std::size_t>(count);
}

// The starts of the chunk at `at` that lie before `end`, where the text may end early at a NUL:
// compared from a copy, padded with NULs and led by the byte before it, or by an LF for the
// text's first chunk, since the text starts with a line.
template <typename Compare>
[[gnu::always_inline]] inline std::uint64_t Edge_Starts(std::string_view bytes, std::size_t at,
                                                        std::size_t& end) {
    const std::size_t to = std::min(end, at + Chunk);
    const void* const nul = std::memchr(bytes.data() + at, '\0', to - at);
    if (nul != nullptr) {
        end = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
        if (end == at) {
            return 0;
        }
    }
    const std::size_t length = std::min(end, to) - at;
    char copy[1 + Chunk] = {};
    copy[0] = at == 0 ? '\n' : bytes[at - 1];
    std::memcpy(copy + 1, bytes.data() + at, length);
    return Compare::Of(copy + 1).starts & ~std::uint64_t{0} >> (Chunk - length);
}

// The text's first chunk, its last if short, and one holding a NUL go the slower way, outside
// the loop over the others, which so calls nothing and keeps its constants in registers. Only
// locals change in that loop: the starts are stored through a pointer that the compiler must
// take to alias any size_t.
template <typename Compare>
[[gnu::always_inline]] inline std::size_t Scan(std::string_view bytes,
                                               std::vector<std::size_t>& starts) {
    starts.clear();
    std::size_t found = 0;
    std::size_t end = bytes.size();
    std::size_t at = 0;
    while (at < end) {
        if (starts.size() - found < Room) {
            Make_Room(starts, found, at, bytes.size());
        }
        std::size_t* out = starts.data() + found;
        const std::size_t* const last_room = starts.data() + starts.size() - Room;
        for (; at != 0 && at + Chunk <= end && out <= last_room; at += Chunk) {
            const Chunk_Bits bits = Compare::Of(bytes.data() + at);
            if (bits.nul != 0) {
                break;
            }
            out += Store(bits.starts, at, out);
        }
        if (at < end && out <= last_room) {
            out += Store(Edge_Starts<Compare>(bytes, at, end), at, out);
            at += Chunk;
        }
        found = static_cast<std::size_t>(out - starts.data());
    }
    starts.resize(found);
    return end;
}

std::size_t Scan_Sse2(std::string_view bytes, std::vector<std::size_t>& starts) {
    return Scan<Sse2>(bytes, starts);
}

[[gnu::target("avx2,bmi,popcnt")]] std::size_t Scan_Avx2(std::string_view bytes,
                                                         std::vector<std::size_t>& starts) {
    return Scan<Avx2>(bytes, starts);
}

}  // namespace

std::vector<Line_Scan> Line_Scans_Here() {
    std::vector<Line_Scan> scans;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("popcnt")) {
        scans.push_back({"Avx2", Scan_Avx2});
    }
    scans.push_back({"Sse2", Scan_Sse2});
    return scans;
}

}  // namespace vector_scan
