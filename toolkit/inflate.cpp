// Unpacking zlib streams: the zlib header and checksum around deflate's stored, fixed and dynamic
// blocks, every read checked against the end of the input and every copy against the output.
#include "inflate.h"

#include <array>

namespace toolkit {
namespace {

struct Malformed {};

// Bits of the input, least significant first, as deflate packs them.
class Bits {
public:
    Bits(std::span<const std::uint8_t> in, std::size_t at) : in_(in), at_(at) {}

    unsigned Take(int count) {
        while (held_ < count) {
            if (at_ >= in_.size()) {
                throw Malformed{};
            }
            buffer_ |= static_cast<std::uint32_t>(in_[at_++]) << held_;
            held_ += 8;
        }
        const unsigned value = buffer_ & ((1u << count) - 1);
        buffer_ >>= count;
        held_ -= count;
        return value;
    }
    // Drops what is left of the current byte; bits are only ever taken from whole bytes.
    void Align() {
        buffer_ = 0;
        held_ = 0;
    }
    std::uint8_t Byte() {
        if (at_ >= in_.size()) {
            throw Malformed{};
        }
        return in_[at_++];
    }
    bool At_End() const { return at_ == in_.size(); }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_;
    std::uint32_t buffer_ = 0;
    int held_ = 0;
};

constexpr int max_bits = 15;

// A canonical Huffman code: how many codes each length has, and the symbols in code order.
class Huffman {
public:
    Huffman(const std::uint8_t* lengths, int count) : symbols_(static_cast<std::size_t>(count)) {
        for (int i = 0; i < count; ++i) {
            ++counts_[lengths[i]];
        }
        counts_[0] = 0;
        int left = 1;
        for (int length = 1; length <= max_bits; ++length) {
            left = left * 2 - counts_[static_cast<std::size_t>(length)];
            if (left < 0) {
                throw Malformed{};  // more codes than the lengths can hold
            }
        }
        std::array<int, max_bits + 2> offsets{};
        for (int length = 1; length <= max_bits; ++length) {
            offsets[static_cast<std::size_t>(length) + 1] =
                offsets[static_cast<std::size_t>(length)] +
                counts_[static_cast<std::size_t>(length)];
        }
        for (int symbol = 0; symbol < count; ++symbol) {
            if (lengths[symbol] != 0) {
                symbols_[static_cast<std::size_t>(offsets[lengths[symbol]]++)] =
                    static_cast<std::uint16_t>(symbol);
            }
        }
    }

