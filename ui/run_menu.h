// Running the menu: the application object, its title, the main window and the event loop.
#pragma once

#include <functional>

#include "form_main.h"

namespace ui {

// Runs the menu to its end and returns the process's exit code: 0 once the window was closed,
// 1 when the menu could not start and could only write why to standard error, 2 when an error
// shown in its error box ended it. Before the loop starts, `before_run` may
// attach to the built window what a caller such as a benchmark needs.
int Run_Menu(int argc, char** argv, const std::function<void(Tform_main&)>& before_run = {});

}  // namespace ui
