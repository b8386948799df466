// Windows-1250 to Unicode, checked against a reference produced outside this code base.
#include "cp1250.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace quorvane {
namespace {

// 0x80 to 0xFF, generated from an independent decoder; undefined bytes keep their value.
constexpr std::array<char16_t, 128> Reference_Upper_Half = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The lower half is tested by rule rather than by table, since the reference array begins at 0x80.
// The counter is an int, so a failure prints the byte as a number.
TEST(Cp1250, AsciiMapsToItself) {
    for (int byte = 0; byte < 0x80; ++byte) {
        EXPECT_EQ(Cp1250_To_Unicode(static_cast<unsigned char>(byte)), char16_t(byte)) << byte;
    }
}

TEST(Cp1250, PolishLettersAndOddBytes) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    // Each expected letter is written out as a character, so this check stays independent of the
    // numeric reference table above.
    constexpr Case cases[] = {
        {0xB9, u'ą'},
        {0xE6, u'ć'},
        {0xEA, u'ę'},
        {0xB3, u'ł'},
        {0xF1, u'ń'},
        {0xF3, u'ó'},
        {0x9C, u'ś'},
        {0x9F, u'ź'},
        {0xBF, u'ż'},
        {0xA5, u'Ą'},
        {0xC6, u'Ć'},
        {0xCA, u'Ę'},
        {0xA3, u'Ł'},
        {0xD1, u'Ń'},
        {0xD3, u'Ó'},
        {0x8C, u'Ś'},
        {0x8F, u'Ź'},
        {0xAF, u'Ż'},
        {0x80, u'\u20AC'},
        // Undefined in the code page: kept as the C1 control of the same value.
        {0x81, u'\u0081'},
        {0x83, u'\u0083'},
        {0x88, u'\u0088'},
        {0x90, u'\u0090'},
        {0x98, u'\u0098'},
    };
    for (const Case& c : cases) {
        // The byte is widened to int because an unsigned char would be streamed as a raw
        // character, unreadable for values such as 0x81.
        EXPECT_EQ(Cp1250_To_Unicode(c.byte), c.unicode) << "byte " << int{c.byte};
    }
}

TEST(Cp1250, WholeTextMatchesTheReferenceByteForByte) {
    std::string every_byte;
    std::u16string expected;
    // The counter has to be wider than a byte: an unsigned char would wrap from 0xFF to 0 and the
    // loop would never end.
    for (int byte = 0; byte < 0x100; ++byte) {
        every_byte += static_cast<char>(byte);
        // The table starts at 0x80, so byte 0xB9 reads entry 0x39, which is 57, and expects
        // 0x0105.
        expected += byte < 0x80 ? char16_t(byte) : Reference_Upper_Half[byte - 0x80];
    }
    // Twice round, so a NUL inside the text is converted like any other byte.
    every_byte += every_byte;
    expected += expected;

    const std::u16string converted = Cp1250_To_Utf16(every_byte);
    // One byte must give exactly one UTF-16 unit, 512 in all here. A wrong size ends the test
    // before the loop can index past the shorter string.
    ASSERT_EQ(converted.size(), every_byte.size());
    for (std::size_t i = 0; i < converted.size(); ++i) {
        // The remainder names the byte value in both rounds: position 0x1B9 reports byte 0xB9,
        // printed as 185.
        EXPECT_EQ(int{converted[i]}, int{expected[i]}) << "byte " << (i % 0x100);
    }
}

// Zero length is the boundary that the 512-byte text above cannot reach.
TEST(Cp1250, EmptyTextStaysEmpty) { EXPECT_TRUE(Cp1250_To_Utf16("").empty()); }

// Bytes that take one, two and three bytes of UTF-8.
TEST(Cp1250, Utf8TakesEachLengthOfSequence) {
    EXPECT_EQ(Cp1250_To_Utf8(std::string("a\x7F", 2)), "a\x7F");
    EXPECT_EQ(Cp1250_To_Utf8(std::string("\0", 1)), std::string("\0", 1));
    EXPECT_EQ(Cp1250_To_Utf8("\xA0"), "\xC2\xA0");  // U+00A0
    EXPECT_EQ(Cp1250_To_Utf8("\xB3\xF3"
                             "d\xBC"),
              "\xC5\x82\xC3\xB3"
              "d\xC4\xBD");                             // "łódĽ"
    EXPECT_EQ(Cp1250_To_Utf8("\x96"), "\xE2\x80\x93");  // U+2013, the dash
    EXPECT_EQ(Cp1250_To_Utf8("\x80"), "\xE2\x82\xAC");  // U+20AC, the euro
}

}  // namespace
}  // namespace quorvane
