// The controls of the lower pane that the launcher logic shows and hides; the window binds each to
// its own control of the same name.
#pragma once

#include <cstddef>

namespace quorvane {

enum class Control {
    Img_StrzalkaUp,
    Memo,
    Img_About,
    Img_Lumbo,
    Img_Ovu,
    Img_Tovel,
    Img_Ketrix,
    Img_Brelo,
    Img_RunProgram,
};

inline constexpr std::size_t Control_Count = 9;

}  // namespace quorvane
