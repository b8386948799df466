// Icon files: a directory of images, each a bitmap of twice its height whose lower half, after
// the colours, is a 1-bit mask where a set bit is transparent.
#include "icon.h"

#include <exception>
#include <optional>
#include <utility>

#include "picture.h"

namespace toolkit {
namespace {

std::uint32_t Read(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value |= std::uint32_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
    }
    return value;
}

// The colour bitmap's header gives the height of colours and mask together; the decoder is
// handed a copy that says the height of the colours alone.
bool Halve_Height(std::vector<std::uint8_t>& dib) {
    if (dib.size() < 16) {
        return false;
    }
    const bool core = Read(dib, 0, 4) == 12;
    const std::size_t at = core ? 6 : 8;
    const int bytes = core ? 2 : 4;
    const auto height = static_cast<std::int32_t>(Read(dib, at, bytes));
    if (height <= 0 || height % 2 != 0) {
        return false;
    }
    const auto half = static_cast<std::uint32_t>(height / 2);
    for (int i = 0; i < bytes; ++i) {
        dib[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(half >> (8 * i));
    }
    return true;
}

std::optional<Icon_Image> Decode_Entry(std::span<const std::uint8_t> entry) {
    std::vector<std::uint8_t> dib(entry.begin(), entry.end());
    if (!Halve_Height(dib)) {
        return std::nullopt;
    }
    Picture colours;
    Dib_Layout layout;
    try {
        layout = Read_Dib_Layout(dib);
        colours = Picture::From_Dib(dib);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (layout.compressed || !layout.bottom_up) {
        return std::nullopt;  // the mask's place is known only after plain rows, stored upward
    }
    const auto width = static_cast<std::size_t>(layout.width);
    const auto height = static_cast<std::size_t>(layout.rows);
    const std::size_t colour_stride = (width * layout.bits + 31) / 32 * 4;
    const std::size_t mask_at = layout.pixels_at + colour_stride * height;
    const std::size_t mask_stride = (width + 31) / 32 * 4;
    Icon_Image image{layout.width, layout.rows, {}};
    image.pixels.assign(colours.Pixels(), colours.Pixels() + width * height);
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t mask_row = mask_at + mask_stride * (height - 1 - y);
        for (std::size_t x = 0; x < width; ++x) {
            // A mask cut short leaves the rest opaque.
            const std::size_t m = mask_row + x / 8;
            if (m < dib.size() && (dib[m] >> (7 - x % 8) & 1) != 0) {
                image.pixels[y * width + x] = 0;
            }
        }
    }
    return image;
}

}  // namespace

std::vector<Icon_Image> Decode_Icon(std::span<const std::uint8_t> file) {
    std::vector<Icon_Image> images;
    if (file.size() < 6) {
        return images;
    }
    const std::size_t count = Read(file, 4, 2);
    for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::size_t size = Read(file, entry + 8, 4);
        const std::size_t at = Read(file, entry + 12, 4);
        if (at > file.size() || size > file.size() - at) {
            continue;
        }
        if (std::optional<Icon_Image> image = Decode_Entry(file.subspan(at, size))) {
            images.push_back(std::move(*image));
        }
    }
    return images;
}

}  // namespace toolkit
