// Every bitmap the menu ships decodes at the size its control is laid out for, times the scale
// it is drawn for, and each pressed picture really differs from its normal one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "inflate.h"
#include "picture.h"

namespace {

// The bitmaps as the menu decodes them: each file unpacked, then without its 14-byte file header.
toolkit::Picture Load(const std::string& name, int scale) {
    // Scale 1 lies in the folder itself and other scales in a subfolder, so ABOUT at scale 2 is
    // read from 2x/ABOUT.bmp.zlib.
    std::string path = QUORVANE_BITMAP_DIR;
    if (scale != 1) {
        path.append("/").append(std::to_string(scale)).append("x");
    }
    path.append("/").append(name).append(".bmp.zlib");
    // Binary, since text mode on Windows would change line-end bytes in the packed data.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // A function that returns a value cannot use the fatal assertions, so each failure is
        // recorded here and an empty picture returned; the caller's size checks then fail as well.
        ADD_FAILURE() << "cannot open " << path;
        return {};
    }
    const std::vector<std::uint8_t> packed{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    const auto unpacked = toolkit::Inflate(packed, std::size_t{1} << 24);
    if (!unpacked) {
        ADD_FAILURE() << path << " does not unpack";
        return {};
    }
    const std::vector<std::uint8_t>& bytes = *unpacked;
    // The length is tested first: it keeps the two reads of the signature and the cut of 14 bytes
    // below within the data.
    if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M') {
        ADD_FAILURE() << path << " has no bitmap file header";
        return {};
    }
    // The span only views the unpacked bytes, which live until this function returns.
    return toolkit::Picture::From_Dib(std::span(bytes).subspan(14));
}

// Takes the count from the first picture alone, so the caller must make sure that both have the
// same size. Two empty pictures count as the same.
bool Same_Pixels(const toolkit::Picture& a, const toolkit::Picture& b) {
    // Widened before the multiplication, so the product is not computed in int.
    const std::size_t count = static_cast<std::size_t>(a.Width()) * a.Height();
    return std::equal(a.Pixels(), a.Pixels() + count, b.Pixels());
}

// Both tests load each picture once per scale; a new scale here needs its own subfolder of
// bitmaps.
constexpr int scales[] = {1, 2};

// A bitmap's name without folder or extension, and its size in pixels at scale 1.
struct Size {
    const char* name;
    int width;
    int height;
};

// The expected size is the laid-out one times the scale, so BMP_PROGRAMY must be 139 by 50 at
// scale 1 and 278 by 100 at scale 2, pressed or not.
TEST(Shipped_Bitmaps, ButtonsAndTheirPressedPicturesHaveTheLaidOutSize) {
    constexpr Size buttons[] = {
        {"BMP_PROGRAMY", 139, 50},   {"BMP_HISTORIA", 114, 44}, {"BMP_OAUTORZE", 144, 44},
        {"BMP_STRZALKAUP", 38, 71},  {"BMP_LUMBO", 92, 41},     {"BMP_OVU", 113, 41},
        {"BMP_TOVEL", 139, 41},      {"BMP_KETRIX", 91, 42},    {"BMP_BRELO", 120, 45},
        {"BMP_RUNPROGRAM", 174, 41},
    };
    for (const int scale : scales) {
        for (const Size& button : buttons) {
            SCOPED_TRACE(std::string(button.name) + " at " + std::to_string(scale) + "x");
            const toolkit::Picture normal = Load(button.name, scale);
            // The pressed picture goes by the normal one's name with a suffix, so a new button
            // needs both files at each scale.
            const toolkit::Picture pressed = Load(std::string(button.name) + "_WCISK", scale);
            for (const toolkit::Picture* picture : {&normal, &pressed}) {
                EXPECT_EQ(picture->Width(), button.width * scale);
                EXPECT_EQ(picture->Height(), button.height * scale);
            }
            // Equal sizes are what Same_Pixels requires. Without the test for emptiness, two
            // pictures that failed to load would also be reported as looking the same.
            if (!normal.Empty() && normal.Width() == pressed.Width() &&
                normal.Height() == pressed.Height()) {
                EXPECT_FALSE(Same_Pixels(normal, pressed)) << "pressed picture looks the same";
            }
        }
    }
}

// These have no pressed form, so size is all that is checked: ABOUT must be 1108 by 496 at scale
// 2.
TEST(Shipped_Bitmaps, TitleAndAboutPicturesHaveTheLaidOutSize) {
    constexpr Size pictures[] = {{"QVNVOL3", 320, 125}, {"ABOUT", 554, 248}};
    for (const int scale : scales) {
        for (const Size& expected : pictures) {
            SCOPED_TRACE(std::string(expected.name) + " at " + std::to_string(scale) + "x");
            const toolkit::Picture picture = Load(expected.name, scale);
            EXPECT_EQ(picture.Width(), expected.width * scale);
            EXPECT_EQ(picture.Height(), expected.height * scale);
        }
    }
}

}  // namespace
