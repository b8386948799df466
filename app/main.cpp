// The entry point of the menu.
#include "run_menu.h"

int main(int argc, char** argv) { return ui::Run_Menu(argc, argv); }
