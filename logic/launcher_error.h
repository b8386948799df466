// The error the launcher logic raises; whoever delivered the event shows its message to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace quorvane {

class Launcher_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quorvane
