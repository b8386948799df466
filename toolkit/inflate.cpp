// Unpacking zlib streams with zlib itself, held to a limit and to the stream's own end.
#include "inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace toolkit {

namespace {

// Sets the stream up to read all of its input; false when zlib's counters cannot hold the input's
// size or the output's, or zlib could not start.
bool Start(z_stream& z, std::span<const std::uint8_t> stream, std::size_t output) {
    constexpr std::size_t most = std::numeric_limits<uInt>::max() - 1;
    if (stream.size() > most || output > most || inflateInit(&z) != Z_OK) {
        return false;
    }
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> stream,
                                                 std::size_t limit) {
    z_stream z{};
    if (!Start(z, stream, limit)) {
        return std::nullopt;
    }
    // The output grows as it fills, to one byte past the limit: a stream that fills that much
    // unpacks to more than the limit allows.
    std::vector<std::uint8_t> out(std::min(limit + 1, stream.size() * 4 + 256));
    std::size_t unpacked = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        if (unpacked == out.size()) {
            if (out.size() > limit) {
                break;
            }
            out.resize(std::min(limit + 1, out.size() * 2));
        }
        z.next_out = out.data() + unpacked;
        z.avail_out = static_cast<uInt>(out.size() - unpacked);
        result = inflate(&z, Z_NO_FLUSH);
        unpacked = out.size() - z.avail_out;
    }
    inflateEnd(&z);
    // Whole: the stream ended, its checksum checked, with nothing after it.
    if (result != Z_STREAM_END || z.avail_in != 0 || unpacked > limit) {
        return std::nullopt;
    }
    out.resize(unpacked);
    return out;
}

std::optional<std::vector<std::uint8_t>> Inflate_Start(std::span<const std::uint8_t> stream,
                                                       std::size_t count) {
    z_stream z{};
    if (!Start(z, stream, count)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(count);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(count);
    int result = Z_OK;
    while (result == Z_OK && z.avail_out != 0) {
        result = inflate(&z, Z_NO_FLUSH);
    }
    inflateEnd(&z);
    if (result != Z_OK && result != Z_STREAM_END) {
        return std::nullopt;
    }
    out.resize(count - z.avail_out);
    return out;
}

}  // namespace toolkit
