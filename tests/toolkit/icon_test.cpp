// Icon files: each bitmap image with its mask in the right place, whatever the header's size and
// however many colours it lists, and damaged or foreign images left out.
#include "icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dib_builder.h"

namespace {

using dib::green;
using dib::red;

// An .ico file of the given images, each entry's bytes as given.
std::vector<std::uint8_t> Icon_File(const std::vector<std::vector<std::uint8_t>>& images) {
    std::vector<std::uint8_t> file = {0, 0, 1, 0, static_cast<std::uint8_t>(images.size()), 0};
    std::size_t at = 6 + 16 * images.size();
    for (const auto& image : images) {
        const std::uint32_t size = static_cast<std::uint32_t>(image.size());
        const std::uint32_t offset = static_cast<std::uint32_t>(at);
        file.insert(file.end(), {2, 2, 0, 0, 1, 0, 4, 0});
        for (const std::uint32_t value : {size, offset}) {
            for (int i = 0; i < 4; ++i) {
                file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
            }
        }
        at += image.size();
    }
    for (const auto& image : images) {
        file.insert(file.end(), image.begin(), image.end());
    }
    return file;
}

// A 2x2 four-bit image, red and green in a chequer, whose mask clears the top-left pixel.
std::vector<std::uint8_t> Chequer(std::uint32_t header_size, std::uint32_t colours_used) {
    dib::Dib image;
    image.header_size = header_size;
    image.width = 2;
    image.height = 4;  // colours and mask
    image.bits = 4;
    image.colours_used = colours_used;
    image.palette = {red, green};
    image.palette.resize(colours_used == 0 ? 16 : colours_used, 0);
    image.pixels = {
        0x01, 0, 0, 0,  // the bottom row: red, green
        0x10, 0, 0, 0,  // the top row: green, red
        0x00, 0, 0, 0,  // the mask, bottom row first
        0x80, 0, 0, 0,
    };
    return image.Bytes();
}

const std::vector<std::uint32_t> masked_chequer = {0, red, red, green};

TEST(Icon, TheMaskIsFoundAfterTheHeaderAndTheColoursItLists) {
    const struct {
        const char* name;
        std::uint32_t header_size;
        std::uint32_t colours_used;
    } cases[] = {
        {"the usual header and a full palette", 40, 0},
        {"a larger header", 108, 0},
        {"fewer colours than the depth allows", 40, 2},
    };
    for (const auto& c : cases) {
        const std::vector<toolkit::Icon_Image> images =
            toolkit::Decode_Icon(Icon_File({Chequer(c.header_size, c.colours_used)}));
        ASSERT_EQ(images.size(), 1u) << c.name;
        EXPECT_EQ(images[0].width, 2) << c.name;
        EXPECT_EQ(images[0].height, 2) << c.name;
        EXPECT_EQ(images[0].pixels, masked_chequer) << c.name;
    }
}

TEST(Icon, DamagedAndForeignImagesAreLeftOutAndTheRestServe) {
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    std::vector<std::uint8_t> cut = Chequer(40, 0);
    cut.resize(30);  // inside the header
    const std::vector<toolkit::Icon_Image> images =
        toolkit::Decode_Icon(Icon_File({png, cut, Chequer(40, 0)}));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].pixels, masked_chequer);

    std::vector<std::uint8_t> past_the_end = Icon_File({Chequer(40, 0)});
    past_the_end[6 + 12] = 0xF0;  // the image's offset lies beyond the file
    EXPECT_TRUE(toolkit::Decode_Icon(past_the_end).empty());
    EXPECT_TRUE(toolkit::Decode_Icon(std::vector<std::uint8_t>{0, 0, 1}).empty());
}

TEST(Icon, TheShippedIconsDecodeAtEachOfTheirSizes) {
    const struct {
        const char* name;
        std::vector<int> sizes;
    } icons[] = {{"MAINICON.ico", {32}}, {"WINDOWICON.ico", {32, 16}}};
    for (const auto& icon : icons) {
        const std::string path = std::string(QUORVANE_ICON_DIR) + "/" + icon.name;
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << "cannot open " << path;
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>()};
        std::vector<int> sizes;
        for (const toolkit::Icon_Image& image : toolkit::Decode_Icon(bytes)) {
            EXPECT_EQ(image.width, image.height) << icon.name;
            sizes.push_back(image.width);
        }
        EXPECT_EQ(sizes, icon.sizes) << icon.name;
    }
}

}  // namespace
