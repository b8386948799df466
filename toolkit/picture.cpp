// Decoding device-independent bitmaps into pixels, the same way on every platform.
#include "picture.h"

#include <array>
#include <string>

#include "byte_reader.h"
#include "error.h"
#include "inflate.h"
#include "resources.h"

namespace toolkit {
namespace {

// Turns bitmaps, given as header and pixel bytes or as zlib-packed resources, into 32-bit pixels,
// top row first. Read_Dib_Layout checks the header and works out where the palette and pixels lie;
// From_Dib follows that layout, reading the palette and then plain rows or run commands into a
// Pixel_Grid. From_Resource inflates only enough to learn the size and leaves the packed bytes in
// a Store. That store is decoded once, by Decode, Pixels or Decode_Waiting, whichever comes first,
// and its waiting flag tells whether this is still to be done.
constexpr std::int64_t max_pixels = std::int64_t{1} << 24;

Byte_Reader Reader_Of(std::span<const std::uint8_t> dib) { return {dib, "Bitmap image"}; }

// The top byte is full alpha, so every decoded pixel is opaque: red alone gives 0xFFFF0000.
constexpr std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xFF000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

// The values as they stand in the header's compression field, unscoped so that they compare
// directly with the number read; Read_Dib_Layout refuses others.
enum Compression : std::uint32_t { Rgb_Plain = 0, Rle8 = 1, Rle4 = 2 };

// Turns palette indices, bottom row first, into pixels in top-down order.
class Pixel_Grid {
public:
    // The black fill matters for run-length bitmaps, whose commands may skip pixels that then keep
    // it.
    Pixel_Grid(int width, int height, bool bottom_up)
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
        // In a bottom-up bitmap of 10 rows, stored row 0 becomes row 9 and stored row 9 becomes
        // row 0.
        const std::int64_t row = bottom_up_ ? height_ - 1 - stored_row : stored_row;
        pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = colour;
    }
    // Moves the pixels out, so this must be the last use of the grid.
    std::vector<std::uint32_t> Take() { return std::move(pixels_); }

private:
    int width_;
    int height_;
    bool bottom_up_;
    std::vector<std::uint32_t> pixels_;
};

// Every index of the bitmap's depth has a colour: black where the header lists fewer.
std::vector<std::uint32_t> Read_Palette(const Byte_Reader& in, const Dib_Layout& layout) {
    // Deeper bitmaps carry their colours in the pixels; a palette listed there is skipped by
    // pixels_at and not read.
    if (layout.bits > 8) {
        return {};
    }
    // Sized by the depth and not by the listed colours, so an index taken from the pixels cannot
    // fall outside it: 4 bits give 16 entries whatever the header lists.
    std::vector<std::uint32_t> palette(std::size_t{1} << layout.bits, Rgb(0, 0, 0));
    for (std::size_t i = 0; i < layout.colours; ++i) {
        const std::size_t p = layout.palette_at + i * layout.colour_bytes;
        // Colours are stored blue, green, red; the fourth byte of a 4-byte entry is ignored.
        palette[i] = Rgb(in.U8(p + 2), in.U8(p + 1), in.U8(p));
    }
    return palette;
}

void Decode_Plain(const Byte_Reader& in, const Dib_Layout& layout,
                  const std::vector<std::uint32_t>& palette, Pixel_Grid& grid) {
    const unsigned bits = layout.bits;
    const std::size_t at = layout.pixels_at;
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes.
    const std::size_t stride = (static_cast<std::size_t>(layout.width) * bits + 31) / 32 * 4;
    // Checked once for all rows, before any is read. The size is tested first because the
    // subtraction is unsigned, and dividing by the stride avoids a product that could overflow.
    if (in.Size() < at || (in.Size() - at) / stride < static_cast<std::size_t>(layout.rows)) {
        in.Invalid();
    }
    for (int row = 0; row < layout.rows; ++row) {
        const std::size_t line = at + static_cast<std::size_t>(row) * stride;
        for (int x = 0; x < layout.width; ++x) {
            const std::size_t ux = static_cast<std::size_t>(x);
            std::uint32_t colour = 0;
            switch (bits) {
                case 24:
                case 32: {
                    const std::size_t p = line + ux * (bits / 8);
                    colour = Rgb(in.U8(p + 2), in.U8(p + 1), in.U8(p));
                    break;
                }
                default: {
                    const unsigned per_byte = 8 / bits;
                    const std::uint8_t byte = in.U8(line + ux / per_byte);
                    // The leftmost pixel sits in the highest bits. At 4 bits, pixel 0 has shift 4
                    // and pixel 1 shift 0; at 1 bit, pixel 9 is in the second byte with shift 6.
                    const unsigned shift = 8 - bits * (1 + static_cast<unsigned>(ux % per_byte));
                    colour = palette[(byte >> shift) & ((1u << bits) - 1)];
                    break;
                }
            }
            grid.Set(x, row, colour);
        }
    }
}

// RLE4 and RLE8 share their command stream; only how a run's byte yields indices differs.
void Decode_Rle(const Byte_Reader& in, const Dib_Layout& layout,
                const std::vector<std::uint32_t>& palette, Pixel_Grid& grid) {
    const bool nibbles = layout.bits == 4;
    const auto index = [&](std::uint8_t byte, unsigned i) -> std::uint32_t {
        // In RLE4 a byte holds two indices, the high half first, so a run alternates between them:
        // byte 0x12 with count 3 gives 1, 2, 1.
        return palette[nibbles ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte];
    };
    std::int64_t x = 0;
    std::int64_t row = 0;
    std::size_t p = layout.pixels_at;
    for (;;) {
        // Commands come in byte pairs. A count above 0 repeats the value; a count of 0 makes the
        // value an end of row (0), end of bitmap (1), move (2) or a number of literal indices (3
        // and up).
        const std::uint8_t count = in.U8(p);
        const std::uint8_t value = in.U8(p + 1);
        p += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) {
                grid.Set(x++, row, index(value, i));
            }
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            // The move goes right and up the stored rows by unsigned amounts, so row never
            // decreases, which the stop at the loop's end relies on.
            x += in.U8(p);
            row += in.U8(p + 1);
            p += 2;
        } else {
            const std::size_t bytes = nibbles ? (value + 1u) / 2u : value;
            for (unsigned i = 0; i < value; ++i) {
                grid.Set(x++, row, index(in.U8(p + (nibbles ? i / 2 : i)), i));
            }
            // Literal data is padded to an even length: 5 RLE4 indices take 3 bytes, and p moves
            // on by 4.
            p += (bytes + 1) / 2 * 2;
        }
        if (row > layout.rows) {
            return;  // past the last row nothing more can be drawn
        }
    }
}

}  // namespace

