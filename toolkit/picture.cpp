// Decoding device-independent bitmaps into pixels, the same way on every platform.
#include "picture.h"

#include <array>
#include <string>

#include "error.h"
#include "resources.h"

namespace toolkit {
namespace {

constexpr std::int64_t max_pixels = std::int64_t{1} << 24;

[[noreturn]] void Invalid() { throw Error("Bitmap image is not valid"); }

// Bounds-checked little-endian reads over the DIB bytes.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    std::uint8_t U8(std::size_t at) const {
        if (at >= bytes_.size()) {
            Invalid();
        }
        return bytes_[at];
    }
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(U8(at) | U8(at + 1) << 8);
    }
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(U16(at)) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

constexpr std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xFF000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

enum Compression : std::uint32_t { Rgb_Plain = 0, Rle8 = 1, Rle4 = 2 };

struct Header {
    std::size_t header_size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: top row first
    unsigned bits = 0;
    std::uint32_t compression = Rgb_Plain;
    std::uint32_t colours_used = 0;
    bool core = false;  // the old header with 16-bit sizes and 3-byte palette entries
};

Header Read_Header(const Reader& in) {
    Header h;
    h.header_size = in.U32(0);
    if (h.header_size == 12) {
        h.core = true;
        h.width = in.U16(4);
        h.height = in.U16(6);
        if (in.U16(8) != 1) {
            Invalid();
        }
        h.bits = in.U16(10);
        return h;
    }
    if (h.header_size != 40 && h.header_size != 52 && h.header_size != 56 && h.header_size != 108 &&
        h.header_size != 124) {
        Invalid();
    }
    h.width = static_cast<std::int32_t>(in.U32(4));
    h.height = static_cast<std::int32_t>(in.U32(8));
    if (in.U16(12) != 1) {
        Invalid();
    }
    h.bits = in.U16(14);
    h.compression = in.U32(16);
    h.colours_used = in.U32(32);
    return h;
}

// Turns palette indices, bottom row first, into pixels in top-down order.
class Canvas {
public:
    Canvas(int width, int height, bool bottom_up)
        : width_(width),
          height_(height),
          bottom_up_(bottom_up),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                  Rgb(0, 0, 0)) {}

    // Row as stored in the file: 0 is the first stored row.
    // Wide coordinates: a long stream of runs can push the column far past any int.
    void Set(std::int64_t x, std::int64_t stored_row, std::uint32_t colour) {
        if (x < 0 || x >= width_ || stored_row < 0 || stored_row >= height_) {
            return;  // runs that overshoot the bitmap are clipped, as the system does
        }
        const std::int64_t row = bottom_up_ ? height_ - 1 - stored_row : stored_row;
        pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = colour;
    }
    std::vector<std::uint32_t> Take() { return std::move(pixels_); }

private:
    int width_;
    int height_;
    bool bottom_up_;
    std::vector<std::uint32_t> pixels_;
};

std::vector<std::uint32_t> Read_Palette(const Reader& in, const Header& h, std::size_t at) {
    if (h.bits > 8) {
        return {};
    }
    const std::size_t full = std::size_t{1} << h.bits;
    const std::size_t count = h.colours_used == 0 || h.colours_used > full ? full : h.colours_used;
    const std::size_t entry = h.core ? 3 : 4;
    std::vector<std::uint32_t> palette(full, Rgb(0, 0, 0));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = at + i * entry;
        palette[i] = Rgb(in.U8(p + 2), in.U8(p + 1), in.U8(p));
    }
    return palette;
}

std::size_t Palette_Bytes(const Header& h) {
    const std::size_t entry = h.core ? 3 : 4;
    if (h.bits > 8) {
        // A deep bitmap needs no palette but may list colours for fewer-colour displays.
        return std::size_t{h.colours_used} * entry;
    }
    const std::size_t full = std::size_t{1} << h.bits;
    const std::size_t count = h.colours_used == 0 || h.colours_used > full ? full : h.colours_used;
    return count * entry;
}

