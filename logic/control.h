// The controls of the lower pane that the launcher logic shows and hides, with their form names.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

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

// The name each control has in the main window's design, in the order of the enum.
inline constexpr std::array<std::string_view, Control_Count> Control_Names = {
    "Img_StrzalkaUp", "Memo",       "Img_About", "Img_Lumbo",      "Img_Ovu",
    "Img_Tovel",      "Img_Ketrix", "Img_Brelo", "Img_RunProgram",
};

constexpr std::string_view Control_Name(Control control) {
    return Control_Names[static_cast<std::size_t>(control)];
}

}  // namespace quorvane
