// The menu's folder is the one that holds its description files.
#include "menu_folder.h"

#include "program_table.h"
#include "start_folder.h"

namespace ui {

void Work_From_Menu_Folder() {
    toolkit::Work_From_Executable_Folder_If_Missing(quorvane::Description_Files);
}

}  // namespace ui
