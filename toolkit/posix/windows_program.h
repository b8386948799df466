// What a program file of the disk is to wine, read from its headers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace toolkit::posix {

// The machines a Windows program may be made for that wine runs: the code of the program's file
// header, and the name of wine's folders of built-in libraries for it.
struct Machine {
    std::uint16_t code;
    std::string_view architecture;
};
inline constexpr std::array<Machine, 4> Machines{{
    {0x014C, "i386"},
    {0x8664, "x86_64"},
    {0x01C4, "arm"},
    {0xAA64, "aarch64"},
}};

struct Windows_Program {
    enum class Kind {
        // No "MZ" at its start: a program of this system, if any.
        Native,
        // "MZ", but no program any wine loads: cut short, a library, or made for a machine wine
        // knows nothing of.
        Unloadable,
        Windows,
    };
    Kind kind = Kind::Native;
    // For Windows: the machine it is made for, under the name of wine's folders of built-in
    // libraries ("i386", "x86_64"...). 16-bit and DOS programs run on wine's 32-bit side.
    std::string_view architecture;
};

// Reads the headers of the open file; the file's position is left where it was.
Windows_Program Read_Windows_Program(int fd);

}  // namespace toolkit::posix
