// Reading a whole file by name, as the platform opens it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The whole file as bytes, or nothing when it cannot be opened: missing, a folder, unreadable,
// or held open by another program where the platform knows that. Opens for reading only.
std::optional<std::string> Read_File(std::string_view name);

}  // namespace toolkit
