// Which bitmap resources each image button shows, normal and pressed.
#pragma once

#include <array>
#include <string_view>

namespace ui {

// The ten buttons in the order their pictures are held and loaded.
enum Button : int {
    Programy,
    Historia,
    Oautorze,
    Lumbo,
    Ketrix,
    Tovel,
    Ovu,
    Brelo,
    RunProgram,
    StrzalkaUp,
    Button_Count
};

struct Button_Art {
    std::string_view control;
    std::string_view normal;
    std::string_view pressed;  // the same label drawn lower, as if pushed in
};

inline constexpr std::array<Button_Art, Button_Count> button_artwork = {{
    {"Img_Programy", "BMP_PROGRAMY", "BMP_PROGRAMY_WCISK"},
    {"Img_Historia", "BMP_HISTORIA", "BMP_HISTORIA_WCISK"},
    {"Img_Oautorze", "BMP_OAUTORZE", "BMP_OAUTORZE_WCISK"},
    {"Img_Lumbo", "BMP_LUMBO", "BMP_LUMBO_WCISK"},
    {"Img_Ketrix", "BMP_KETRIX", "BMP_KETRIX_WCISK"},
    {"Img_Tovel", "BMP_TOVEL", "BMP_TOVEL_WCISK"},
    {"Img_Ovu", "BMP_OVU", "BMP_OVU_WCISK"},
    {"Img_Brelo", "BMP_BRELO", "BMP_BRELO_WCISK"},
    {"Img_RunProgram", "BMP_RUNPROGRAM", "BMP_RUNPROGRAM_WCISK"},
    {"Img_StrzalkaUp", "BMP_STRZALKAUP", "BMP_STRZALKAUP_WCISK"},
}};

// The order in which the show handler gives the buttons their normal pictures.
inline constexpr std::array<Button, Button_Count> first_pictures_order = {
    Historia, Oautorze, StrzalkaUp, Lumbo, Ovu, Brelo, Tovel, Ketrix, RunProgram, Programy,
};

}  // namespace ui
