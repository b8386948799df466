// Fuzzes the bitmap and icon decoders: arbitrary bytes give a whole picture or the one error the
// bitmap decoder raises, and whole icon images or none.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "error.h"
#include "icon.h"
#include "inflate.h"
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

// The unpacking of the larger drawings meets them as a zlib stream.
void Check_Inflate(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t limit = std::size_t{1} << 20;
    if (const auto unpacked = toolkit::Inflate(bytes, limit)) {
        Require(unpacked->size() <= limit, "nothing unpacks past its limit");
        // A picture's header is read from the start of its stream alone.
        const std::size_t count = std::min<std::size_t>(unpacked->size(), 138);
        const auto start = toolkit::Inflate_Start(bytes, count);
        Require(start && std::equal(start->begin(), start->end(), unpacked->begin(),
                                    unpacked->begin() + static_cast<std::ptrdiff_t>(count)),
                "the start of a stream is the start of what it unpacks to");
    }
}

// The pictures made for a screen scale: of the size asked for, every pixel opaque.
void Check_Scaled(const toolkit::Picture& picture) {
    if (static_cast<std::int64_t>(picture.Width()) * picture.Height() > (1 << 16)) {
        return;  // the resampling is linear in the pixels; small ones show all of its paths
    }
    for (const double scale : {0.5, 1.5, 2.0, 2.5}) {
        const toolkit::Picture& shown = picture.For_Scale(scale);
        Require(shown.Width() == std::max(1L, std::lround(picture.Width() * scale)) &&
                    shown.Height() == std::max(1L, std::lround(picture.Height() * scale)),
                "a scaled picture has the size of its scale");
        const std::size_t count =
            static_cast<std::size_t>(shown.Width()) * static_cast<std::size_t>(shown.Height());
        for (std::size_t i = 0; i < count; ++i) {
            Require((shown.Pixels()[i] & 0xFF000000u) == 0xFF000000u,
                    "every scaled pixel is opaque");
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check_Icon(std::span<const std::uint8_t>(data, size));
    Check_Inflate(std::span<const std::uint8_t>(data, size));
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
    Check_Scaled(picture);
    return 0;
}
