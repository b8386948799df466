// The loading baseline: a whole file read into a string with read(2), with nothing else done.
#pragma once

#include <string>

namespace bench {

// Raises std::runtime_error when the file cannot be read.
std::string Plain_Read(const std::string& name);

}  // namespace bench
