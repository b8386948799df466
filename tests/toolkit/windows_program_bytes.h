// The headers of Windows program files, as small as wine's checks of them allow, for tests.
#pragma once

#include <cstdint>
#include <string>

namespace toolkit_test {

constexpr std::uint16_t Machine_I386 = 0x014C;
constexpr std::uint16_t Machine_Amd64 = 0x8664;
// An executable image, for a 32-bit word machine.
constexpr std::uint16_t Executable = 0x0102;

// A DOS header pointing at a PE signature and file header for the machine, and no more.
inline std::string Pe_Program(std::uint16_t machine, std::uint16_t characteristics = Executable) {
    std::string bytes(0x40 + 24, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = 0x40;
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    bytes[0x44] = static_cast<char>(machine & 0xFF);
    bytes[0x45] = static_cast<char>(machine >> 8);
    bytes[0x56] = static_cast<char>(characteristics & 0xFF);
    bytes[0x57] = static_cast<char>(characteristics >> 8);
    return bytes;
}

}  // namespace toolkit_test
