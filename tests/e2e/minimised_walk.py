# The walk both menus, Linux and Windows, are minimised through while they grow or shrink: each
# press, minimised some ticks in, with the ticks that are still to come out of sight and the
# section the menu must come back with; and a launch during a closing.
import time

import menu_design as design
from menu_design import HISTORY_TEXT, PROGRAMS_PANE, RUN_PROGRAM, TICK, UP_ARROW, centre
from virtual_display import PATIENCE, Display_Error, holds_for, wait_until

# What the pane shows, and does not show, with each section open at the end of an animation.
SHOWN = {"Programs": PROGRAMS_PANE, "History": {"the up arrow": UP_ARROW,
                                                "the History text": HISTORY_TEXT}, None: {}}
HIDDEN = {"Programs": {"the run button": RUN_PROGRAM}, "History": {},
          None: {"the up arrow": UP_ARROW}}
# (what, the control pressed, the ticks to come, the section open at the end: None for none).
STEPS = [
    ("an opening", design.PROGRAMS, 28, "Programs"),
    ("a switch", design.HISTORY, 28 + 27, "History"),
    ("a closing", design.UP_ARROW, 27, None),
]
# A launch during a closing: Programs closes and History opens out of sight.
LAUNCH = ("a launch during a closing", 28 + 27, "History")


def stays_minimised(minimised, ticks, what):
    """Watches the minimised menu for well beyond the ticks still to come: it must not come back
    by itself."""
    wait_until(minimised, PATIENCE, f"{what}: the menu minimised")
    holds_for(minimised, 2.5 * ticks * TICK + 1, f"{what}: the menu minimised")


def shows_section(display, window, section, what):
    """The pane as the section leaves it, once the restored window is drawn."""
    for name, rectangle in SHOWN[section].items():
        wait_until(lambda: display.shows_something(window, rectangle), PATIENCE,
                   f"{what}: {name} shown")
    for name, rectangle in HIDDEN[section].items():
        if display.shows_something(window, rectangle):
            raise Display_Error(f"{what}: the pane shows {name}")


def launch_during_closing(display, window):
    """With Programs open: Ketrix chosen, then Historia pressed and the run button pressed at
    once, so that Ketrix starts while Programs begins to close."""
    display.click(window, *centre(design.KETRIX))
    wait_until(lambda: display.shows_something(window, RUN_PROGRAM), PATIENCE, "the run button")
    for control in (design.HISTORY, RUN_PROGRAM):
        display.press(window, *centre(control))
        time.sleep(0.08)
        display.release()
