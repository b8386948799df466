// A decoded bitmap: what image controls draw. Copies share the pixels, which never change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace toolkit {

// How a device-independent bitmap lies in its bytes, as its header says.
struct Dib_Layout {
    int width = 0;
    int rows = 0;
    bool bottom_up = true;
    unsigned bits = 0;
    bool compressed = false;
    std::size_t pixels_at = 0;  // after the header, whatever its size, and the colours it lists
};

// Raises "Bitmap image is not valid" when the header is none that Picture::From_Dib reads.
Dib_Layout Read_Dib_Layout(std::span<const std::uint8_t> dib);

class Picture {
public:
    Picture() = default;

    // Loads a named bitmap resource of the executable. Raises "Resource <name> not found" when
    // there is none, and "Bitmap image is not valid" when its data is no device-independent bitmap.
    static Picture From_Resource(std::string_view name);

    // Decodes a device-independent bitmap (info header, palette, pixels; no file header):
    // 1, 4, 8, 24 and 32 bits per pixel, uncompressed or RLE4/RLE8, bottom-up or top-down.
    static Picture From_Dib(std::span<const std::uint8_t> dib);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Width() * Height() pixels as 0xFFRRGGBB, top row first.
    const std::uint32_t* Pixels() const { return pixels_ ? pixels_->data() : nullptr; }

private:
    Picture(int width, int height, std::vector<std::uint32_t> pixels);

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<const std::vector<std::uint32_t>> pixels_;
};

}  // namespace toolkit
