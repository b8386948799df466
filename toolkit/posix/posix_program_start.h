// Linux backend: starting a program of the disk, and watching a start that wine may still give up.
#pragma once

#include <chrono>
#include <string>

namespace toolkit::posix {

struct Start_Result {
    bool started = false;
    // For a program handed to wine, which can give it up once it has it: a pipe's end that
    // becomes readable once that is decided, for Gave_Up. -1 when the start was all there is.
    // The caller closes it.
    int watch = -1;
    // When it was not started, why, where more is known than that: words that follow the
    // program's name in a message.
    std::string reason;
};

// Starts the program as Start_Program (program_start.h) does; a program handed to wine is watched
// until it ends, and an end by a signal is taken for wine's giving it up within watch_time of
// its start.
Start_Result Start_Program(const std::string& executable, const std::string& working_folder,
                           std::chrono::milliseconds watch_time);

// Once the watch is readable: whether wine gave the program up.
bool Gave_Up(int watch);

}  // namespace toolkit::posix
