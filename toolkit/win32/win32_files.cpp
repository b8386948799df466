// Win32 backend: Read_File and Room_To_Run_Left (files.h), whole files of the disk opened for
// reading with no sharing.
#include <windows.h>

#include <algorithm>
#include <memory>

#include "files.h"

namespace toolkit {
namespace {

struct Handle_Closer {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Unique_Handle = std::unique_ptr<void, Handle_Closer>;

}  // namespace

std::optional<std::string> Read_File(std::string_view name) {
    // No sharing: a file another program is writing is not read half-written.
    const Unique_Handle file(CreateFileA(std::string(name).c_str(), GENERIC_READ, 0, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    // Only a file on a disk has an end to read to; a pipe or a device could block forever.
    LARGE_INTEGER size{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size) ||
        static_cast<unsigned long long>(size.QuadPart) > Largest_File) {
        return std::nullopt;
    }
    // One byte more than measured, so that the read which finds the end needs no growing of the
    // string and no copy of it.
    const auto measured = static_cast<std::size_t>(size.QuadPart);
    std::string data(measured + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == data.size()) {
            // The file grew since it was measured.
            if (filled > Largest_File) {
                return std::nullopt;
            }
            data.resize(std::min(data.size() + 65536, Largest_File + 1));
        }
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(data.size() - filled, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), data.data() + filled, wanted, &got, nullptr)) {
            return std::nullopt;
        }
        if (got == 0) {
            data.resize(filled);
            if (filled < measured) {
                data.shrink_to_fit();  // it held less than it claimed: only that is kept
            }
            return data;
        }
        filled += got;
    }
}

// Windows sets no limit of its own on what a process maps, short of the memory itself, which
// reading a file already meets as std::bad_alloc.
bool Room_To_Run_Left() { return true; }

}  // namespace toolkit
