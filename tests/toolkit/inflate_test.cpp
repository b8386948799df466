// Unpacking zlib streams: each kind of deflate block, and every malformed stream refused rather
// than read past its end or unpacked past the limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "inflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The byte i of 600 that the dynamic block below packs, as Python's zlib packed it.
std::uint8_t Sample(int i) { return static_cast<std::uint8_t>('a' + (i * i * 7 + i / 3) % 17); }

// The malformed cases below change this stream by index: 0 and 1 are the header, 5 belongs to the
// complement of the stored length, and the last byte ends the checksum. A new stream here needs
// those indices checked again.
const Bytes stored = {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 0x5A,
                      0x6F, 0x6C, 0x77, 0x21, 0x05, 0xD6, 0x01, 0xCE};  // "Zolw!"
const Bytes fixed = {0x78, 0xDA, 0x4B, 0x4C, 0x4A, 0x4E, 0x44, 0x42, 0x0A, 0x19, 0xA9,
                     0x39, 0x39, 0xF9, 0xC8, 0x24, 0x00, 0xD1, 0xC0, 0x0C, 0x5B};
// Must unpack to Sample(0) to Sample(599); a change to Sample needs this stream packed anew.
const Bytes dynamic = {0x78, 0xDA, 0xED, 0xCB, 0xB9, 0x11, 0x00, 0x31, 0x08, 0x03, 0xC0, 0x5A,
                       0xC5, 0x60, 0xE4, 0x47, 0x98, 0xA1, 0xFF, 0xE4, 0x4A, 0xB8, 0x06, 0xBC,
                       0xF9, 0x62, 0xEA, 0x8A, 0x1D, 0x6B, 0x13, 0xBB, 0xBA, 0x33, 0x2E, 0x0C,
                       0x39, 0x54, 0x95, 0x2C, 0x8F, 0x61, 0x32, 0xCE, 0xB0, 0xD3, 0xEE, 0x48,
                       0x5F, 0x3A, 0xC4, 0x2B, 0xAF, 0xFC, 0x95, 0x0F, 0x22, 0xA3, 0xF5, 0x5A};

std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(Inflate, UnpacksStoredFixedAndDynamicBlocks) {
    // An empty result stands in for a refusal, so a failure prints as a text mismatch.
    EXPECT_EQ(Text(toolkit::Inflate(stored, 100).value_or(Bytes{})), "Zolw!");
    EXPECT_EQ(Text(toolkit::Inflate(fixed, 100).value_or(Bytes{})),
              "abcabcabcabcabc hello hello hello");
    Bytes samples;
    for (int i = 0; i < 600; ++i) {
        samples.push_back(Sample(i));
    }
    // The limit is exactly the unpacked size, which must still be accepted; the malformed cases
    // try 599 and expect a refusal.
    EXPECT_EQ(toolkit::Inflate(dynamic, 600), samples);
}

TEST(Inflate, RefusesEveryMalformedStream) {
    // Takes the stream by value, so the shared constants stay whole for the other cases.
    const auto with = [](Bytes bytes, std::size_t at, std::uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    Bytes truncated = dynamic;
    // Five bytes are the four of the checksum and one more, so the cut reaches into the block
    // itself.
    truncated.resize(truncated.size() - 5);
    Bytes trailing = stored;
    trailing.push_back(0);
    // The header check wants the first two bytes, read as a big-endian number, to be a multiple of
    // 31: 0x7801 is 30721, or 31 * 991, and 0x7802 leaves 1. The dictionary case passes that
    // check, as 0x78BB is 31 * 997. The truncated stream gets a limit of 1000, above its full 600
    // bytes, so the limit cannot be what refuses it.
    const struct {
        const char* name;
        Bytes stream;
        std::size_t limit;
    } cases[] = {
        {"empty", {}, 100},
        {"header check fails", with(stored, 1, 0x02), 100},
        {"not deflate", with(stored, 0, 0x79), 100},
        {"preset dictionary", {0x78, 0xBB, 0x00, 0x00, 0x00, 0x01}, 100},
        {"truncated inside a block", truncated, 1000},
        {"checksum differs", with(stored, stored.size() - 1, 0xCF), 100},
        {"bytes after the checksum", trailing, 100},
        {"stored length and its complement disagree", with(stored, 5, 0xFB), 100},
        {"reserved block type", {0x78, 0x01, 0x07, 0x00, 0x00, 0x00, 0x01}, 100},
        // A fixed block whose first code copies from before the start.
        {"distance past the start", {0x78, 0x01, 0x03, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01}, 100},
        {"more than the limit", dynamic, 599},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toolkit::Inflate(c.stream, c.limit), std::nullopt) << c.name;
    }
}

// The start alone: what a picture's header is read from, before its pixels are wanted.
TEST(Inflate_Start, GivesTheStartOfWhatTheStreamHoldsOrNothingWhenThatIsBroken) {
    Bytes samples;
    for (int i = 0; i < 600; ++i) {
        samples.push_back(Sample(i));
    }
    // Here the count cuts the output short and is no failure, whereas Inflate refuses a stream
    // that holds more than its limit.
    EXPECT_EQ(toolkit::Inflate_Start(dynamic, 138), Bytes(samples.begin(), samples.begin() + 138));
    EXPECT_EQ(Text(toolkit::Inflate_Start(stored, 100).value_or(Bytes{})), "Zolw!")
        << "a stream that holds fewer gives all it holds";
    Bytes cut = dynamic;
    // Eight bytes cannot yield the 138 asked for, and the answer is nothing, not the part that was
    // unpacked.
    cut.resize(8);
    EXPECT_EQ(toolkit::Inflate_Start(cut, 138), std::nullopt) << "cut before the start is out";
    EXPECT_EQ(toolkit::Inflate_Start(Bytes{0x78, 0x01, 0x07, 0x00}, 10), std::nullopt)
        << "a reserved block type";
}

}  // namespace
