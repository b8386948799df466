// The menu's entry point with one addition: the run ends at the main window's first painted frame.
#include <cstdio>
#include <exception>

#include "application.h"
#include "first_paint_stamp.h"
#include "form_main.h"
#include "qt/qt_backend.h"

int main(int argc, char** argv) {
    try {
        toolkit::Application application(argc, argv);
        application.Set_Title("Quorvane v. 3");
        try {
            Tform_main form_main(application);
            bench::First_Paint_Stamp stamp(toolkit::qt::Widget_Of(form_main));
            application.Run(form_main);
        } catch (const std::exception& error) {
            application.Show_Error(error.what());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s.\n", error.what());
    }
    return 0;
}
