// Linux backend: disks are made for file systems that ignore letter case; this finds a path on one
// that doesn't. Read_File and Start_Program look every name up through it.
#pragma once

#include <string>

namespace toolkit::posix {

// The path itself when it exists as written; otherwise, component by component, the entry of
// the same folder whose name matches ignoring ASCII case. Unresolvable parts stay as written.
std::string Resolve_Path_Case(const std::string& path);

}  // namespace toolkit::posix
