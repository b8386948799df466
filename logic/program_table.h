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

// The six description files in the order they are read. The build lays out the demo disk and packs
// the Windows one from this same list.
inline constexpr std::array<std::string_view, 6> Description_Files = {
    "qvn1.dll", "qvn2.dll", "qvn3.dll", "qvn4.dll", "qvn5.dll", "qvn6.dll",
};

// The history's text comes from the one file that no program owns.
inline constexpr std::string_view History_File = Description_Files[0];

static_assert(
    [] {
        for (const Catalogue_Entry& entry : Catalogue) {
            bool listed = false;
            for (const std::string_view file : Description_Files) {
                listed = listed || file == entry.description_file;
            }
            if (!listed || entry.description_file == History_File) {
                return false;
            }
        }
        return true;
    }(),
    "every program's description file is listed, and none is the history's");

constexpr const Catalogue_Entry& Catalogue_Row(int number) { return Catalogue.at(number - 1); }

// The number of the program a button of the pane chooses; 0 for a control that chooses none.
constexpr int Program_Number(Control button) {
    for (const Catalogue_Entry& entry : Catalogue) {
        if (entry.button == button) {
            return entry.number;
        }
    }
    return 0;
}

// The program buttons in the order they stand in the pane, which the section shows them in.
constexpr std::array<Catalogue_Entry, 5> Buttons_Top_To_Bottom() {
    return {Catalogue_Row(1), Catalogue_Row(4), Catalogue_Row(2), Catalogue_Row(3),
            Catalogue_Row(5)};
}

// "..<sep>lumbo<sep>lumbo.exe" and "..<sep>lumbo", relative to the menu's folder.
std::string Working_Folder(const Catalogue_Entry& entry, char separator);
std::string Executable_Path(const Catalogue_Entry& entry, char separator);

}  // namespace quorvane
