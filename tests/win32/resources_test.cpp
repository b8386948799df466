// The executable's own resources: every bitmap the menu names, at each scale it is drawn for, as
// its packed .bmp file, and both icons.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "inflate.h"
#include "picture.h"
#include "resources.h"

namespace win32_test {
namespace {

// Checks that the bitmaps and icons are built into the running executable and can be loaded from
// it. Each name in the table is looked up at both scales and compared byte for byte with its
// packed file on disk; the 2x file is then unpacked and decoded separately, to compare its pixels
// with what a picture loaded by name gives for that scale. Unknown names and the icons have tests
// of their own.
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

// Binary mode keeps Windows from translating line breaks inside the packed data. A file that
// cannot be opened gives an empty vector.
std::vector<std::uint8_t> File_Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Bitmap_Resources, EachAtEachScaleIsItsPackedFileAndDecodes) {
    const std::string folder = QUORVANE_BITMAP_DIR;
    for (const char* name : bitmaps) {
        for (const char* scale_folder : {"", "/2x"}) {
            // The empty folder is scale 1 and "/2x" is scale 2, so ABOUT is compared with
            // /ABOUT.bmp.zlib and then /2x/ABOUT.bmp.zlib under the bitmap folder.
            const int scale = *scale_folder == '\0' ? 1 : 2;
            const auto packed = toolkit::Find_Bitmap_Resource(name, scale);
            ASSERT_TRUE(packed.has_value()) << name << " at " << scale << "x";
            EXPECT_EQ(*packed, File_Bytes(folder + scale_folder + "/" + name + ".bmp.zlib"))
                << name << " at " << scale << "x";
        }
        // At 2x the screen gets the larger drawing itself.
        const auto unpacked = toolkit::Inflate(File_Bytes(folder + "/2x/" + name + ".bmp.zlib"),
                                               std::size_t{1} << 24);
        ASSERT_TRUE(unpacked.has_value()) << name;
        // The first 14 bytes of a .bmp are its file header; the DIB starts right after them.
        const toolkit::Picture larger =
            toolkit::Picture::From_Dib(std::span(*unpacked).subspan(14));
        const toolkit::Picture picture = toolkit::Picture::From_Resource(name);
        const toolkit::Picture& shown = picture.For_Scale(2);
        // Both sizes must match before the pixels are compared, because the comparison takes its
        // count from one picture and reads that many from the other.
        ASSERT_EQ(shown.Width(), larger.Width()) << name;
        ASSERT_EQ(shown.Height(), larger.Height()) << name;
        EXPECT_TRUE(std::equal(shown.Pixels(),
                               shown.Pixels() + static_cast<std::size_t>(shown.Width()) *
                                                    static_cast<std::size_t>(shown.Height()),
                               larger.Pixels()))
            << name;
    }
}

TEST(Bitmap_Resources, AnUnknownNameIsNothing) {
    EXPECT_EQ(toolkit::Find_Bitmap_Resource("BMP_NONE"), std::nullopt);
    EXPECT_EQ(toolkit::Find_Bitmap_Resource("WINDOWICON"), std::nullopt) << "an icon, no bitmap";
}

TEST(Icon_Resources, BothIconsAreThere) {
    for (const wchar_t* name : {L"MAINICON", L"WINDOWICON"}) {
        // Zero sizes without LR_DEFAULTSIZE load the icon at its own size, and a shared icon must
        // not be destroyed by the caller.
        EXPECT_NE(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, 0, 0, LR_SHARED),
                  nullptr);
    }
}

}  // namespace
}  // namespace win32_test
