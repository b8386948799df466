// The main window's controls, one row each: what the window makes them from, the pictures of its
// buttons, the words a screen reader says of each image, since its pictures show them only as
// pixels, and the control of the launcher logic each stands for.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "control.h"
#include "form_description.h"
#include "program_table.h"

namespace ui {

struct Control_Row {
    std::string_view name{};
    toolkit::Component_Kind kind = toolkit::Component_Kind::Image;
    toolkit::Rect bounds{};  // as designed
    bool visible = false;    // from the start
    // A button's normal bitmap, which the show handler loads. Its pressed one shows the same label
    // drawn lower, as if pushed in, and bears the same name ending in _WCISK.
    std::string_view button{};
    // A graphic's own bitmap, drawn from the window's creation on.
    std::string_view picture{};
    // An image's label, in the disk's language; for the up arrow, what it does.
    std::string_view words{};
    std::string_view description{};
    // The id the launcher logic shows and hides it by, if it does.
    std::optional<quorvane::Control> logic{};
    int interval_ms = 0;  // the timer's; it starts disabled
};

inline constexpr std::string_view pressed_suffix = "_WCISK";

// What the About picture says, line by line, for a screen reader to read out.
inline constexpr std::string_view about_lines =
    "Quorvane vol. 3\n"
    "Autor: Jan Wierzbicki\n"
    "Zbiór programów użytkowych i gier na jednym dysku.\n"
    "Każdy z nich można uruchomić prosto z tego menu.\n"
    "Wszystkie programy napisałem sam, w wolnych chwilach,\n"
    "więc proszę o wyrozumiałość dla drobnych błędów.\n"
    "Uwagi i pomysły chętnie przyjmę — to źródło zmian.\n"
    "Miłej zabawy!  Poznań, jesień";

// In the order the window makes them: where image controls overlap, the later one lies on top.
inline constexpr std::array<Control_Row, 14> controls = {{
    {.name = "Img_Programy",
     .bounds = {24, 16, 139, 50},
     .visible = true,
     .button = "BMP_PROGRAMY",
     .words = "Programy"},
    {.name = "Img_QVNvol3",
     .bounds = {304, 24, 320, 125},
     .visible = true,
     .picture = "QVNVOL3",
     .words = "Quorvane vol. 3"},
    {.name = "Img_Historia",
     .bounds = {24, 64, 114, 44},
     .visible = true,
     .button = "BMP_HISTORIA",
     .words = "Historia"},
    {.name = "Img_Oautorze",
     .bounds = {24, 112, 141, 43},
     .visible = true,
     .button = "BMP_OAUTORZE",
     .words = "Od autora"},
    {.name = "Img_StrzalkaUp",
     .bounds = {0, 184, 38, 71},
     .button = "BMP_STRZALKAUP",
     .words = "Zwiń",
     .logic = quorvane::Control::Img_StrzalkaUp},
    {.name = "Img_Lumbo",
     .bounds = {40, 184, 92, 41},
     .button = "BMP_LUMBO",
     .words = "Lumbo",
     .logic = quorvane::Control::Img_Lumbo},
    {.name = "Img_Ovu",
     .bounds = {40, 282, 113, 41},
     .button = "BMP_OVU",
     .words = "OVU v.2",
     .logic = quorvane::Control::Img_Ovu},
    {.name = "Img_Brelo",
     .bounds = {40, 378, 120, 45},
     .button = "BMP_BRELO",
     .words = "Brelo v.3",
     .logic = quorvane::Control::Img_Brelo},
    {.name = "Img_Tovel",
     .bounds = {40, 330, 139, 41},
     .button = "BMP_TOVEL",
     .words = "Tovel v.2",
     .logic = quorvane::Control::Img_Tovel},
    {.name = "Img_Ketrix",
     .bounds = {40, 230, 91, 42},
     .button = "BMP_KETRIX",
     .words = "Ketrix",
     .logic = quorvane::Control::Img_Ketrix},
    {.name = "Img_RunProgram",
     .bounds = {456, 384, 174, 41},
     .button = "BMP_RUNPROGRAM",
     .words = "uruchom program",
     .logic = quorvane::Control::Img_RunProgram},
    {.name = "Img_About",
     .bounds = {64, 184, 554, 248},
     .picture = "ABOUT",
     .words = "Od autora",
     .description = about_lines,
     .logic = quorvane::Control::Img_About},
    {.name = "Memo",
     .kind = toolkit::Component_Kind::Memo,
     .bounds = {200, 192, 433, 17},
     .logic = quorvane::Control::Memo},
    {.name = "Timer", .kind = toolkit::Component_Kind::Timer, .interval_ms = 75},
}};

inline constexpr std::size_t button_count = static_cast<std::size_t>(
    std::ranges::count_if(controls, [](const Control_Row& row) { return !row.button.empty(); }));

// The order in which the show handler loads the buttons' pictures: every normal one, then every
// pressed one.
inline constexpr std::array<std::string_view, button_count> picture_loading_order = {
    "Img_Programy", "Img_Historia", "Img_Oautorze", "Img_Lumbo",      "Img_Ketrix",
    "Img_Tovel",    "Img_Ovu",      "Img_Brelo",    "Img_RunProgram", "Img_StrzalkaUp",
};

// The order in which it then gives the buttons their normal pictures.
inline constexpr std::array<std::string_view, button_count> first_pictures_order = {
    "Img_Historia", "Img_Oautorze", "Img_StrzalkaUp", "Img_Lumbo",      "Img_Ovu",
    "Img_Brelo",    "Img_Tovel",    "Img_Ketrix",     "Img_RunProgram", "Img_Programy",
};

// The order Tab goes through the controls in, as a reader reads them: the menu, then each section's
// controls from the top, the up arrow last, since it stands for leaving the section; a section
// opened gives the focus to its first control here.
inline constexpr std::array<std::string_view, 12> focus_order = {
    "Img_Programy", "Img_Historia", "Img_Oautorze", "Img_Lumbo", "Img_Ketrix",     "Img_Ovu",
    "Img_Tovel",    "Img_Brelo",    "Img_About",    "Memo",      "Img_RunProgram", "Img_StrzalkaUp",
};

// The menu buttons, which open the sections, in the order of quorvane::Section's sections.
inline constexpr std::array<std::string_view, 3> menu_buttons = {"Img_Programy", "Img_Historia",
                                                                 "Img_Oautorze"};

namespace checks {

constexpr bool Is_Button(std::string_view name) {
    return std::ranges::any_of(controls, [name](const Control_Row& row) {
        return row.name == name && !row.button.empty();
    });
}

constexpr bool Lists_Every_Button_Once(const std::array<std::string_view, button_count>& order) {
    return std::ranges::all_of(order, [&order](std::string_view name) {
        return Is_Button(name) && std::ranges::count(order, name) == 1;
    });
}

constexpr bool Binds_Every_Logic_Control_Once() {
    for (std::size_t c = 0; c < quorvane::Control_Count; ++c) {
        const auto control = static_cast<quorvane::Control>(c);
        if (std::ranges::count(controls, std::optional(control), &Control_Row::logic) != 1) {
            return false;
        }
    }
    return true;
}

// The rows of the disk's table stand in the order of their buttons in the pane, top to bottom.
constexpr bool Programs_Listed_Top_To_Bottom() {
    const auto top = [](quorvane::Control control) {
        return std::ranges::find(controls, std::optional(control), &Control_Row::logic)->bounds.top;
    };
    return std::ranges::is_sorted(
        quorvane::Catalogue, std::ranges::less{},
        [&top](const quorvane::Catalogue_Entry& entry) { return top(entry.button); });
}

constexpr bool Focuses_Every_Control_Once() {
    return std::ranges::all_of(controls, [](const Control_Row& row) {
        const auto times = std::ranges::count(focus_order, row.name);
        // The title artwork is always there and says nothing a reader needs to reach.
        const bool reached =
            row.kind == toolkit::Component_Kind::Memo ||
            (row.kind == toolkit::Component_Kind::Image && (!row.button.empty() || !row.visible));
        return times == (reached ? 1 : 0);
    });
}

}  // namespace checks

static_assert(checks::Lists_Every_Button_Once(picture_loading_order), "each button loads once");
static_assert(checks::Lists_Every_Button_Once(first_pictures_order), "each button shows once");
static_assert(checks::Focuses_Every_Control_Once(),
              "Tab reaches every button, memo and section picture once, and nothing else");
static_assert(checks::Binds_Every_Logic_Control_Once(),
              "the window binds each control of the launcher logic to one of its own");
static_assert(checks::Programs_Listed_Top_To_Bottom(),
              "the disk's table lists the programs in the order their buttons stand in the pane");

}  // namespace ui
