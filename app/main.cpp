// The entry point: the application object, its title, the main window and the event loop.
#include <cstdio>
#include <exception>

#include "application.h"
#include "form_main.h"

int main(int argc, char** argv) {
    try {
        toolkit::Application application(argc, argv);
        application.Set_Title("Quorvane v. 3");
        try {
            Tform_main form_main(application);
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