Dib_Layout Read_Dib_Layout(std::span<const std::uint8_t> dib, int images) {
    const Byte_Reader in = Reader_Of(dib);
    const std::size_t header_size = in.U32(0);
    // The old core header has 16-bit sizes and 3-byte colours.
    const bool core = header_size == 12;
    if (!core && header_size != 40 && header_size != 52 && header_size != 56 &&
        header_size != 108 && header_size != 124) {
        in.Invalid();
    }
    // 64 bits let the most negative 32-bit height be negated and width times rows be computed
    // without overflow.
    const std::int64_t width = core ? in.U16(4) : static_cast<std::int32_t>(in.U32(4));
    // Negative: top row first.
    const std::int64_t height = core ? in.U16(6) : static_cast<std::int32_t>(in.U32(8));
    if (in.U16(core ? 8 : 12) != 1) {
        in.Invalid();  // one colour plane
    }
    const unsigned bits = in.U16(core ? 10 : 14);
    const std::uint32_t compression = core ? Rgb_Plain : in.U32(16);
    const std::uint32_t colours_used = core ? 0 : in.U32(32);

    if (images > 1 && (height <= 0 || height % images != 0)) {
        in.Invalid();
    }
    // Several images stacked in one bitmap share its height, and the layout covers the first one
    // stored: height 64 with 2 images gives 32 rows.
    const std::int64_t rows = (height < 0 ? -height : height) / images;
    if (width <= 0 || rows == 0 || width * rows > max_pixels) {
        in.Invalid();
    }
    const bool plain_ok = compression == Rgb_Plain &&
                          (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32);
    const bool rle_ok = (compression == Rle8 && bits == 8) || (compression == Rle4 && bits == 4);
    // A run-length bitmap must be stored bottom row first, so a negative height is accepted for
    // plain pixels only.
    if (!plain_ok && !(rle_ok && height > 0)) {
        in.Invalid();
    }

    Dib_Layout layout;
    layout.width = static_cast<int>(width);
    layout.rows = static_cast<int>(rows);
    layout.bottom_up = height > 0;
    layout.bits = bits;
    layout.compressed = compression != Rgb_Plain;
    const std::size_t full = bits > 8 ? 0 : std::size_t{1} << bits;
    // A count of 0 means the full palette, and a larger count is cut to it, which keeps
    // Read_Palette in bounds. Above 8 bits full is 0 and the count stays as listed, only to step
    // over those entries. With a 40-byte header, 4 bits and count 0, the pixels start at 40 + 16 *
    // 4 = 104.
    layout.colours = colours_used == 0 || (full != 0 && colours_used > full) ? full : colours_used;
    layout.colour_bytes = core ? 3 : 4;
    layout.palette_at = header_size;
    layout.pixels_at = header_size + layout.colours * layout.colour_bytes;
    return layout;
}

