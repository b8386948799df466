// The main window's controls: the name of each, and the normal and pressed bitmaps of its buttons.
#pragma once

#include <array>
#include <string_view>

#include "control.h"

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

// The buttons of the lower pane carry the names the launcher logic knows them by.
inline constexpr std::array<Button_Art, Button_Count> button_artwork = {{
    {"Img_Programy", "BMP_PROGRAMY", "BMP_PROGRAMY_WCISK"},
    {"Img_Historia", "BMP_HISTORIA", "BMP_HISTORIA_WCISK"},
    {"Img_Oautorze", "BMP_OAUTORZE", "BMP_OAUTORZE_WCISK"},
    {quorvane::Control_Name(quorvane::Control::Img_Lumbo), "BMP_LUMBO", "BMP_LUMBO_WCISK"},
    {quorvane::Control_Name(quorvane::Control::Img_Ketrix), "BMP_KETRIX", "BMP_KETRIX_WCISK"},
    {quorvane::Control_Name(quorvane::Control::Img_Tovel), "BMP_TOVEL", "BMP_TOVEL_WCISK"},
    {quorvane::Control_Name(quorvane::Control::Img_Ovu), "BMP_OVU", "BMP_OVU_WCISK"},
    {quorvane::Control_Name(quorvane::Control::Img_Brelo), "BMP_BRELO", "BMP_BRELO_WCISK"},
    {quorvane::Control_Name(quorvane::Control::Img_RunProgram), "BMP_RUNPROGRAM",
     "BMP_RUNPROGRAM_WCISK"},
    {quorvane::Control_Name(quorvane::Control::Img_StrzalkaUp), "BMP_STRZALKAUP",
     "BMP_STRZALKAUP_WCISK"},
}};

constexpr std::string_view Name_Of(Button button) { return button_artwork[button].control; }

// The controls that are neither buttons nor known to the launcher logic.
inline constexpr std::string_view title_name = "Img_QVNvol3";
inline constexpr std::string_view timer_name = "Timer";

// The order in which the show handler gives the buttons their normal pictures.
inline constexpr std::array<Button, Button_Count> first_pictures_order = {
    Historia, Oautorze, StrzalkaUp, Lumbo, Ovu, Brelo, Tovel, Ketrix, RunProgram, Programy,
};

}  // namespace ui
