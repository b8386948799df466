// The disk's five programs: their buttons, description files, executables and working folders.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "control.h"

namespace quorvane {

struct Catalogue_Entry {
    int number;  // 1 to 5
    Control button;
    std::string_view description_file;
    // The program lies in this sibling folder of the menu's folder, as "<folder>.exe".
    std::string_view folder;
};

inline constexpr std::array<Catalogue_Entry, 5> Catalogue = {{
    {1, Control::Img_Lumbo, "qvn5.dll", "lumbo"},
    {2, Control::Img_Ovu, "qvn3.dll", "ovu"},
    {3, Control::Img_Tovel, "qvn4.dll", "tovel"},
    {4, Control::Img_Ketrix, "qvn6.dll", "ketrix"},
    {5, Control::Img_Brelo, "qvn2.dll", "brelo"},
}};

inline constexpr std::string_view History_File = "qvn1.dll";

constexpr const Catalogue_Entry& Catalogue_Row(int number) { return Catalogue.at(number - 1); }

// The program buttons in the order they stand in the pane, which the section shows them in.
constexpr std::array<Catalogue_Entry, 5> Buttons_Top_To_Bottom() {
    return {Catalogue_Row(1), Catalogue_Row(4), Catalogue_Row(2), Catalogue_Row(3),
            Catalogue_Row(5)};
}

// "..<sep>lumbo<sep>lumbo.exe" and "..<sep>lumbo", relative to the menu's folder.
std::string Working_Folder(const Catalogue_Entry& entry, char separator);
std::string Executable_Path(const Catalogue_Entry& entry, char separator);

}  // namespace quorvane
