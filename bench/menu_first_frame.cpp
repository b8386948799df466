// The menu as its entry point runs it, ending at the main window's first painted frame.
#include <optional>

#include "first_paint_stamp.h"
#include "qt/qt_backend.h"
#include "run_menu.h"

int main(int argc, char** argv) {
    std::optional<bench::First_Paint_Stamp> stamp;
    return ui::Run_Menu(argc, argv, [&stamp](Tform_main& form_main) {
        stamp.emplace(toolkit::qt::Widget_Of(form_main));
    });
}
