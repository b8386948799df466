// Every bitmap the menu ships decodes at the size its control is laid out for, and each pressed
// picture really differs from its normal one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "picture.h"

namespace {

// The bitmaps as the resource compiler embeds them: the file without its 14-byte file header.
toolkit::Picture Load(const std::string& name) {
    const std::string path = std::string(QUORVANE_BITMAP_DIR) + "/" + name + ".bmp";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "cannot open " << path;
        return {};
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M') {
        ADD_FAILURE() << path << " has no bitmap file header";
        return {};
    }
    return toolkit::Picture::From_Dib(std::span(bytes).subspan(14));
}

bool Same_Pixels(const toolkit::Picture& a, const toolkit::Picture& b) {
    const std::size_t count = static_cast<std::size_t>(a.Width()) * a.Height();
    return std::equal(a.Pixels(), a.Pixels() + count, b.Pixels());
}

struct Size {
    const char* name;
    int width;
    int height;
};

TEST(Shipped_Bitmaps, ButtonsAndTheirPressedPicturesHaveTheLaidOutSize) {
    constexpr Size buttons[] = {
        {"BMP_PROGRAMY", 139, 50},   {"BMP_HISTORIA", 114, 44}, {"BMP_OAUTORZE", 144, 44},
        {"BMP_STRZALKAUP", 38, 71},  {"BMP_LUMBO", 92, 41},     {"BMP_OVU", 113, 41},
        {"BMP_TOVEL", 139, 41},      {"BMP_KETRIX", 91, 42},    {"BMP_BRELO", 120, 45},
        {"BMP_RUNPROGRAM", 174, 41},
    };
    for (const Size& button : buttons) {
        SCOPED_TRACE(button.name);
        const toolkit::Picture normal = Load(button.name);
        const toolkit::Picture pressed = Load(std::string(button.name) + "_WCISK");
        for (const toolkit::Picture* picture : {&normal, &pressed}) {
            EXPECT_EQ(picture->Width(), button.width);
            EXPECT_EQ(picture->Height(), button.height);
        }
        if (!normal.Empty() && normal.Width() == pressed.Width() &&
            normal.Height() == pressed.Height()) {
            EXPECT_FALSE(Same_Pixels(normal, pressed)) << "pressed picture looks the same";
        }
    }
}

TEST(Shipped_Bitmaps, TitleAndAboutPicturesHaveTheLaidOutSize) {
    constexpr Size pictures[] = {{"QVNVOL3", 320, 125}, {"ABOUT", 554, 248}};
    for (const Size& expected : pictures) {
        SCOPED_TRACE(expected.name);
        const toolkit::Picture picture = Load(expected.name);
        EXPECT_EQ(picture.Width(), expected.width);
        EXPECT_EQ(picture.Height(), expected.height);
    }
}

}  // namespace
