// Win32 backend: Current_Folder_Holds, Executable_Folder_Holds and Enter_Executable_Folder
// (start_folder.h), with the executable's folder as the system names it, in UTF-16, so that a
// folder with letters outside the ANSI code page is still found.
#include <windows.h>

#include <string>

#include "start_folder.h"

namespace toolkit {
namespace {

std::wstring Executable_Folder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // the name was cut short
    }
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return {};
    }
    // "D:" alone would name the drive's current folder, not its root.
    return path.substr(0, separator == 2 && path[1] == L':' ? separator + 1 : separator);
}

bool Is_File(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// The disk's names are opened through the ANSI functions elsewhere; here too, so that both agree.
bool Current_Folder_Holds(std::string_view name) {
    return Is_File(GetFileAttributesA(std::string(name).c_str()));
}

bool Executable_Folder_Holds(std::string_view name) {
    std::wstring path = Executable_Folder();
    if (path.empty()) {
        return false;
    }
    if (path.back() != L'\\') {
        path += L'\\';
    }
    const int size = static_cast<int>(name.size());
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, name.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, name.data(), size, wide.data(), static_cast<int>(wide.size()));
    path += wide;
    return Is_File(GetFileAttributesW(path.c_str()));
}

bool Enter_Executable_Folder() {
    const std::wstring folder = Executable_Folder();
    return !folder.empty() && SetCurrentDirectoryW(folder.c_str());
}

}  // namespace toolkit
