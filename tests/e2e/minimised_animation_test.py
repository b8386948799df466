# End-to-end: the menu minimised while its window grows or shrinks, from the title bar's button or
# by the window manager's iconify request, and by the launch that a run button pressed during a
# closing makes. The animation goes on out of sight, the menu stays minimised until it is restored
# from its taskbar entry, and it comes back at the height the ticks gave it, the section shown.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import menu_design as design  # noqa: E402
from menu_design import (APPLICATION_TITLE, HISTORY_OR_ABOUT_CLIENT, PROGRAMS_CLIENT,  # noqa: E402
                         SHORT_CLIENT, TITLE, centre)
from menu_scenario_test import (menu_arguments, outer_rectangle, run_on_menu,  # noqa: E402
                                wait_for_record, wait_for_size)
from minimised_walk import (LAUNCH, STEPS, launch_during_closing, shows_section,  # noqa: E402
                            stays_minimised)
from scenario_report import recorded_lines  # noqa: E402
from virtual_display import PATIENCE, Display_Error, wait_until  # noqa: E402

# The iconify button of openbox's own theme, from the frame's top-right corner.
ICONIFY_FROM_RIGHT, ICONIFY_FROM_TOP = 43, 10
# The client area the menu comes back with, by the section open.
CLIENT = {"Programs": PROGRAMS_CLIENT, "History": HISTORY_OR_ABOUT_CLIENT, None: SHORT_CLIENT}


def minimise_from_title_bar(display, window):
    left, top, width, _ = outer_rectangle(display, window)
    display.click(None, left + width - ICONIFY_FROM_RIGHT, top + ICONIFY_FROM_TOP)


def minimise_by_request(display, window):
    display.run("xdotool", "windowminimize", window)


class Menu:
    def __init__(self, display, process):
        self.display, self.process = display, process
        self.window = display.find_window(TITLE)
        wait_for_size(display, self.window, SHORT_CLIENT, "the short window")

    def comes_back(self, ticks, section, what):
        """Stays minimised while the ticks go on, then comes back from its taskbar entry at the
        size they gave it, from its first frame on, with the section shown."""
        def minimised():
            return (not self.display.is_viewable(self.window) and
                    self.display.is_iconic(self.display.taskbar_entry(self.process.pid,
                                                                      APPLICATION_TITLE)))
        stays_minimised(minimised, ticks, what)
        entry = self.display.taskbar_entry(self.process.pid, APPLICATION_TITLE)
        if not self.display.is_iconic(entry):
            raise Display_Error(f"{what}: the taskbar entry is not minimised")
        self.display.activate(entry)
        wait_until(lambda: self.display.is_viewable(self.window), PATIENCE,
                   f"{what}: the menu restored")
        first = self.display.client_size(self.window)
        if first != CLIENT[section]:
            raise Display_Error(f"{what}: the restored window is {first} at first, "
                                f"not {CLIENT[section]}")
        wait_for_size(self.display, self.window, CLIENT[section], f"{what}: the restored window")
        shows_section(self.display, self.window, section, what)

    def click(self, control):
        self.display.click(self.window, *centre(control))


def drive_menu(display, process, disk, record):
    menu = Menu(display, process)
    minimisers = (minimise_from_title_bar, minimise_by_request, minimise_by_request)
    for (what, control, ticks, section), minimise in zip(STEPS, minimisers):
        before = display.client_size(menu.window)
        menu.click(control)
        wait_until(lambda: display.client_size(menu.window) != before, PATIENCE,
                   f"{what} under way")
        minimise(display, menu.window)
        menu.comes_back(ticks, section, what)

    # Ketrix starts, the menu goes to the taskbar, and Programs closes and History opens out of
    # sight.
    menu.click(design.PROGRAMS)
    wait_for_size(display, menu.window, PROGRAMS_CLIENT, "Programs open")
    launch_during_closing(display, menu.window)
    started_ketrix = f"Ketrix\t{disk}/ketrix"
    wait_for_record(record, started_ketrix)
    what, ticks, section = LAUNCH
    menu.comes_back(ticks, section, what)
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
