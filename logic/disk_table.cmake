# The disk's table: its programs and its description files. The build reads it as data, and
# writes from it the rows the launcher logic includes (program_table.h), the demo disk, the
# packaging and the image tests' lists.
#
# A program a line: its number, the button of the pane that chooses it, its description file, and
# its folder beside the menu's, which holds <folder>.exe. The lines stand in the order of the
# buttons in the pane, top to bottom, which the Programs section shows them in; the window's
# table of controls is checked against it when the menu is compiled.
set(QUORVANE_PROGRAMS
    "1 Img_Lumbo qvn5.dll lumbo"
    "4 Img_Ketrix qvn6.dll ketrix"
    "2 Img_Ovu qvn3.dll ovu"
    "3 Img_Tovel qvn4.dll tovel"
    "5 Img_Brelo qvn2.dll brelo"
)
# The description files in the order they are read; the first holds the history, which no program
# owns.
set(QUORVANE_DESCRIPTION_FILES qvn1.dll qvn2.dll qvn3.dll qvn4.dll qvn5.dll qvn6.dll)
