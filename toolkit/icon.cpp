// Icon files: a directory of images, each a bitmap of twice its height whose lower half, after
// the colours, is a 1-bit mask where a set bit is transparent.
#include "icon.h"

#include <exception>
#include <optional>
#include <utility>

#include "byte_reader.h"
#include "picture.h"

namespace toolkit {
namespace {

std::optional<Icon_Image> Decode_Entry(std::span<const std::uint8_t> entry) {
    Picture colours;
    Dib_Layout layout;
    try {
        // The header gives the height of colours and mask together, and refuses one stored
        // downward.
        layout = Read_Dib_Layout(entry, 2);
        if (layout.compressed) {
            return std::nullopt;  // the mask's place is known only after plain rows
        }
        colours = Picture::From_Dib(entry, layout);
    } catch (const std::exception&) {
        return std::nullopt;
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
            if (m < entry.size() && (entry[m] >> (7 - x % 8) & 1) != 0) {
                image.pixels[y * width + x] = 0;
            }
        }
    }
    return image;
}

}  // namespace

std::vector<Icon_Image> Decode_Icon(std::span<const std::uint8_t> file) {
    std::vector<Icon_Image> images;
    const Byte_Reader in(file, "Icon file");
    if (file.size() < 6) {
        return images;
    }
    const std::size_t count = in.U16(4);
    for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::size_t size = in.U32(entry + 8);
        const std::size_t at = in.U32(entry + 12);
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
