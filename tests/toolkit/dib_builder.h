// Hand-built device-independent bitmaps: a header, a palette and pixel bytes written as given,
// so a test shows exactly which bytes the decoder meets.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace dib {

enum Compression : std::uint32_t { Plain = 0, Rle8 = 1, Rle4 = 2, Bitfields = 3 };

// Colours as the decoder gives them.
inline constexpr std::uint32_t black = 0xFF000000;
inline constexpr std::uint32_t white = 0xFFFFFFFF;
inline constexpr std::uint32_t red = 0xFFFF0000;
inline constexpr std::uint32_t green = 0xFF00FF00;
inline constexpr std::uint32_t blue = 0xFF0000FF;

struct Dib {
    // 12 writes the old header with 16-bit sizes and 3-byte palette entries; any other value
    // writes the 40-byte layout, padded with zeros up to a larger size.
    std::uint32_t header_size = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = Plain;
    std::uint32_t colours_used = 0;
    std::vector<std::uint32_t> palette;  // as decoded colours; the alpha byte is not written
    std::vector<std::uint8_t> pixels;

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out;
        const auto put = [&out](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) {
                out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
            }
        };
        const bool core = header_size == 12;
        put(header_size, 4);
        if (core) {
            put(static_cast<std::uint32_t>(width), 2);
            put(static_cast<std::uint32_t>(height), 2);
            put(planes, 2);
            put(bits, 2);
        } else {
            put(static_cast<std::uint32_t>(width), 4);
            put(static_cast<std::uint32_t>(height), 4);
            put(planes, 2);
            put(bits, 2);
            put(compression, 4);
            out.resize(out.size() + 12, 0);  // image size and resolution, which go unread
            put(colours_used, 4);
            put(0, 4);  // important colours
            out.resize(header_size > out.size() ? header_size : out.size(), 0);
        }
        for (const std::uint32_t colour : palette) {
            put(colour & 0xFFFFFFu, core ? 3 : 4);
        }
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }
};

// A 24-bit bitmap of the given size, all black.
inline Dib Blank(std::int32_t width, std::int32_t height) {
    Dib blank;
    blank.width = width;
    blank.height = height;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    blank.pixels.assign(stride * static_cast<std::size_t>(height), 0);
    return blank;
}

// The bytes packed as a zlib stream.
inline std::vector<std::uint8_t> Packed(const std::vector<std::uint8_t>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    if (compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK) {
        return {};
    }
    out.resize(size);
    return out;
}

// The bitmap as a .bmp file packed as a zlib stream, as the drawings travel (a file header, then
// the DIB).
inline std::vector<std::uint8_t> Packed_File(const std::vector<std::uint8_t>& dib) {
    std::vector<std::uint8_t> file = {'B', 'M'};
    file.resize(14, 0);  // sizes and offset go unread
    file.insert(file.end(), dib.begin(), dib.end());
    return Packed(file);
}

}  // namespace dib
