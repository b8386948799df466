// The disk's programs: their buttons, description files, executables and working folders.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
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

// The rows of the disk's table (logic/disk_table.cmake): Catalogue, each program in the order its
// button stands in the pane, top to bottom, which the section shows them in, and Description_Files,
// the six description files in the order they are read.
#include "disk_table_rows.h"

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

static_assert(
    [] {
        for (std::size_t number = 1; number <= Catalogue.size(); ++number) {
            std::size_t rows = 0;
            for (const Catalogue_Entry& entry : Catalogue) {
                rows += static_cast<std::size_t>(entry.number) == number ? 1 : 0;
            }
            if (rows != 1) {
                return false;
            }
        }
        return true;
    }(),
    "the programs are numbered from 1 up, each number once");

constexpr const Catalogue_Entry& Catalogue_Row(int number) {
    for (const Catalogue_Entry& entry : Catalogue) {
        if (entry.number == number) {
            return entry;
        }
    }
    throw std::out_of_range("no program of that number");
}

// The number of the program a button of the pane chooses; 0 for a control that chooses none.
constexpr int Program_Number(Control button) {
    for (const Catalogue_Entry& entry : Catalogue) {
        if (entry.button == button) {
            return entry.number;
        }
    }
    return 0;
}

// "..<sep>lumbo<sep>lumbo.exe" and "..<sep>lumbo", relative to the menu's folder.
std::string Working_Folder(const Catalogue_Entry& entry, char separator);
std::string Executable_Path(const Catalogue_Entry& entry, char separator);

}  // namespace quorvane
