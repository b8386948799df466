// What a screen reader says of each image control: the words its picture shows, in the disk's
// language, or what the control does where the picture shows no words.
#pragma once

#include <array>
#include <string_view>

namespace ui {

struct Control_Words {
    std::string_view control;
    std::string_view name;
    std::string_view description;  // the picture's further lines, or empty
};

inline constexpr std::array<Control_Words, 12> control_words = {{
    {"Img_Programy", "Programy", {}},
    {"Img_QVNvol3", "Quorvane vol. 3", {}},
    {"Img_Historia", "Historia", {}},
    {"Img_Oautorze", "Od autora", {}},
    {"Img_StrzalkaUp", "Zwiń", {}},
    {"Img_Lumbo", "Lumbo", {}},
    {"Img_Ovu", "OVU v.2", {}},
    {"Img_Brelo", "Brelo v.3", {}},
    {"Img_Tovel", "Tovel v.2", {}},
    {"Img_Ketrix", "Ketrix", {}},
    {"Img_RunProgram", "uruchom program", {}},
    {"Img_About", "Od autora",
     "Quorvane vol. 3\n"
     "Autor: Jan Wierzbicki\n"
     "Zbiór programów użytkowych i gier na jednym dysku.\n"
     "Każdy z nich można uruchomić prosto z tego menu.\n"
     "Wszystkie programy napisałem sam, w wolnych chwilach,\n"
     "więc proszę o wyrozumiałość dla drobnych błędów.\n"
     "Uwagi i pomysły chętnie przyjmę — to źródło zmian.\n"
     "Miłej zabawy!  Poznań, jesień"},
}};

}  // namespace ui
