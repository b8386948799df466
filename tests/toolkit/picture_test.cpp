// Decoding device-independent bitmaps: pixel order, palettes, both run-length codings, and the
// one error every malformed bitmap gives.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "allocation_watch.h"
#include "dib_builder.h"
#include "error.h"
#include "fake_backend.h"
#include "picture.h"

namespace {

using dib::black;
using dib::blue;
using dib::green;
using dib::red;
using dib::white;

struct Decoded_Case {
    std::string name;
    dib::Dib bitmap;
    int width;
    int height;
    std::vector<std::uint32_t> pixels;  // top row first
};

// Hex strings, so that a failure shows colours one can read.
std::vector<std::string> Hex(const std::uint32_t* first, std::size_t count) {
    std::vector<std::string> colours;
    for (std::size_t i = 0; i < count; ++i) {
        char text[11];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(first[i]));
        colours.emplace_back(text);
    }
    return colours;
}

void Expect_Decodes(const std::vector<Decoded_Case>& cases) {
    for (const Decoded_Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = c.bitmap.Bytes();
        const toolkit::Picture picture = toolkit::Picture::From_Dib(bytes);
        // A failed ASSERT leaves this function, so a wrong size ends the whole table. That keeps
        // the pixels from being compared under a size the case did not expect.
        ASSERT_EQ(picture.Width(), c.width);
        ASSERT_EQ(picture.Height(), c.height);
        const auto count = static_cast<std::size_t>(picture.Width()) * picture.Height();
        EXPECT_EQ(Hex(picture.Pixels(), count), Hex(c.pixels.data(), c.pixels.size()));
    }
}

dib::Dib Paletted(std::uint16_t bits, std::vector<std::uint32_t> palette, std::int32_t width,
                  std::int32_t height, std::vector<std::uint8_t> pixels) {
    dib::Dib d;
    d.bits = bits;
    d.width = width;
    d.height = height;
    // The size is read before the next line moves the palette away. A count of 0 would mean
    // something else in a DIB header: the full palette for the depth.
    d.colours_used = static_cast<std::uint32_t>(palette.size());
    d.palette = std::move(palette);
    d.pixels = std::move(pixels);
    return d;
}

dib::Dib Run_Length(std::uint32_t compression, std::int32_t width, std::int32_t height,
                    std::vector<std::uint8_t> stream) {
    // In the streams below 0 is black, 1 red, 2 green and 3 blue. Any coding but Rle8 gets 4 bits
    // here, Plain included, which the test of huge sizes passes in and then turns into 24 bits.
    dib::Dib d = Paletted(compression == dib::Rle8 ? 8 : 4, {black, red, green, blue}, width,
                          height, std::move(stream));
    d.compression = compression;
    return d;
}

