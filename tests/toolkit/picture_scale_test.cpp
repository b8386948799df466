// Pictures for dense screens: the larger drawing where the scale is its own, smooth resampling of
// the nearest larger drawing where it is not, and never a pixel enlarged to a block.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dib_builder.h"
#include "error.h"
#include "fake_backend.h"
#include "picture.h"

namespace {

// A one-row 24-bit bitmap of the given grey levels, left to right.
std::vector<std::uint8_t> Greys(const std::vector<std::uint8_t>& levels, std::int32_t rows = 1) {
    dib::Dib d = dib::Blank(static_cast<std::int32_t>(levels.size()), rows);
    const std::size_t stride = (levels.size() * 3 + 3) / 4 * 4;
    for (std::size_t row = 0; row < static_cast<std::size_t>(rows); ++row) {
        for (std::size_t x = 0; x < levels.size(); ++x) {
            for (std::size_t c = 0; c < 3; ++c) {
                d.pixels[row * stride + x * 3 + c] = levels[x];
            }
        }
    }
    return d.Bytes();
}

std::vector<int> Top_Row_Greys(const toolkit::Picture& picture) {
    std::vector<int> levels;
    for (int x = 0; x < picture.Width(); ++x) {
        levels.push_back(static_cast<int>(picture.Pixels()[x] & 0xFF));
    }
    return levels;
}

class Picture_For_Scale : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        // The larger drawing differs from the one-fold one, so each result shows its source.
        fake::State().bitmap_resources["BMP_X"] = dib::Packed_File(Greys({0, 0}, 1));
        fake::State().twice_size_bitmap_resources["BMP_X"] =
            dib::Packed_File(Greys({0, 255, 255, 0}, 2));
    }
    void TearDown() override { fake::Reset(); }
};

TEST_F(Picture_For_Scale, EachScaleGetsItsDrawingOrOneMadeFromTheLargerOne) {
    const toolkit::Picture picture = toolkit::Picture::From_Resource("BMP_X");
    EXPECT_EQ(picture.Width(), 2) << "the window lays out the one-fold size";
    EXPECT_EQ(&picture.For_Scale(1), &picture);
    EXPECT_EQ(Top_Row_Greys(picture.For_Scale(2)), (std::vector<int>{0, 255, 255, 0}));

    // 150 %: three pixels, each the average of the larger drawing's pixels it covers.
    const toolkit::Picture& at_150 = picture.For_Scale(1.5);
    ASSERT_EQ(at_150.Height(), 2);
    EXPECT_EQ(Top_Row_Greys(at_150), (std::vector<int>{64, 255, 64}));
    // 125 %: 2.5 rounds to 3 columns; the picture holds what the larger drawing shows.
    EXPECT_EQ(picture.For_Scale(1.25).Width(), 3);
    EXPECT_EQ(Top_Row_Greys(picture.For_Scale(1.25)), (std::vector<int>{64, 255, 64}));
}

TEST_F(Picture_For_Scale, WhatAScaleMadeIsKeptForTheNextPaintAndSharedByCopies) {
    const toolkit::Picture picture = toolkit::Picture::From_Resource("BMP_X");
    const toolkit::Picture copy = picture;  // what an image control holds
    const toolkit::Picture* made = &picture.For_Scale(1.5);
    EXPECT_EQ(&copy.For_Scale(1.5), made);
    EXPECT_EQ(copy.For_Scale(3).Width(), 6) << "another scale makes its own";
}

TEST_F(Picture_For_Scale, APictureWithoutALargerDrawingIsEnlargedSmoothlyNotInBlocks) {
    const toolkit::Picture picture = toolkit::Picture::From_Dib(Greys({0, 255}));
    const std::vector<int> shown = Top_Row_Greys(picture.For_Scale(2));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 255);
    EXPECT_GT(shown[1], 0);
    EXPECT_LT(shown[2], 255) << "the picture's pixels were doubled";
}

// A broken larger drawing costs no start: it is met only at a scale above 1, and then left aside.
TEST_F(Picture_For_Scale, ALargerDrawingOfTheWrongSizeOrNotPackedIsLeftAside) {
    const std::vector<std::uint8_t> unpacked = Greys({0, 255, 255, 0}, 2);
    for (const auto& larger : {dib::Packed_File(Greys({0, 255, 255}, 2)), unpacked,
                               std::vector<std::uint8_t>{0x78, 0x01}}) {
        fake::State().twice_size_bitmap_resources["BMP_X"] = larger;
        const toolkit::Picture picture = toolkit::Picture::From_Resource("BMP_X");
        EXPECT_EQ(Top_Row_Greys(picture.For_Scale(2)), (std::vector<int>{0, 0, 0, 0}))
            << "the one-fold picture, resampled";
    }
}

}  // namespace
