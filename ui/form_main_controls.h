// The main window's controls: the name of each, the normal and pressed bitmaps of its buttons, and
// the words a screen reader says of each image, since its pictures show them only as pixels.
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
    // The label of the picture, in the disk's language; for the up arrow, what it does.
    std::string_view words;
};

// The buttons of the lower pane carry the names the launcher logic knows them by.
inline constexpr std::array<Button_Art, Button_Count> button_artwork = {{
    {"Img_Programy", "BMP_PROGRAMY", "BMP_PROGRAMY_WCISK", "Programy"},
    {"Img_Historia", "BMP_HISTORIA", "BMP_HISTORIA_WCISK", "Historia"},
    {"Img_Oautorze", "BMP_OAUTORZE", "BMP_OAUTORZE_WCISK", "Od autora"},
    {quorvane::Control_Name(quorvane::Control::Img_Lumbo), "BMP_LUMBO", "BMP_LUMBO_WCISK", "Lumbo"},
    {quorvane::Control_Name(quorvane::Control::Img_Ketrix), "BMP_KETRIX", "BMP_KETRIX_WCISK",
     "Ketrix"},
    {quorvane::Control_Name(quorvane::Control::Img_Tovel), "BMP_TOVEL", "BMP_TOVEL_WCISK",
     "Tovel v.2"},
    {quorvane::Control_Name(quorvane::Control::Img_Ovu), "BMP_OVU", "BMP_OVU_WCISK", "OVU v.2"},
    {quorvane::Control_Name(quorvane::Control::Img_Brelo), "BMP_BRELO", "BMP_BRELO_WCISK",
     "Brelo v.3"},
    {quorvane::Control_Name(quorvane::Control::Img_RunProgram), "BMP_RUNPROGRAM",
     "BMP_RUNPROGRAM_WCISK", "uruchom program"},
    {quorvane::Control_Name(quorvane::Control::Img_StrzalkaUp), "BMP_STRZALKAUP",
     "BMP_STRZALKAUP_WCISK", "Zwiń"},
}};

constexpr std::string_view Name_Of(Button button) { return button_artwork[button].control; }

// The controls that are neither buttons nor known to the launcher logic.
inline constexpr std::string_view title_name = "Img_QVNvol3";
inline constexpr std::string_view timer_name = "Timer";

// The two pictures that are no buttons: the words they show, and the About picture's lines.
struct Graphic_Words {
    std::string_view control;
    std::string_view name;
    std::string_view description;
};

inline constexpr std::array<Graphic_Words, 2> graphic_words = {{
    {title_name, "Quorvane vol. 3", {}},
    {quorvane::Control_Name(quorvane::Control::Img_About), "Od autora",
     "Quorvane vol. 3\n"
     "Autor: Jan Wierzbicki\n"
     "Zbiór programów użytkowych i gier na jednym dysku.\n"
     "Każdy z nich można uruchomić prosto z tego menu.\n"
     "Wszystkie programy napisałem sam, w wolnych chwilach,\n"
     "więc proszę o wyrozumiałość dla drobnych błędów.\n"
     "Uwagi i pomysły chętnie przyjmę — to źródło zmian.\n"
     "Miłej zabawy!  Poznań, jesień"},
}};

// The order in which the show handler gives the buttons their normal pictures.
inline constexpr std::array<Button, Button_Count> first_pictures_order = {
    Historia, Oautorze, StrzalkaUp, Lumbo, Ovu, Brelo, Tovel, Ketrix, RunProgram, Programy,
};

}  // namespace ui