TEST(Picture_From_Dib, DecodesUncompressedDepthsInTopRowFirstOrder) {
    dib::Dib top_down_24;
    top_down_24.width = 2;
    // A negative height means that the first stored row is the top one.
    top_down_24.height = -2;
    // Stored bytes are blue, green, red; each row pads to four bytes.
    top_down_24.pixels = {0xFF, 0, 0,    0,    0xFF, 0,    0, 0,  //
                          0,    0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    // The same bytes with a positive height swap the rows: the first stored row, blue and green,
    // ends up at the bottom.
    dib::Dib bottom_up_24 = top_down_24;
    bottom_up_24.height = 2;

    dib::Dib alpha_32;
    alpha_32.bits = 32;
    alpha_32.width = 2;
    // The fourth bytes differ, 0x00 and 0x7F, so a decoder that let them affect the colour would
    // show it here.
    alpha_32.pixels = {0, 0, 0xFF, 0x00, 0xFF, 0, 0, 0x7F};

    // The two listed colours stand between the header and the pixels and take no part in drawing.
    // A decoder that did not step over them would take palette bytes for the pixel.
    dib::Dib optimised_24 = Paletted(24, {green, blue}, 1, 1, {0, 0, 0xFF, 0});

    // The 12-byte header has no field for the number of colours and its palette entries take three
    // bytes, not four. The palette therefore holds the full two colours that one bit allows, and
    // the bits 0, 1, 0 give red, blue, red.
    dib::Dib core_1 = Paletted(1, {red, blue}, 3, 1, {0b0100'0000, 0, 0, 0});
    core_1.header_size = 12;

    dib::Dib v5_8 = Paletted(8, {red, green}, 2, 1, {1, 0, 0, 0});
    v5_8.header_size = 124;

    // In the 3 by 2 case the bytes 2, 1, 0 and a pad byte are the bottom row and 0, 0, 1 the top
    // one, so the expected list starts red, red, green.
    Expect_Decodes({
        {"24-bit bottom-up", bottom_up_24, 2, 2, {red, white, blue, green}},
        {"24-bit top-down", top_down_24, 2, 2, {blue, green, red, white}},
        {"32-bit ignores the fourth byte", alpha_32, 2, 1, {red, blue}},
        {"24-bit pixels follow the colours a deep bitmap may still list",
         optimised_24,
         1,
         1,
         {red}},
        {"8-bit with a palette shorter than 256",
         Paletted(8, {red, green, blue}, 3, 2, {2, 1, 0, 0, 0, 0, 1, 0}),
         3,
         2,
         {red, red, green, blue, green, red}},
        {"8-bit index past a short palette is black",
         Paletted(8, {red, green}, 1, 1, {5, 0, 0, 0}),
         1,
         1,
         {black}},
        {"8-bit after a 124-byte header", v5_8, 2, 1, {green, red}},
        {"4-bit takes the high nibble first",
         Paletted(4, {black, red, green, blue}, 3, 1, {0x12, 0x30, 0, 0}),
         3,
         1,
         {red, green, blue}},
        {"1-bit across a byte boundary",
         Paletted(1, {black, white}, 10, 1, {0b1011'0000, 0b0100'0000, 0, 0}),
         10,
         1,
         {white, black, white, white, black, black, black, black, black, white}},
        {"1-bit after the old 12-byte header", core_1, 3, 1, {red, blue, red}},
    });
}

TEST(Picture_From_Dib, DecodesRunLengthCommands) {
    // Run-length rows are drawn from the bottom up, and pixels a stream skips are expected black.
    // In the clipped case a run of four reds meets a width of two: two are kept and two dropped,
    // and the end of line then leads to the upper row, where one green is drawn.
    Expect_Decodes({
        {"RLE8 run, delta, end of line, padded absolute run, end of bitmap",
         Run_Length(dib::Rle8, 4, 3,
                    {
                        3, 1,              // bottom row: three red
                        0, 2, 0, 1,        // delta: same column, one row up
                        1, 2,              // one green at x 3
                        0, 0,              // end of line
                        0, 3, 1, 2, 3, 0,  // absolute: red, green, blue, then a pad byte
                        0, 1,              // end of bitmap
                        9, 9,              // never read
                    }),
         4,
         3,
         {red, green, blue, black,  //
          black, black, black, green, red, red, red, black}},
        {"RLE8 run past the right edge is clipped, not wrapped",
         Run_Length(dib::Rle8, 2, 2, {4, 1, 0, 0, 1, 2, 0, 1}),
         2,
         2,
         {green, black, red, red}},
        {"RLE4 runs alternate nibbles; absolute runs pad to a word",
         Run_Length(dib::Rle4, 5, 2,
                    {
                        5, 0x12,                    // bottom row: 1 2 1 2 1
                        0, 0,                       // end of line
                        0, 5, 0x31, 0x23, 0x10, 0,  // absolute: 3 1 2 3 1, then a pad byte
                        0, 1,                       // end of bitmap
                    }),
         5,
         2,
         {blue, red, green, blue, red,  //
          red, green, red, green, red}},
    });
}

TEST(Picture_From_Dib, RejectsEveryMalformedBitmapWithOneMessage) {
    // Starts from a valid bitmap, so the refusal comes from what the case changes.
    const auto with = [](std::function<void(dib::Dib&)> change) {
        dib::Dib d = dib::Blank(2, 2);
        change(d);
        return d.Bytes();
    };
    // Cuts from the end. The palette case passes no pixels, so there the cut falls inside the
    // palette.
    const auto truncated = [](dib::Dib d, std::size_t drop) {
        std::vector<std::uint8_t> bytes = d.Bytes();
        bytes.resize(bytes.size() - drop);
        return bytes;
    };
    const auto first_bytes = [](dib::Dib d, std::size_t keep) {
        std::vector<std::uint8_t> bytes = d.Bytes();
        bytes.resize(keep);
        return bytes;
    };
    // The size is 4 by 2 throughout. The stream without an end mark fills both rows and is still
    // refused, since the command 0, 1 is required.
    const auto rle8 = [](std::vector<std::uint8_t> stream) {
        return Run_Length(dib::Rle8, 4, 2, std::move(stream)).Bytes();
    };
    // The PNG signature stands where a DIB has its header size, and it matches no known size.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0,
                                           13,   'I', 'H', 'D', 'R',  0,    0,    0,    2, 0, 0,
                                           0,    2,   8,   2,   0,    0,    0,    0,    0, 0};

    const struct {
        std::string name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no bytes", {}},
        {"header cut after 20 bytes", first_bytes(dib::Blank(2, 2), 20)},
        {"header size 0", with([](dib::Dib& d) { d.header_size = 0; })},
        {"header size 13", with([](dib::Dib& d) { d.header_size = 13; })},
        {"header size 41", with([](dib::Dib& d) { d.header_size = 41; })},
        {"a PNG file", png},
        {"width 0", with([](dib::Dib& d) { d.width = 0; })},
        {"negative width", with([](dib::Dib& d) { d.width = -2; })},
        {"height 0", with([](dib::Dib& d) { d.height = 0; })},
        {"planes 0", with([](dib::Dib& d) { d.planes = 0; })},
        {"planes 2", with([](dib::Dib& d) { d.planes = 2; })},
        {"planes 2 in the old 12-byte header", with([](dib::Dib& d) {
             d.header_size = 12;
             // The planes field stands at byte 8 in the 12-byte header and at byte 12 in the
             // longer ones, so each layout needs its own case.
             d.planes = 2;
         })},
        {"0 bits per pixel", with([](dib::Dib& d) { d.bits = 0; })},
        {"16 bits per pixel", with([](dib::Dib& d) { d.bits = 16; })},
        {"RLE8 with 4 bits per pixel", with([](dib::Dib& d) {
             d.bits = 4;
             d.compression = dib::Rle8;
         })},
        {"RLE4 with 8 bits per pixel", with([](dib::Dib& d) {
             d.bits = 8;
             d.compression = dib::Rle4;
         })},
        {"RLE8 with 24 bits per pixel", with([](dib::Dib& d) { d.compression = dib::Rle8; })},
        {"bit fields", with([](dib::Dib& d) {
             d.bits = 32;
             d.compression = dib::Bitfields;
         })},
        {"run-length coding top-down",
         [] {
             // The stream is complete for its one pixel, which leaves only the negative height to
             // refuse.
             dib::Dib d = Run_Length(dib::Rle8, 1, -1, {1, 1, 0, 1});
             return d.Bytes();
         }()},
        {"24-bit pixels one byte short", truncated(dib::Blank(2, 2), 1)},
        {"palette cut short", truncated(Paletted(8, {red, green}, 1, 1, {}), 1)},
        {"RLE8 without end of bitmap", rle8({4, 1, 0, 0, 4, 2})},
        {"RLE8 cut inside an absolute run", rle8({0, 4, 1, 2})},
        {"RLE8 cut inside a delta", rle8({0, 2, 1})},
        {"RLE8 cut after a command's first byte", rle8({4})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            toolkit::Picture::From_Dib(c.bytes);
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run. An
            // exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "decoded without an error";
        } catch (const toolkit::Error& error) {
            EXPECT_STREQ(error.what(), "Bitmap image is not valid");
        }
    }
}

TEST(Picture_From_Dib, RejectsHugeSizesBeforeTakingMemory) {
    const auto sized = [](std::uint32_t compression, std::int32_t width, std::int32_t height) {
        dib::Dib d = Run_Length(compression, width, height, {0, 1});
        // Run_Length has set 4 bits and a palette of four; a plain bitmap is turned into 24 bits
        // without a palette, so that its size is all there is to refuse.
        if (compression == dib::Plain) {
            d.bits = 24;
            d.palette.clear();
            d.colours_used = 0;
        }
        return d;
    };
    dib::Dib core = sized(dib::Plain, 0xFFFF, 0xFFFF);
    core.header_size = 12;

    // 65536 times 65536 is 2 to the power 32, which is 0 in 32 bits, and INT_MIN has no positive
    // counterpart in int, so neither step can be done in that width. A run-length bitmap cannot be
    // sized from its data: 30000 square is 900 million pixels, asked for here with a stream of two
    // bytes.
    const struct {
        std::string name;
        dib::Dib bitmap;
    } cases[] = {
        {"65536 square, whose pixel count wraps to 0 in 32 bits", sized(dib::Plain, 65536, 65536)},
        {"largest width and height", sized(dib::Plain, INT_MAX, INT_MAX)},
        {"largest top-down height", sized(dib::Plain, 1, INT_MIN)},
        {"RLE8 30000 square with a short stream", sized(dib::Rle8, 30000, 30000)},
        {"RLE4 30000 square with a short stream", sized(dib::Rle4, 30000, 30000)},
        {"old header at its largest", core},
    };
    constexpr std::size_t limit = std::size_t{256} << 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = c.bitmap.Bytes();
        // The input is built before the watch restarts, so that only what From_Dib requests counts
        // against the limit.
        allocation_watch::Restart();
        EXPECT_THROW(toolkit::Picture::From_Dib(bytes), toolkit::Error);
        EXPECT_LT(allocation_watch::Largest_Request(), limit);
    }
}

TEST(Picture_From_Resource, LoadsByNameAndNamesWhatIsMissingOrBroken) {
    // The fake's state is shared with other tests, so it is reset here and again at the end.
    fake::Reset();
    fake::State().bitmap_resources["BMP_TWO"] = dib::Packed_File(dib::Blank(2, 1).Bytes());
    std::vector<std::uint8_t> damaged = dib::Packed_File(dib::Blank(2, 1).Bytes());
    // XOR with a value other than zero changes the byte whatever it held, so the stream is sure to
    // be damaged.
    damaged[damaged.size() / 2] ^= 0x5A;
    // The entries fail at different stages: not packed at all, packed but damaged, unpacked to
    // something that is no .bmp, and a DIB that ends after its header size. All must give the same
    // message, whichever stage refuses them.
    const std::map<std::string, std::vector<std::uint8_t>> broken = {
        {"a broken DIB", dib::Packed_File({40, 0, 0, 0})},
        {"a damaged stream", damaged},
        {"a DIB not packed", dib::Blank(2, 1).Bytes()},
        {"a packed file that is no .bmp", dib::Packed(std::vector<std::uint8_t>(60, 'X'))},
    };

    const toolkit::Picture found = toolkit::Picture::From_Resource("BMP_TWO");
    EXPECT_EQ(found.Width(), 2);
    EXPECT_EQ(found.Height(), 1);

    try {
        toolkit::Picture::From_Resource("BMP_NOPE");
        ADD_FAILURE() << "a missing resource loaded";
    } catch (const toolkit::Error& error) {
        EXPECT_STREQ(error.what(), "Resource BMP_NOPE not found");
    }
    for (const auto& [what, bytes] : broken) {
        fake::State().bitmap_resources["BMP_BROKEN"] = bytes;
        try {
            toolkit::Picture::From_Resource("BMP_BROKEN");
            ADD_FAILURE() << what << " loaded";
        } catch (const toolkit::Error& error) {
            EXPECT_STREQ(error.what(), "Bitmap image is not valid") << what;
        }
    }
    fake::Reset();
}

}  // namespace