void Decode_Plain(const Reader& in, const Header& h, const std::vector<std::uint32_t>& palette,
                  std::size_t at, Canvas& canvas) {
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height < 0 ? -h.height : h.height);
    const std::size_t stride = (static_cast<std::size_t>(width) * h.bits + 31) / 32 * 4;
    if (in.Size() < at || (in.Size() - at) / stride < static_cast<std::size_t>(height)) {
        Invalid();
    }
    for (int row = 0; row < height; ++row) {
        const std::size_t line = at + static_cast<std::size_t>(row) * stride;
        for (int x = 0; x < width; ++x) {
            const std::size_t ux = static_cast<std::size_t>(x);
            std::uint32_t colour = 0;
            switch (h.bits) {
                case 24:
                case 32: {
                    const std::size_t p = line + ux * (h.bits / 8);
                    colour = Rgb(in.U8(p + 2), in.U8(p + 1), in.U8(p));
                    break;
                }
                default: {
                    const unsigned per_byte = 8 / h.bits;
                    const std::uint8_t byte = in.U8(line + ux / per_byte);
                    const unsigned shift = 8 - h.bits * (1 + static_cast<unsigned>(ux % per_byte));
                    colour = palette[(byte >> shift) & ((1u << h.bits) - 1)];
                    break;
                }
            }
            canvas.Set(x, row, colour);
        }
    }
}

// RLE4 and RLE8 share their command stream; only how a run's byte yields indices differs.
void Decode_Rle(const Reader& in, const Header& h, const std::vector<std::uint32_t>& palette,
                std::size_t at, Canvas& canvas) {
    const bool nibbles = h.compression == Rle4;
    const auto index = [&](std::uint8_t byte, unsigned i) -> std::uint32_t {
        return palette[nibbles ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte];
    };
    std::int64_t x = 0;
    std::int64_t row = 0;
    std::size_t p = at;
    for (;;) {
        const std::uint8_t count = in.U8(p);
        const std::uint8_t value = in.U8(p + 1);
        p += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) {
                canvas.Set(x++, row, index(value, i));
            }
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            x += in.U8(p);
            row += in.U8(p + 1);
            p += 2;
        } else {
            const std::size_t bytes = nibbles ? (value + 1u) / 2u : value;
            for (unsigned i = 0; i < value; ++i) {
                canvas.Set(x++, row, index(in.U8(p + (nibbles ? i / 2 : i)), i));
            }
            p += (bytes + 1) / 2 * 2;
        }
        if (row > h.height) {
            return;  // past the last row nothing more can be drawn
        }
    }
}

}  // namespace

Dib_Layout Read_Dib_Layout(std::span<const std::uint8_t> dib) {
    const Reader in(dib);
    const Header h = Read_Header(in);
    const std::int64_t rows = h.height < 0 ? -h.height : h.height;
    if (h.width <= 0 || rows == 0 || h.width * rows > max_pixels) {
        Invalid();
    }
    return {static_cast<int>(h.width),  static_cast<int>(rows),          h.height > 0, h.bits,
            h.compression != Rgb_Plain, h.header_size + Palette_Bytes(h)};
}

Picture::Picture(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width),
      height_(height),
      pixels_(std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels))) {}

Picture Picture::From_Dib(std::span<const std::uint8_t> dib) {
    const Reader in(dib);
    const Header h = Read_Header(in);
    const std::int64_t rows = h.height < 0 ? -h.height : h.height;
    if (h.width <= 0 || rows == 0 || h.width * rows > max_pixels) {
        Invalid();
    }
    const bool rle = h.compression == Rle8 || h.compression == Rle4;
    const bool plain_ok =
        h.compression == Rgb_Plain &&
        (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 24 || h.bits == 32);
    const bool rle_ok =
        (h.compression == Rle8 && h.bits == 8) || (h.compression == Rle4 && h.bits == 4);
    if (!plain_ok && !(rle_ok && h.height > 0)) {
        Invalid();
    }
    const std::vector<std::uint32_t> palette = Read_Palette(in, h, h.header_size);
    const std::size_t pixels_at = h.header_size + Palette_Bytes(h);
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(rows);
    Canvas canvas(width, height, h.height > 0);
    if (rle) {
        Decode_Rle(in, h, palette, pixels_at, canvas);
    } else {
        Decode_Plain(in, h, palette, pixels_at, canvas);
    }
    return Picture(width, height, canvas.Take());
}

Picture Picture::From_Resource(std::string_view name) {
    const std::optional<std::vector<std::uint8_t>> dib = Find_Bitmap_Resource(name);
    if (!dib) {
        throw Error("Resource " + std::string(name) + " not found");
    }
    return From_Dib(*dib);
}

}  // namespace toolkit
