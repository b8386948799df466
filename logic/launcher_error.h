// The error the launcher logic raises; whoever delivered the event shows its message to the user.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane {

class Launcher_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message of a description file the menu cannot read or show.
inline std::string Cannot_Open_File(std::string_view file) {
    return "Cannot open file " + std::string(file);
}

}  // namespace quorvane
