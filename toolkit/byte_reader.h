// Little-endian numbers from a file's bytes, each read checked against the end of the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "error.h"

namespace toolkit {

class Byte_Reader {
public:
    // A read past the end raises "<what> is not valid"; what names the kind of file.
    Byte_Reader(std::span<const std::uint8_t> bytes, std::string_view what)
        : bytes_(bytes), what_(what) {}

    std::size_t Size() const { return bytes_.size(); }
    [[noreturn]] void Invalid() const { throw Error(std::string(what_) + " is not valid"); }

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
    std::string_view what_;
};

}  // namespace toolkit
