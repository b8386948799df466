// The entry point of the menu.
#include "menu_folder.h"
#include "run_menu.h"

int main(int argc, char** argv) {
    // Before the window is made: it records the folder, and its show handler reads the
    // descriptions from it.
    ui::Work_From_Menu_Folder();
    return ui::Run_Menu(argc, argv);
}
