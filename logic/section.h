// What the lower pane shows: one of the three sections, nothing, or the shrinking in between.
#pragma once

#include <cstdint>

namespace quorvane {

enum class Section : std::int32_t { None = 0, Programs = 1, History = 2, About = 3, Closing = 4 };

}  // namespace quorvane
