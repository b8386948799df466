// Unpacking zlib streams (RFC 1950): the artwork is stored packed, which keeps the Windows
// executable small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace toolkit {

// The bytes the stream holds, or nothing when it is no whole, well-formed zlib stream (its
// checksum included, nothing after it) or would unpack to more than `limit` bytes.
std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> stream,
                                                 std::size_t limit);

// The first `count` bytes the stream unpacks to, or all of them when it holds fewer; nothing when
// the stream is broken before they are out. What comes after them is left unread and unchecked.
std::optional<std::vector<std::uint8_t>> Inflate_Start(std::span<const std::uint8_t> stream,
                                                       std::size_t count);

}  // namespace toolkit
