// Temporary folders for the file and shell tests, through the ANSI file API the backend uses.
#include "temporary_folder.h"

#include <windows.h>

#include <stdexcept>

namespace win32_test {
namespace {

// Works depth first, because RemoveDirectoryA takes only an empty folder. No result is checked, so
// an entry that cannot be deleted stays behind together with its parent folders.
void Remove_Tree(const std::string& path) {
    WIN32_FIND_DATAA entry{};
    const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = entry.cFileName;
            // The search also lists the folder itself and its parent; following either would
            // recurse without end or delete outside the tree.
            if (name == "." || name == "..") {
                continue;
            }
            const std::string child = path + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                Remove_Tree(child);
            } else {
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(search, &entry));
        // The search keeps the folder open, so it has to end before the folder can be removed.
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}

}  // namespace

Temporary_Folder::Temporary_Folder() {
    char base[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH + 1, base);
    // CreateDirectoryA is itself the test for a free name, so no other process can take the name
    // in between. If the name ending in 5000 exists, the next round tries 5001; any other failure
    // throws instead of looping for ever.
    for (unsigned attempt = GetTickCount(); path_.empty(); ++attempt) {
        const std::string candidate = std::string(base) + "quorvane-" +
                                      std::to_string(GetCurrentProcessId()) + "-" +
                                      std::to_string(attempt);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate;
        } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
            throw std::runtime_error("cannot make a temporary folder in " + std::string(base));
        }
    }
}

Temporary_Folder::~Temporary_Folder() { Remove_Tree(path_); }

std::string Temporary_Folder::Make_Folder(const std::string& name) const {
    const std::string folder = path_ + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string Temporary_Folder::Write_File(const std::string& name, const std::string& bytes) const {
    const std::string file_name = path_ + "\\" + name;
    const HANDLE file = CreateFileA(file_name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return file_name;
}

In_Folder::In_Folder(const std::string& folder) {
    char previous[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(MAX_PATH + 1, previous);
    previous_ = previous;
    SetCurrentDirectoryA(folder.c_str());
}

// Windows does not remove a process's current folder, so this must run before the Temporary_Folder
// it entered is destroyed.
In_Folder::~In_Folder() { SetCurrentDirectoryA(previous_.c_str()); }

}  // namespace win32_test