Picture::Picture(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), store_(std::make_shared<Store>()) {
    store_->pixels = std::move(pixels);
}

Picture Picture::From_Dib(std::span<const std::uint8_t> dib) {
    return From_Dib(dib, Read_Dib_Layout(dib));
}

// The layout must have been read from these same bytes, as its offsets are used as they stand.
Picture Picture::From_Dib(std::span<const std::uint8_t> dib, const Dib_Layout& layout) {
    const Byte_Reader in = Reader_Of(dib);
    const std::vector<std::uint32_t> palette = Read_Palette(in, layout);
    Pixel_Grid grid(layout.width, layout.rows, layout.bottom_up);
    if (layout.compressed) {
        Decode_Rle(in, layout, palette, grid);
    } else {
        Decode_Plain(in, layout, palette, grid);
    }
    return Picture(layout.width, layout.rows, grid.Take());
}

namespace {

constexpr std::size_t file_header = 14;

// Every drawing travels as its .bmp file packed as a zlib stream; its pixels fit the limit.
Picture Unpacked(std::span<const std::uint8_t> packed) {
    // Leaves 4 bytes for each of the most pixels allowed, enough for plain rows at any depth even
    // with padding, and 65536 more for headers and palette.
    const auto file = Inflate(packed, static_cast<std::size_t>(max_pixels) * 4 + 0x10000);
    if (!file || file->size() < file_header || (*file)[0] != 'B' || (*file)[1] != 'M') {
        Reader_Of(packed).Invalid();
    }
    return Picture::From_Dib(std::span<const std::uint8_t>(*file).subspan(file_header));
}

// The layout of a packed drawing, from the start of its file alone: the file header and the
// largest info header.
Dib_Layout Unpacked_Layout(std::span<const std::uint8_t> packed) {
    const auto start = Inflate_Start(packed, file_header + 124);
    if (!start || start->size() < file_header || (*start)[0] != 'B' || (*start)[1] != 'M') {
        Reader_Of(packed).Invalid();
    }
    return Read_Dib_Layout(std::span<const std::uint8_t>(*start).subspan(file_header));
}

}  // namespace

