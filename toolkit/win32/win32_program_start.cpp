// Win32 backend: Path_Separator, Launch_Folder and Start_Program (program_start.h), through the
// shell's open verb, for files only.
#include "program_start.h"
#include "win32_backend.h"
#include "win32_late_imports.h"

namespace toolkit {

char Path_Separator() { return '\\'; }

// Windows resolves relative paths against the current folder's path, not the folder it held.
std::string Launch_Folder() { return {}; }

// The shell's answer is the whole start: nothing of it is learnt later.
Program_Start Start_Program(Form* owner, const std::string& executable,
                            const std::string& working_folder, const std::function<void()>&) {
    // The open verb would show a folder of that name in a file browser.
    const DWORD attributes = GetFileAttributesA(executable.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {};
    }
    const HWND owner_window = owner ? win32::Window_Of(*owner).Handle() : nullptr;
    // The shell starts an .exe itself, with no command interpreter between.
    const HINSTANCE result = win32::late::ShellExecuteA(owner_window, "open", executable.c_str(),
                                                        nullptr, working_folder.c_str(), SW_SHOW);
    // Values up to 32 are error codes, not instance handles.
    return {reinterpret_cast<INT_PTR>(result) > 32, {}};
}

}  // namespace toolkit
