# What a screen reader must find in the menu on either platform: the controls' words and places,
# and the description text as the view shows it.
import os
import re

import menu_design as design

TITLE_ART = "Quorvane vol. 3"
BUTTONS = ["Programy", "Historia", "Od autora", "Zwiń", "Lumbo", "OVU v.2", "Brelo v.3",
           "Tovel v.2", "Ketrix", "uruchom program"]
MENU = ["Programy", "Historia", "Od autora"]
# The up arrow and the program buttons, which the opening of Programs shows.
PANE = ["Zwiń", "Lumbo", "OVU v.2", "Brelo v.3", "Tovel v.2", "Ketrix"]
RUN = "uruchom program"
UP_ARROW = "Zwiń"
OVU = "OVU v.2"
# The first line of Ovu's description, which its text is found by.
OVU_FIRST_LINE = "OVU v.2 – przeglądarka plików tekstowych"
# Where each control lies in the window, by its words.
PLACES = {
    "Programy": design.PROGRAMS, TITLE_ART: design.TITLE_ART, "Historia": design.HISTORY,
    "Od autora": design.ABOUT, UP_ARROW: design.UP_ARROW, "Lumbo": design.LUMBO,
    OVU: design.OVU, "Brelo v.3": design.BRELO, "Tovel v.2": design.TOVEL,
    "Ketrix": design.KETRIX, RUN: design.RUN_PROGRAM,
}


def shown_description(path, line_break):
    """The text of a description file as a view holds it, each line ended by the break."""
    with open(path, "rb") as file:
        lines = re.split(r"\r\n|\r|\n", file.read().decode("cp1250"))
    if lines[-1] == "":
        lines.pop()
    return "".join(line + line_break for line in lines)


def expected_description(disk, first_line, line_break):
    """The text of the description file that begins with the line, each line ended by the break."""
    menu = os.path.join(disk, "menu")
    for name in sorted(n for n in os.listdir(menu) if re.fullmatch(r"qvn\d\.dll", n, re.I)):
        text = shown_description(os.path.join(menu, name), line_break)
        if text.startswith(first_line + line_break):
            return text
    raise ValueError(f"no description file begins with {first_line!r}")