    int Decode(Bits& bits) const {
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= max_bits; ++length) {
            code |= static_cast<int>(bits.Take(1));
            const int count = counts_[static_cast<std::size_t>(length)];
            if (code - first < count) {
                return symbols_[static_cast<std::size_t>(index + code - first)];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw Malformed{};  // a code the lengths leave unused
    }

private:
    std::array<int, max_bits + 1> counts_{};
    std::vector<std::uint16_t> symbols_;
};

constexpr std::array<std::uint16_t, 29> length_base = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> length_extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> distance_base = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> distance_extra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class Output {
public:
    explicit Output(std::size_t limit) : limit_(limit) {}

    void Put(std::uint8_t byte) {
        if (bytes_.size() >= limit_) {
            throw Malformed{};
        }
        bytes_.push_back(byte);
    }
    void Copy(std::size_t distance, std::size_t length) {
        if (distance == 0 || distance > bytes_.size()) {
            throw Malformed{};
        }
        for (std::size_t i = 0; i < length; ++i) {
            Put(bytes_[bytes_.size() - distance]);
        }
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::size_t limit_;
    std::vector<std::uint8_t> bytes_;
};

void Stored_Block(Bits& bits, Output& out) {
    bits.Align();
    const unsigned length = bits.Byte() | static_cast<unsigned>(bits.Byte()) << 8;
    const unsigned complement = bits.Byte() | static_cast<unsigned>(bits.Byte()) << 8;
    if ((length ^ 0xFFFFu) != complement) {
        throw Malformed{};
    }
    for (unsigned i = 0; i < length; ++i) {
        out.Put(bits.Byte());
    }
}

void Coded_Block(Bits& bits, Output& out, const Huffman& literals, const Huffman& distances) {
    for (;;) {
        const int symbol = literals.Decode(bits);
        if (symbol < 256) {
            out.Put(static_cast<std::uint8_t>(symbol));
            continue;
        }
        if (symbol == 256) {
            return;
        }
        const auto length_code = static_cast<std::size_t>(symbol - 257);
        if (length_code >= length_base.size()) {
            throw Malformed{};
        }
        const std::size_t length = length_base[length_code] + bits.Take(length_extra[length_code]);
        const auto distance_code = static_cast<std::size_t>(distances.Decode(bits));
        if (distance_code >= distance_base.size()) {
            throw Malformed{};
        }
        out.Copy(distance_base[distance_code] + bits.Take(distance_extra[distance_code]), length);
    }
}

void Fixed_Block(Bits& bits, Output& out) {
    static const auto codes = [] {
        std::array<std::uint8_t, 288 + 30> lengths{};
        for (std::size_t i = 0; i < 288; ++i) {
            lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        }
        for (std::size_t i = 288; i < lengths.size(); ++i) {
            lengths[i] = 5;
        }
        return std::array<Huffman, 2>{Huffman(lengths.data(), 288),
                                      Huffman(lengths.data() + 288, 30)};
    }();
    Coded_Block(bits, out, codes[0], codes[1]);
}

void Dynamic_Block(Bits& bits, Output& out) {
    const int literal_count = static_cast<int>(bits.Take(5)) + 257;
    const int distance_count = static_cast<int>(bits.Take(5)) + 1;
    const int length_code_count = static_cast<int>(bits.Take(4)) + 4;
    if (literal_count > 286 || distance_count > 30) {
        throw Malformed{};
    }
    constexpr std::array<std::uint8_t, 19> order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                    11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 19> length_lengths{};
    for (int i = 0; i < length_code_count; ++i) {
        length_lengths[order[static_cast<std::size_t>(i)]] =
            static_cast<std::uint8_t>(bits.Take(3));
    }
    const Huffman length_code(length_lengths.data(), 19);
    std::array<std::uint8_t, 286 + 30> lengths{};
    const int total = literal_count + distance_count;
    for (int i = 0; i < total;) {
        const int symbol = length_code.Decode(bits);
        if (symbol < 16) {
            lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t repeated = 0;
        int times = 0;
        if (symbol == 16) {
            if (i == 0) {
                throw Malformed{};
            }
            repeated = lengths[static_cast<std::size_t>(i - 1)];
            times = 3 + static_cast<int>(bits.Take(2));
        } else if (symbol == 17) {
            times = 3 + static_cast<int>(bits.Take(3));
        } else {
            times = 11 + static_cast<int>(bits.Take(7));
        }
        if (i + times > total) {
            throw Malformed{};
        }
        while (times-- > 0) {
            lengths[static_cast<std::size_t>(i++)] = repeated;
        }
    }
    if (lengths[256] == 0) {
        throw Malformed{};  // a block that could never end
    }
    Coded_Block(bits, out, Huffman(lengths.data(), literal_count),
                Huffman(lengths.data() + literal_count, distance_count));
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> stream,
                                                 std::size_t limit) {
    // The header: deflate with a window of at most 32 KiB, no preset dictionary, checked.
    if (stream.size() < 2 || (stream[0] & 0x0F) != 8 || (stream[0] >> 4) > 7 ||
        (stream[1] & 0x20) != 0 || (stream[0] << 8 | stream[1]) % 31 != 0) {
        return std::nullopt;
    }
    try {
        Bits bits(stream, 2);
        Output out(limit);
        bool last = false;
        while (!last) {
            last = bits.Take(1) == 1;
            switch (bits.Take(2)) {
                case 0:
                    Stored_Block(bits, out);
                    break;
                case 1:
                    Fixed_Block(bits, out);
                    break;
                case 2:
                    Dynamic_Block(bits, out);
                    break;
                default:
                    return std::nullopt;
            }
        }
        bits.Align();
        std::uint32_t checksum = 0;
        for (int i = 0; i < 4; ++i) {
            checksum = checksum << 8 | bits.Byte();
        }
        if (checksum != Adler32(out.Bytes()) || !bits.At_End()) {
            return std::nullopt;
        }
        return out.Take();
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

}  // namespace toolkit
