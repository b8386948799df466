// Where the menu works from, chosen before its window is made.
#pragma once

namespace ui {

// A menu started from another folder than its own, by an autorun handler, a shortcut or a
// terminal, would find none of its description files: it then works from its own folder.
void Work_From_Menu_Folder();

}  // namespace ui
