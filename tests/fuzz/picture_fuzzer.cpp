// Fuzzes the bitmap and icon decoders: arbitrary bytes give a whole picture or the one error the
// bitmap decoder raises, and whole icon images or none.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "error.h"
#include "icon.h"
#include "picture.h"
#include "resources.h"

namespace toolkit {

// The decoder alone is under test; no executable resources are linked in.
std::optional<std::vector<std::uint8_t>> Find_Bitmap_Resource(std::string_view, int) {
    return std::nullopt;
}

}  // namespace toolkit

namespace {

void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "Property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace

// The icon decoder meets the same bytes: as a file of icon images they test its directory, and the
// bitmaps of the corpus reach it through the icons there.
void Check_Icon(std::span<const std::uint8_t> bytes) {
    for (const toolkit::Icon_Image& image : toolkit::Decode_Icon(bytes)) {
        Require(image.width > 0 && image.height > 0, "an icon image is not empty");
        Require(image.pixels.size() ==
                    static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
                "an icon image has a pixel for every place");
        for (const std::uint32_t pixel : image.pixels) {
            Require(pixel == 0 || (pixel & 0xFF000000u) == 0xFF000000u,
                    "every icon pixel is opaque or clear");
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check_Icon(std::span<const std::uint8_t>(data, size));
    toolkit::Picture picture;
    try {
        picture = toolkit::Picture::From_Dib(std::span<const std::uint8_t>(data, size));
    } catch (const toolkit::Error& error) {
        Require(std::strcmp(error.what(), "Bitmap image is not valid") == 0,
                "the only error is the invalid bitmap");
        return 0;
    }
    Require(picture.Width() > 0 && picture.Height() > 0, "a decoded picture is not empty");
    Require(picture.Pixels() != nullptr, "a decoded picture has pixels");
    // Reading every pixel lets the address sanitizer prove there are Width() * Height() of them.
    const std::size_t count =
        static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    for (std::size_t i = 0; i < count; ++i) {
        Require((picture.Pixels()[i] & 0xFF000000u) == 0xFF000000u, "every pixel is opaque");
    }
    return 0;
}