std::vector<std::weak_ptr<Picture::Store>>& Picture::Waiting() {
    // A local static is built on first use, so a picture loaded while other globals are being set
    // up finds the list ready. Weak pointers keep no dropped picture alive.
    static std::vector<std::weak_ptr<Store>> waiting;
    return waiting;
}

Picture Picture::From_Resource(std::string_view name) {
    auto packed = Find_Bitmap_Resource(name);
    if (!packed) {
        throw Error("Resource " + std::string(name) + " not found");
    }
    // Read before anything is registered, so a drawing with a bad header throws here and leaves no
    // entry in the waiting list.
    const Dib_Layout layout = Unpacked_Layout(*packed);
    Picture picture;
    picture.width_ = layout.width;
    picture.height_ = layout.rows;
    picture.store_ = std::make_shared<Store>();
    picture.store_->packed = std::move(*packed);
    picture.store_->waiting = true;
    auto& waiting = Waiting();
    // Drops entries whose picture is gone or already decoded, so the list does not grow with every
    // load.
    std::erase_if(waiting, [](const std::weak_ptr<Store>& store) {
        const auto alive = store.lock();
        return !alive || !alive->waiting;
    });
    waiting.push_back(picture.store_);
    picture.larger_ = std::make_shared<Larger>(Larger{std::string(name), false, nullptr});
    return picture;
}

void Picture::Decode() const {
    if (store_) {
        Decode(*store_);
    }
}

// The header the size came from is the start of the same bytes, so the pixels have that size.
void Picture::Decode(Store& store) {
    if (!store.waiting) {
        return;
    }
    // Cleared before unpacking, so a drawing that fails is tried only once: the error goes to this
    // caller, and afterwards the store has no pixels and Drawable is false.
    store.waiting = false;
    const std::vector<std::uint8_t> packed = std::move(store.packed);
    store.packed = {};
    store.pixels = std::move(Unpacked(packed).store_->pixels);
}

std::vector<std::string> Picture::Decode_Waiting() {
    std::vector<std::string> failures;
    // The list is taken over whole first, so the loop does not depend on Waiting() staying
    // unchanged.
    const std::vector<std::weak_ptr<Store>> waiting = std::move(Waiting());
    Waiting().clear();
    for (const std::weak_ptr<Store>& store : waiting) {
        if (const auto alive = store.lock()) {
            try {
                Decode(*alive);
            } catch (const std::exception& error) {
                // One bad drawing does not stop the others; its message is collected for the
                // caller.
                failures.emplace_back(error.what());
            }
        }
    }
    return failures;
}

// False with no store, while the pixels are still packed, and after a failed decode, which leaves
// them empty.
bool Picture::Drawable() const { return store_ && !store_->waiting && !store_->pixels.empty(); }

const std::uint32_t* Picture::Pixels() const {
    Decode();
    return Drawable() ? store_->pixels.data() : nullptr;
}

const Picture* Picture::Twice() const {
    // Only From_Resource sets larger_, so other pictures have no double-size version. After the
    // first call the stored result is returned, null included.
    if (!larger_ || larger_->unpacked) {
        return larger_ ? larger_->picture.get() : nullptr;
    }
    // Set before the lookup, so a missing or unusable drawing is not searched for and unpacked
    // again on each call.
    larger_->unpacked = true;
    const auto packed = Find_Bitmap_Resource(larger_->name, 2);
    if (!packed) {
        return nullptr;
    }
    try {
        auto twice = std::make_shared<const Picture>(Unpacked(*packed));
        // Only an exact double is kept: a 16 by 16 picture accepts 32 by 32 and nothing else.
        if (twice->Width() == 2 * width_ && twice->Height() == 2 * height_) {
            larger_->picture = std::move(twice);
        }
    } catch (const Error&) {
        // Not a packed bitmap: left aside, as one of the wrong size is.
    }
    return larger_->picture.get();
}

}  // namespace toolkit
