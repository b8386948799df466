// Starting another program of the disk from its own folder.
#pragma once

#include <functional>
#include <string>

namespace toolkit {

class Form;

// The separator of relative paths on this platform.
char Path_Separator();

// The folder that later launches resolve their relative paths against, fixed at the call. Where
// the current folder is held as the folder itself (POSIX), its path: a medium pulled and put back
// at the same place is then found again, though the folder held is gone. Empty where the current
// folder is held as a path already (Windows), or is gone: paths then stay relative to it.
std::string Launch_Folder();

// Whether a program was started; when not, why, where the platform knows more than that it could
// not be: words that follow the program's name in a message, empty otherwise.
struct Program_Start {
    bool started = false;
    std::string reason;
    explicit operator bool() const { return started; }
};

// Starts the executable in the working folder with no parameters, shown normally, and returns
// without waiting for it. The program is run directly,
// never through a command interpreter. The owner, if any, is the window the platform may
// attach its own messages to. Where a start is decided only later (on Linux, wine can give up a
// Windows program within seconds of taking it), a program given up brings the owner's
// application back from the taskbar, and then gave_up is delivered to the owner as its events
// are (Form::Deliver); never once the owner is gone.
Program_Start Start_Program(Form* owner, const std::string& executable,
                            const std::string& working_folder,
                            const std::function<void()>& gave_up);

}  // namespace toolkit
