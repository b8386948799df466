// Reading the DOS header, and the headers it points to, of a program file.
#include "windows_program.h"

#include <unistd.h>

#include <array>
#include <cstdint>

#include "byte_reader.h"

namespace toolkit::posix {
namespace {

constexpr off_t Dos_Header_Size = 64;
// Where the DOS header keeps the offset of the newer headers (e_lfanew).
constexpr std::size_t New_Header_Offset = 0x3C;
// The signature "PE\0\0" and the file header that follows it.
constexpr std::size_t Pe_Headers_Size = 24;
constexpr std::uint16_t Executable_Image = 0x0002;
constexpr std::uint16_t Dynamic_Library = 0x2000;

// As many bytes as the file holds at the offset, up to the buffer's size.
template <std::size_t Size>
std::size_t Read_At(int fd, off_t offset, std::array<unsigned char, Size>& buffer) {
    std::size_t got = 0;
    while (got < Size) {
        const ssize_t n = ::pread(fd, buffer.data() + got, Size - got, offset + off_t(got));
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

}  // namespace

Windows_Program Read_Windows_Program(int fd) {
    using Kind = Windows_Program::Kind;
    std::array<unsigned char, Dos_Header_Size> dos{};
    const std::size_t dos_size = Read_At(fd, 0, dos);
    if (dos_size < 2 || dos[0] != 'M' || dos[1] != 'Z') {
        return {Kind::Native, {}};
    }
    if (dos_size < dos.size()) {
        return {Kind::Unloadable, {}};
    }
    std::array<unsigned char, Pe_Headers_Size> pe{};
    const Byte_Reader dos_fields(dos, "Program file");
    const std::size_t pe_size = Read_At(fd, off_t(dos_fields.U32(New_Header_Offset)), pe);
    if (pe_size >= 4 && pe[0] == 'P' && pe[1] == 'E' && pe[2] == 0 && pe[3] == 0) {
        if (pe_size < pe.size()) {
            return {Kind::Unloadable, {}};
        }
        const Byte_Reader pe_fields(pe, "Program file");
        const std::uint16_t characteristics = pe_fields.U16(22);
        if ((characteristics & Executable_Image) == 0 || (characteristics & Dynamic_Library) != 0) {
            return {Kind::Unloadable, {}};
        }
        const std::uint16_t machine = pe_fields.U16(4);
        for (const Machine& known : Machines) {
            if (known.code == machine) {
                return {Kind::Windows, known.architecture};
            }
        }
        return {Kind::Unloadable, {}};
    }
    // A 16-bit Windows program ("NE"), or a DOS program whose header points nowhere in particular.
    return {Kind::Windows, "i386"};
}

}  // namespace toolkit::posix
