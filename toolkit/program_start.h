// Starting another program of the disk from its own folder.
#pragma once

#include <string>

namespace toolkit {

class Form;

// The separator of relative paths on this platform.
char Path_Separator();

// Starts the executable in the working folder with no parameters, shown normally, and returns
// without waiting for it; false when it could not be started. The program is run directly,
// never through a command interpreter. The owner, if any, is the window the platform may
// attach its own messages to.
bool Start_Program(const Form* owner, const std::string& executable,
                   const std::string& working_folder);

}  // namespace toolkit
