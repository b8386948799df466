// Pictures for dense screens: the drawing nearest in size, resampled where no drawing has the
// size the screen needs, the same way on every platform.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "picture.h"

namespace toolkit {
namespace {

// The source pixels one target pixel is made of along one axis, with their weights: drawn down,
// every source pixel the target covers, by how much of it is covered; drawn up, the two nearest
// source pixels, linearly by distance.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> Taps_Of(int from, int to) {
    std::vector<Taps> all(static_cast<std::size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        Taps& taps = all[static_cast<std::size_t>(i)];
        if (ratio >= 1) {
            const double begin = i * ratio;
            const double end = (i + 1) * ratio;
            taps.first = static_cast<int>(begin);
            for (int s = taps.first; s < end && s < from; ++s) {
                const double covered = std::min<double>(s + 1, end) - std::max<double>(s, begin);
                taps.weights.push_back(static_cast<float>(covered / ratio));
            }
        } else {
            const double centre = (i + 0.5) * ratio - 0.5;
            const int left = std::clamp(static_cast<int>(std::floor(centre)), 0, from - 1);
            taps.first = left;
            if (left + 1 < from) {
                const auto t = static_cast<float>(std::clamp(centre - left, 0.0, 1.0));
                taps.weights = {1 - t, t};
            } else {
                taps.weights = {1};  // past the last centre: the edge pixel itself
            }
        }
    }
    return all;
}

constexpr float Channel(std::uint32_t pixel, int shift) {
    return static_cast<float>((pixel >> shift) & 0xFFu);
}

}  // namespace

Picture Picture::Resampled(int width, int height) const {
    const std::vector<Taps> across = Taps_Of(width_, width);
    const std::vector<Taps> down = Taps_Of(height_, height);
    // Rows first, into three channels of floats; then the columns of that.
    std::vector<float> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height_) *
                            3);
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* source = Pixels() + static_cast<std::ptrdiff_t>(y) * width_;
        for (int x = 0; x < width; ++x) {
            const Taps& taps = across[static_cast<std::size_t>(x)];
            float* out = &rows[(static_cast<std::size_t>(y) * width + x) * 3];
            for (std::size_t k = 0; k < taps.weights.size(); ++k) {
                const std::uint32_t pixel = source[taps.first + static_cast<int>(k)];
                out[0] += taps.weights[k] * Channel(pixel, 16);
                out[1] += taps.weights[k] * Channel(pixel, 8);
                out[2] += taps.weights[k] * Channel(pixel, 0);
            }
        }
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    const auto byte = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
    };
    for (int y = 0; y < height; ++y) {
        const Taps& taps = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float sum[3] = {0, 0, 0};
            for (std::size_t k = 0; k < taps.weights.size(); ++k) {
                const float* in =
                    &rows[((static_cast<std::size_t>(taps.first) + k) * width + x) * 3];
                for (int c = 0; c < 3; ++c) {
                    sum[c] += taps.weights[k] * in[c];
                }
            }
            pixels[static_cast<std::size_t>(y) * width + x] =
                0xFF000000u | byte(sum[0]) << 16 | byte(sum[1]) << 8 | byte(sum[2]);
        }
    }
    return Picture(width, height, std::move(pixels));
}

const Picture& Picture::For_Scale(double scale) const {
    if (Empty()) {
        return *this;
    }
    const int width = std::max(1, static_cast<int>(std::lround(width_ * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(height_ * scale)));
    if (width == width_ && height == height_) {
        return *this;
    }
    const Picture* twice = scale > 1 ? Twice() : nullptr;
    const Picture& source = twice != nullptr ? *twice : *this;
    if (width == source.width_ && height == source.height_) {
        return source;
    }
    const std::shared_ptr<const Picture>& made = *made_;
    if (!made || made->width_ != width || made->height_ != height) {
        *made_ = std::make_shared<const Picture>(source.Resampled(width, height));
    }
    return **made_;
}

}  // namespace toolkit
