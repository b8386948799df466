// The one way the menu is run, shared by its entry point and the start-up benchmark.
#include "run_menu.h"

#include <cstdio>
#include <exception>

#include "application.h"

namespace ui {

int Run_Menu(int argc, char** argv, const std::function<void(Tform_main&)>& before_run) {
    try {
        toolkit::Application application(argc, argv);
        application.Set_Title("Quorvane v. 3");
        try {
            Tform_main form_main(application);
            if (before_run) {
                before_run(form_main);
            }
            application.Run(form_main);
        } catch (const std::exception& error) {
            application.Show_Error(error.what());
        }
    } catch (const std::exception& error) {
        // Without an application object there is no error box to show it in.
        std::fprintf(stderr, "%s.\n", error.what());
    }
    return 0;
}

}  // namespace ui
