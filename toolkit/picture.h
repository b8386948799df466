// A decoded bitmap: what image controls draw, with the larger drawing of it that dense screens
// show. Copies share the pixels, which never change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// How a device-independent bitmap lies in its bytes, as its header says.
struct Dib_Layout {
    int width = 0;
    int rows = 0;
    bool bottom_up = true;
    unsigned bits = 0;
    bool compressed = false;  // run-length encoded: RLE8 at 8 bits, RLE4 at 4
    // The colours the header lists, right after it whatever its size: a palette at up to 8 bits,
    // a hint for fewer-colour displays above. 4 bytes each, 3 in the old core header.
    std::size_t colours = 0;
    std::size_t colour_bytes = 4;
    std::size_t palette_at = 0;
    std::size_t pixels_at = 0;  // after the header and its colours
};

// Reads the header and raises "Bitmap image is not valid" when it is none that Picture::From_Dib
// decodes. The header of an icon's image counts its colours and its mask as two images, the mask
// stored after the colours: with images = 2 the layout is that of the colours alone.
Dib_Layout Read_Dib_Layout(std::span<const std::uint8_t> dib, int images = 1);

class Picture {
public:
    Picture() = default;

    // Loads a named bitmap resource of the executable. Raises "Resource <name> not found" when
    // there is none, and "Bitmap image is not valid" when its header is no device-independent
    // bitmap's. Only the header is read here, which gives the size: the pixels wait for Decode
    // (a first frame decodes only what it shows). Its drawing at twice the size, where the
    // executable has one, is unpacked only when a screen first asks for a scale above 1 (most
    // never do, and it would cost every start); one that does not unpack, or is not exactly
    // twice as wide and as tall, is left aside, and the screen gets this picture resampled.
    static Picture From_Resource(std::string_view name);

    // Decodes a device-independent bitmap (info header, palette, pixels; no file header):
    // 1, 4, 8, 24 and 32 bits per pixel, uncompressed or RLE4/RLE8, bottom-up or top-down.
    static Picture From_Dib(std::span<const std::uint8_t> dib);
    // The same, with the layout Read_Dib_Layout gave for these bytes.
    static Picture From_Dib(std::span<const std::uint8_t> dib, const Dib_Layout& layout);

    // Decodes the pixels of a loaded resource, for this picture and all its copies; raises
    // "Bitmap image is not valid" when they cannot be, once: the picture then has no pixels and
    // draws nothing. Nothing for a picture decoded already.
    void Decode() const;
    // Decodes every loaded picture still waiting for it; the failures' messages, in the order the
    // pictures were loaded.
    static std::vector<std::string> Decode_Waiting();
    // Its pixels are decoded and there to draw.
    bool Drawable() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Width() * Height() pixels as 0xFFRRGGBB, top row first; decoded first when they are still
    // waiting (which may raise as Decode does), null when they could not be.
    const std::uint32_t* Pixels() const;

    // The pixels a screen of `scale` device pixels to one of the window's shows of this
    // picture: Width() * scale by Height() * scale, rounded. At 1 the picture itself; at 2 its
    // larger drawing; at any other scale the nearest larger drawing resampled with smoothing,
    // so that no pixel of a smaller drawing is ever shown enlarged as a block. What one scale
    // made is kept for the paints that follow, until a call at another scale replaces it.
    const Picture& For_Scale(double scale) const;

private:
    // The pixels, shared by the copies; a loaded resource's packed file until they are decoded.
    struct Store {
        std::vector<std::uint32_t> pixels;
        std::vector<std::uint8_t> packed;
        bool waiting = false;
    };

    static void Decode(Store& store);
    // The loaded pictures whose pixels wait to be decoded, in the order they were loaded.
    static std::vector<std::weak_ptr<Store>>& Waiting();

    Picture(int width, int height, std::vector<std::uint32_t> pixels);
    Picture Resampled(int width, int height) const;
    // The larger drawing, unpacked on the first call; null when there is none to use.
    const Picture* Twice() const;

    struct Larger {
        std::string name;
        bool unpacked = false;
        std::shared_ptr<const Picture> picture;
    };

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<Store> store_;
    // Shared by the copies, as what is made of it below.
    std::shared_ptr<Larger> larger_;
    // Shared by the copies, so that an image control's copy keeps what its paints made.
    std::shared_ptr<std::shared_ptr<const Picture>> made_ =
        std::make_shared<std::shared_ptr<const Picture>>();
};

}  // namespace toolkit
