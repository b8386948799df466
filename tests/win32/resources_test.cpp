// The executable's own resources: every bitmap the menu names, at each scale it is drawn for, as
// its packed .bmp file, and both icons.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "picture.h"
#include "resources.h"

namespace win32_test {
namespace {

const char* const bitmaps[] = {
    "BMP_PROGRAMY",   "BMP_PROGRAMY_WCISK",
    "BMP_HISTORIA",   "BMP_HISTORIA_WCISK",
    "BMP_OAUTORZE",   "BMP_OAUTORZE_WCISK",
    "BMP_STRZALKAUP", "BMP_STRZALKAUP_WCISK",
    "BMP_LUMBO",      "BMP_LUMBO_WCISK",
    "BMP_OVU",        "BMP_OVU_WCISK",
    "BMP_TOVEL",      "BMP_TOVEL_WCISK",
    "BMP_KETRIX",     "BMP_KETRIX_WCISK",
    "BMP_BRELO",      "BMP_BRELO_WCISK",
    "BMP_RUNPROGRAM", "BMP_RUNPROGRAM_WCISK",
    "QVNVOL3",        "ABOUT",
};

std::vector<std::uint8_t> File_Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Bitmap_Resources, EachAtEachScaleIsItsPackedFileAndDecodes) {
    const std::string folder = QUORVANE_BITMAP_DIR;
    for (const char* name : bitmaps) {
        for (const char* scale_folder : {"", "/2x"}) {
            const int scale = *scale_folder == '\0' ? 1 : 2;
            const auto packed = toolkit::Find_Bitmap_Resource(name, scale);
            ASSERT_TRUE(packed.has_value()) << name << " at " << scale << "x";
            EXPECT_EQ(*packed, File_Bytes(folder + scale_folder + "/" + name + ".bmp.zlib"))
                << name << " at " << scale << "x";
        }
        const toolkit::Picture picture = toolkit::Picture::From_Resource(name);
        EXPECT_EQ(picture.For_Scale(2).Width(), 2 * picture.Width()) << name;
    }
}

TEST(Bitmap_Resources, AnUnknownNameIsNothing) {
    EXPECT_EQ(toolkit::Find_Bitmap_Resource("BMP_NONE"), std::nullopt);
    EXPECT_EQ(toolkit::Find_Bitmap_Resource("WINDOWICON"), std::nullopt) << "an icon, no bitmap";
}

TEST(Icon_Resources, BothIconsAreThere) {
    for (const wchar_t* name : {L"MAINICON", L"WINDOWICON"}) {
        EXPECT_NE(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, 0, 0, LR_SHARED),
                  nullptr);
    }
}

}  // namespace
}  // namespace win32_test
