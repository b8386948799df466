// The one way the menu is run, shared by its entry point and the start-up benchmark.
#include "run_menu.h"

#include <cstdio>
#include <exception>

#include "application.h"
#include "error.h"

namespace ui {

int Run_Menu(int argc, char** argv, const std::function<void(Tform_main&)>& before_run) {
    // Whoever started the menu, a desktop's autorun handler or a script, learns of a failure
    // from the exit code too.
    try {
        toolkit::Application application(argc, argv);
        application.Set_Title("Quorvane v. 3");
        try {
            Tform_main form_main(application);
            if (before_run) {
                before_run(form_main);
            }
            application.Run(form_main);
            return 0;
        } catch (const std::exception& error) {
            application.Show_Error(error.what());
            // Apart from a failure the menu could not show: the disk's start file shows that one,
            // and only that one, in a box of its own.
            return 2;
        }
    } catch (const std::exception& error) {
        // Without an application object there is no error box to show it in. Not printf: its
        // formatting would bring a copy of its own into the Windows executable.
        std::fputs((toolkit::Error_Box_Text(error.what()) + "\n").c_str(), stderr);
    }
    return 1;
}

}  // namespace ui
