# End-to-end: the menu minimised while its window grows or shrinks, from the title bar's button or
# by the window manager's iconify request, and by the launch that a run button pressed during a
# closing makes. The animation goes on out of sight, the menu stays minimised until it is restored
# from its taskbar entry, and it comes back at the height the ticks gave it, the section shown.
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import menu_design as design  # noqa: E402
from menu_design import (APPLICATION_TITLE, HISTORY_OR_ABOUT_CLIENT, PROGRAMS_CLIENT,  # noqa: E402
                         PROGRAMS_PANE, RUN_PROGRAM, SHORT_CLIENT, TITLE, UP_ARROW, centre)
from menu_scenario_test import (menu_arguments, outer_rectangle, run_on_menu,  # noqa: E402
                                wait_for_record, wait_for_size)
from scenario_report import recorded_lines  # noqa: E402
from virtual_display import Display_Error, holds_for, wait_until  # noqa: E402

TICK = 0.075
# The History text, as a client rectangle.
HISTORY_TEXT = (32, 176, 609, 233)
# The iconify button of openbox's own theme, from the frame's top-right corner.
ICONIFY_FROM_RIGHT, ICONIFY_FROM_TOP = 43, 10


def minimise_from_title_bar(display, window):
    left, top, width, _ = outer_rectangle(display, window)
    display.run("xdotool", "mousemove", "--sync", str(left + width - ICONIFY_FROM_RIGHT),
                str(top + ICONIFY_FROM_TOP))
    time.sleep(0.2)
    display.run("xdotool", "mousedown", "1")
    time.sleep(0.1)
    display.run("xdotool", "mouseup", "1")


def minimise_by_request(display, window):
    display.run("xdotool", "windowminimize", window)


class Menu:
    def __init__(self, display, process):
        self.display, self.process = display, process
        self.window = display.find_window(TITLE)
        wait_for_size(display, self.window, SHORT_CLIENT, "the short window")

    def animating(self, low, high, what):
        """Waits until the window is under way between the two sizes, some ticks in."""
        wait_until(lambda: low[1] < self.display.client_size(self.window)[1] < high[1], 10,
                   f"{what} under way")

    def stays_minimised(self, ticks, what):
        """Watches the minimised menu for well beyond the ticks still to come: it must not come
        back by itself."""
        def minimised():
            return (not self.display.is_viewable(self.window) and
                    self.display.is_iconic(self.display.taskbar_entry(self.process.pid,
                                                                      APPLICATION_TITLE)))
        wait_until(minimised, 8, f"{what}: the menu minimised")
        holds_for(minimised, 2.5 * ticks * TICK + 1, f"{what}: the menu minimised")

    def restore(self, size, what):
        """Restores the menu from its taskbar entry; the animation has long ended, so the
        window comes back at its final size, from its first frame on."""
        entry = self.display.taskbar_entry(self.process.pid, APPLICATION_TITLE)
        if not self.display.is_iconic(entry):
            raise Display_Error(f"{what}: the taskbar entry is not minimised")
        self.display.activate(entry)
        wait_until(lambda: self.display.is_viewable(self.window), 8, f"{what}: the menu restored")
        first = self.display.client_size(self.window)
        if first != size:
            raise Display_Error(f"{what}: the restored window is {first} at first, not {size}")
        wait_for_size(self.display, self.window, size, f"{what}: the restored window")

    def shows(self, shown, hidden, what):
        for rectangle in shown:
            wait_until(lambda: self.display.shows_something(self.window, rectangle), 5,
                       f"{what}: the pane to show {rectangle}")
        for rectangle in hidden:
            if self.display.shows_something(self.window, rectangle):
                raise Display_Error(f"{what}: the pane shows {rectangle}")

    def click(self, control):
        self.display.click(self.window, *centre(control))


def drive_menu(display, process, disk, record):
    menu = Menu(display, process)

    menu.click(design.PROGRAMS)
    menu.animating(SHORT_CLIENT, PROGRAMS_CLIENT, "an opening")
    minimise_from_title_bar(display, menu.window)
    menu.stays_minimised(28, "an opening")
    menu.restore(PROGRAMS_CLIENT, "an opening")
    menu.shows(PROGRAMS_PANE.values(), [RUN_PROGRAM], "an opening")

    menu.click(design.HISTORY)
    menu.animating(SHORT_CLIENT, PROGRAMS_CLIENT, "a switch")
    minimise_by_request(display, menu.window)
    menu.stays_minimised(28 + 27, "a switch")
    menu.restore(HISTORY_OR_ABOUT_CLIENT, "a switch")
    menu.shows([UP_ARROW, HISTORY_TEXT], [], "a switch")

    menu.click(UP_ARROW)
    menu.animating(SHORT_CLIENT, HISTORY_OR_ABOUT_CLIENT, "a closing")
    minimise_by_request(display, menu.window)
    menu.stays_minimised(27, "a closing")
    menu.restore(SHORT_CLIENT, "a closing")
    menu.shows([], [UP_ARROW], "a closing")

    # Ketrix chosen, Historia pressed, and the run button pressed at once: Ketrix starts, the
    # menu goes to the taskbar, and Programs closes and History opens out of sight.
    menu.click(design.PROGRAMS)
    wait_for_size(display, menu.window, PROGRAMS_CLIENT, "Programs open")
    menu.click(design.KETRIX)
    wait_until(lambda: display.shows_something(menu.window, RUN_PROGRAM), 5, "the run button")
    for control in (design.HISTORY, RUN_PROGRAM):
        display.press(menu.window, *centre(control))
        time.sleep(0.08)
        display.release()
    started_ketrix = f"Ketrix\t{disk}/ketrix"
    wait_for_record(record, started_ketrix)
    menu.stays_minimised(28 + 27, "a launch during a closing")
    menu.restore(HISTORY_OR_ABOUT_CLIENT, "a launch during a closing")
    menu.shows([UP_ARROW, HISTORY_TEXT], [], "a launch during a closing")
    if recorded_lines(record) != [started_ketrix]:
        raise Display_Error(f"the programs started are {recorded_lines(record)}")

    if process.poll() is not None:
        raise Display_Error(f"the menu exited with code {process.returncode}")


def main():
    args = menu_arguments("Minimises the built menu while it animates.").parse_args()
    return run_on_menu(args, drive_menu, "e2e-minimised-failure.png",
                       "minimised animation scenario passed")


if __name__ == "__main__":
    sys.exit(main())
