// The design of the main window. Where image controls overlap, the later one lies on top.
#include "form_main_description.h"

#include <array>

#include "form_main_controls.h"

namespace ui {
namespace {

using toolkit::Component_Kind;

constexpr std::string_view about_name = quorvane::Control_Name(quorvane::Control::Img_About);
constexpr std::string_view memo_name = quorvane::Control_Name(quorvane::Control::Memo);

constexpr std::array<toolkit::Component_Description, 14> components = {{
    {Name_Of(Programy), Component_Kind::Image, {24, 16, 139, 50}, true, {}, 0},
    {title_name, Component_Kind::Image, {304, 24, 320, 125}, true, "QVNVOL3", 0},
    {Name_Of(Historia), Component_Kind::Image, {24, 64, 114, 44}, true, {}, 0},
    {Name_Of(Oautorze), Component_Kind::Image, {24, 112, 141, 43}, true, {}, 0},
    {Name_Of(StrzalkaUp), Component_Kind::Image, {0, 184, 38, 71}, false, {}, 0},
    {Name_Of(Lumbo), Component_Kind::Image, {40, 184, 92, 41}, false, {}, 0},
    {Name_Of(Ovu), Component_Kind::Image, {40, 282, 113, 41}, false, {}, 0},
    {Name_Of(Brelo), Component_Kind::Image, {40, 378, 120, 45}, false, {}, 0},
    {Name_Of(Tovel), Component_Kind::Image, {40, 330, 139, 41}, false, {}, 0},
    {Name_Of(Ketrix), Component_Kind::Image, {40, 230, 91, 42}, false, {}, 0},
    {Name_Of(RunProgram), Component_Kind::Image, {456, 384, 174, 41}, false, {}, 0},
    {about_name, Component_Kind::Image, {64, 184, 554, 248}, false, "ABOUT", 0},
    {memo_name, Component_Kind::Memo, {200, 192, 433, 17}, false, {}, 0},
    {timer_name, Component_Kind::Timer, {}, false, {}, 75},
}};

}  // namespace

// The spaces push the caption toward the middle of the caption bar.
const toolkit::Form_Description form_main_description = {
    "                                                   Quorvane vol. 3",
    {92, 0},
    646,
    433,
    "WINDOWICON",
    components,
};

}  // namespace ui
