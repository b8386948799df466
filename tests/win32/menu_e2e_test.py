# End-to-end: the Windows menu under wine on a disk of its own, on a virtual display with a real
# window manager, driven through real pointer events: opening Programs, starting a program from
# its folder, closing the section, the menu minimised while it grows or shrinks, the error boxes
# of a missing description and program, one of them minimised and restored with the menu, and the
# taskbar's Close of the menu shown and minimised.
# The disk is the build's demo disk with the menu put in, or the unpacked disk zip.
import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import menu_design as design  # noqa: E402
from menu_design import (APPLICATION_TITLE, CLIENT_WIDTH, PROGRAMS_HEIGHT,  # noqa: E402
                         PROGRAMS_PANE, RUN_PROGRAM, SHORT_HEIGHT, centre)
from minimised_walk import (LAUNCH, STEPS, launch_during_closing, shows_section,  # noqa: E402
                            stays_minimised)
from scenario_report import (recorded_lines, reported, scenario_arguments,  # noqa: E402
                             screenshot_on_failure)
from under_wine import ensure_prefix, wine_environment  # noqa: E402
from virtual_display import (PATIENCE, Display_Error, Virtual_Display, started,  # noqa: E402
                             wait_until)

# The window as Windows names it: the menu's window by its caption, and the application's own
# window, the one with the taskbar button, by the application's title, which the error box has too.
MENU_TITLE = design.CAPTION
MENU_CLASS = "Quorvane.Form"
APPLICATION_CLASS = "Quorvane.Application"
BOX_CLASS = "#32770"
# The window's outer height, by the section open.
HEIGHT = {"Programs": PROGRAMS_HEIGHT,
          "History": SHORT_HEIGHT + design.HISTORY_OR_ABOUT_GROWTH, None: SHORT_HEIGHT}


def windows_path(path):
    """The path as wine's Z: drive shows the Linux file system to Windows programs."""
    return "Z:" + os.path.realpath(path).replace("/", "\\")


class Wine_Menu:
    """The menu on one disk, and what Windows and the screen say of its windows."""

    def __init__(self, display, probe, env, disk, failure_shot):
        self.display, self.probe, self.env, self.disk = display, probe, env, disk
        self.failure_shot = failure_shot
        self.program = os.path.join(disk, "menu", "quorvane.exe")

    def probe_window(self, class_name, title):
        result = subprocess.run(["wine", self.probe, class_name, title,
                                 windows_path(self.program)],
                                env=self.env, capture_output=True, timeout=60)
        if result.returncode != 0:
            raise Display_Error(f"Windows sees no {class_name} window titled {title!r}")
        lines = result.stdout.decode("utf-8").splitlines()
        return dict(line.split(" ", 1) for line in lines)

    def has_box(self):
        with contextlib.suppress(Display_Error):
            return bool(self.probe_window(BOX_CLASS, APPLICATION_TITLE))
        return False

    def find_box(self):
        """The error box on the screen: of the two windows of its title, the one of some size."""
        def search():
            found = self.display.run("xdotool", "search", "--onlyvisible", "--name",
                                     r"^Quorvane v\. 3$", check=False).split()
            for window in found:
                with contextlib.suppress(Display_Error):
                    if min(self.display.client_size(window)) > 1:
                        return window
            return None
        return wait_until(search, PATIENCE, "the error box on the screen")

    def application_window(self, menu_window):
        """The X window of the application's window: the menu's window is its transient."""
        hint = self.display.run("xprop", "-id", menu_window, "WM_TRANSIENT_FOR", check=False)
        match = re.search(r"window id # (0x[0-9a-f]+)", hint)
        if not match:
            raise Display_Error(f"the menu's window is transient for nothing: {hint.strip()!r}")
        window = match.group(1)
        name = self.display.run("xdotool", "getwindowname", window).strip()
        if name != APPLICATION_TITLE:
            raise Display_Error(f"the menu's window is transient for a window named {name!r}")
        return window

    def geometry(self):
        facts = self.probe_window(MENU_CLASS, MENU_TITLE)
        left, top, outer_width, height = map(int, facts["outer"].split())
        width, client_height = map(int, facts["client"].split())
        return {"left": left, "top": top, "width": outer_width, "height": height,
                "client": (width, client_height)}

    def wait_for_outer_height(self, window, height, frame, what):
        """Waits for the screen to show the height, then makes sure Windows stopped there."""
        wait_until(lambda: self.display.client_size(window) == (CLIENT_WIDTH, height - frame),
                   PATIENCE, f"{what}: a client area of {CLIENT_WIDTH}x{height - frame}")
        wait_until(lambda: self.geometry()["height"] == height, PATIENCE, f"{what}: {height} high")
        time.sleep(0.3)
        if self.geometry()["height"] != height:
            raise Display_Error(f"{what}: the window did not stay {height} high")

    def dismiss_box(self, expected_text):
        box = self.find_box()
        text = self.probe_window(BOX_CLASS, APPLICATION_TITLE)["text"]
        if text != expected_text:
            raise Display_Error(f"the error box says {text!r}, not {expected_text!r}")
        # Return reaches the box once wine has given it the focus, which comes a moment after
        # the window manager's: pressed until the box goes.
        def dismissed():
            self.display.run("xdotool", "windowactivate", "--sync", box, check=False)
            self.display.run("xdotool", "key", "Return")
            time.sleep(0.5)
            return not self.has_box()
        wait_until(dismissed, PATIENCE, "the error box to close on Return")

    def open_programs(self, window, frame):
        self.display.click(window, *centre(design.PROGRAMS))
        self.wait_for_outer_height(window, PROGRAMS_HEIGHT, frame, "Programs open")
        # The pane's controls appear on the tick after the last step.
        for name, rectangle in PROGRAMS_PANE.items():
            wait_until(lambda: self.display.shows_something(window, rectangle), PATIENCE,
                       f"{name} to show with Programs open")
        if self.display.shows_something(window, RUN_PROGRAM):
            raise Display_Error("the run button shows before a program is chosen")

    def choose_ovu_and_run(self, window):
        self.display.click(window, *centre(design.OVU))
        wait_until(lambda: self.display.shows_something(window, RUN_PROGRAM), PATIENCE,
                   "the run button")
        self.display.click(window, *centre(RUN_PROGRAM))

    def short_window(self):
        """The menu's window once Windows and the screen agree on its short size."""
        window = self.display.find_window(r"^ *Quorvane vol\. 3$")
        wait_until(lambda: self.display.client_size(window) == self.geometry()["client"], PATIENCE,
                   "the screen to show the window as Windows has it")
        facts = self.geometry()
        # As designed, unless the screen is too narrow to hold it there: then moved left just
        # enough for its right edge to reach the screen's. Wider than the screen, it goes past the
        # screen's left edge as far as the window manager lets it: openbox starts a new window's
        # frame no further left than the screen.
        left = min(design.DESIGNED_LEFT, self.display.width - facts["width"])
        placed = facts["left"] == left or left < facts["left"] <= 0
        if not placed or (facts["top"], facts["height"]) != (0, SHORT_HEIGHT):
            raise Display_Error(f"the menu starts at {facts}, not at x = {left}")
        if facts["client"][0] != CLIENT_WIDTH:
            raise Display_Error(f"the client area is {facts['client']}")
        owner = self.probe_window(MENU_CLASS, MENU_TITLE)
        if (owner["owner_class"], owner["owner_title"]) != (APPLICATION_CLASS, APPLICATION_TITLE):
            raise Display_Error(f"the menu's window is owned by {owner}")
        return window, SHORT_HEIGHT - facts["client"][1]

    def minimised(self, menu_window, application_window):
        """Minimised as a whole: the application's window iconic, the menu's hidden."""
        if not self.display.is_iconic(application_window):
            return False
        if self.display.is_viewable(menu_window):
            return False
        menu = self.probe_window(MENU_CLASS, MENU_TITLE)
        application = self.probe_window(APPLICATION_CLASS, APPLICATION_TITLE)
        return menu["visible"] == "0" and application["iconic"] == "1"

    def restore(self, menu_window, application_window):
        """Restores the application as its taskbar button does, through its own window."""
        self.display.run("xdotool", "windowactivate", "--sync", application_window, check=False)
        wait_until(lambda: self.display.is_viewable(menu_window), PATIENCE,
                   "the menu to be shown again")
        if self.display.is_iconic(application_window):
            raise Display_Error("the application's window stayed minimised")


@contextlib.contextmanager
def started_menu(menu):
    with started(["wine", menu.program],
                 cwd=os.path.join(menu.disk, "menu"), env=menu.env,
                 stdout=subprocess.DEVNULL) as process, \
            screenshot_on_failure(menu.display, menu.failure_shot):
        yield process


def run_program_scenario(menu, record):
    with started_menu(menu) as process:
        window, frame = menu.short_window()
        application = menu.application_window(window)
        # The one entry a taskbar shows for the menu: the application's window, with its title.
        if menu.display.taskbar_entry(process.pid, APPLICATION_TITLE) != application:
            raise Display_Error("the taskbar entry is not the application's window")
        menu.open_programs(window, frame)
        # The menu goes to the taskbar while the run button is still held down.
        menu.choose_ovu_and_run(window)
        expected = f"Ovu\t{windows_path(os.path.join(menu.disk, 'ovu'))}"
        wait_until(lambda: expected in recorded_lines(record), PATIENCE, f"the record {expected!r}")
        wait_until(lambda: menu.minimised(window, application), PATIENCE,
                   "the menu to be minimised")
        menu.restore(window, application)
        # Back as it was left: Programs open, its pane drawn, and no show handler run again.
        menu.wait_for_outer_height(window, PROGRAMS_HEIGHT, frame, "Programs after the restore")
        for name, rectangle in [*PROGRAMS_PANE.items(), ("the run button", RUN_PROGRAM)]:
            wait_until(lambda: menu.display.shows_something(window, rectangle), PATIENCE,
                       f"{name} to show after the restore")
        # The next press goes to the control under the pointer: the up arrow closes Programs
        # and starts nothing.
        menu.display.click(window, *centre(design.UP_ARROW))
        menu.wait_for_outer_height(window, SHORT_HEIGHT, frame, "Programs closed")
        time.sleep(1)
        if recorded_lines(record).count(expected) != 1 or menu.minimised(window, application):
            raise Display_Error(f"a press after the restore started Ovu again: "
                                f"{recorded_lines(record)}")
        if process.poll() is not None:
            raise Display_Error(f"the menu exited with code {process.returncode}")
        closed_from_the_taskbar(menu, process, application, "shown")


def closed_from_the_taskbar(menu, process, application, state):
    """Closes the menu as a taskbar's Close does, on its button's window, and checks that it
    ends as its own close box ends it."""
    menu.display.close(application)
    try:
        code = process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        raise Display_Error(f"the menu, {state}, still runs 20 s after a close from the taskbar")
    if code != 0:
        raise Display_Error(f"the menu, {state}, exited with code {code} on a close from the "
                            f"taskbar")


def run_minimised_scenario(menu, record):
    """Minimised by the window manager's iconify request while it grows or shrinks, and by the
    run button pressed during a closing, the menu stays on the taskbar while the ticks go on; it
    comes back from there at the height they gave it, with the section shown."""
    with started_menu(menu) as process:
        window, frame = menu.short_window()
        application = menu.application_window(window)

        def comes_back(ticks, section, what):
            def minimised():
                return (menu.display.is_iconic(application) and
                        not menu.display.is_viewable(window))
            stays_minimised(minimised, ticks, what)
            if not menu.minimised(window, application):
                raise Display_Error(f"{what}: Windows does not have the menu minimised")
            menu.restore(window, application)
            if menu.geometry()["height"] != HEIGHT[section]:
                raise Display_Error(f"{what}: the menu came back {menu.geometry()['height']} "
                                    f"high, not {HEIGHT[section]}")
            menu.wait_for_outer_height(window, HEIGHT[section], frame, what)
            shows_section(menu.display, window, section, what)

        for what, control, ticks, section in STEPS:
            before = menu.geometry()["height"]
            menu.display.click(window, *centre(control))
            # Some ticks in, wherever the animation goes.
            wait_until(lambda: menu.geometry()["height"] != before, PATIENCE, f"{what} under way")
            menu.display.run("xdotool", "windowminimize", window)
            comes_back(ticks, section, what)

        menu.open_programs(window, frame)
        launch_during_closing(menu.display, window)
        expected = f"Ketrix\t{windows_path(os.path.join(menu.disk, 'ketrix'))}"
        wait_until(lambda: expected in recorded_lines(record), PATIENCE, f"the record {expected!r}")
        what, ticks, section = LAUNCH
        comes_back(ticks, section, what)
        if recorded_lines(record).count(expected) != 1:
            raise Display_Error(f"the programs started are {recorded_lines(record)}")
        # Minimised, the state a launch leaves it in and the usual one to close it from.
        menu.display.run("xdotool", "windowminimize", window)
        wait_until(lambda: menu.minimised(window, application), 8, "the menu to be minimised")
        closed_from_the_taskbar(menu, process, application, "minimised")


def run_failure_scenario(menu):
    os.remove(os.path.join(menu.disk, "menu", "qvn4.dll"))
    os.remove(os.path.join(menu.disk, "ovu", "ovu.exe"))
    with started_menu(menu) as process:
        # Until it is answered, the start-up box stands for the menu on the taskbar.
        menu.find_box()
        menu.display.taskbar_entry(process.pid, APPLICATION_TITLE)
        menu.dismiss_box("Cannot open file qvn4.dll.")
        window, frame = menu.short_window()
        menu.open_programs(window, frame)
        menu.choose_ovu_and_run(window)
        application = menu.application_window(window)

        def reported_and_still_shown(what):
            menu.dismiss_box("Cannot start program ..\\ovu\\ovu.exe.")
            if (not menu.display.is_viewable(window) or menu.display.is_iconic(application)
                    or menu.geometry()["height"] != PROGRAMS_HEIGHT):
                raise Display_Error(f"the menu did not stay on screen after {what}")
        reported_and_still_shown("the start of a missing program")
        # The box goes to the taskbar with the menu and comes back with it, over it and with the
        # focus, so that the menu, which waits on it, is never left without it.
        menu.display.click(window, *centre(RUN_PROGRAM))
        box = menu.find_box()
        menu.display.run("xdotool", "windowminimize", application)
        wait_until(lambda: menu.minimised(window, application)
                   and not menu.display.is_viewable(box), PATIENCE,
                   "the menu and its box minimised")
        menu.restore(window, application)
        wait_until(lambda: menu.display.is_viewable(box), PATIENCE,
                   "the box to come back with the menu")
        with contextlib.suppress(Display_Error):
            wait_until(lambda: menu.display.active_window() == box, PATIENCE, "")
        if menu.display.active_window() != box:
            raise Display_Error(f"the box came back without the focus, which window "
                                f"{menu.display.active_window()} has")
        reported_and_still_shown("a minimise and restore with the box up")
        # The shell would open a folder in the program's place in a file browser.
        os.mkdir(os.path.join(menu.disk, "ovu", "ovu.exe"))
        menu.display.click(window, *centre(RUN_PROGRAM))
        reported_and_still_shown("the start of a folder")


def lay_out_disk(root, args):
    disk = os.path.join(root, "disk")
    if args.zip:
        with zipfile.ZipFile(args.zip) as archive:
            archive.extractall(disk)
    else:
        shutil.copytree(args.disk, disk)
        shutil.copy(args.menu, os.path.join(disk, "menu", "quorvane.exe"))
    return os.path.realpath(disk)


def main():
    parser = scenario_arguments("Drives the Windows menu under wine.")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--zip", help="the packed disk, menu included")
    source.add_argument("--menu", help="the built menu, to put on a copy of --disk")
    parser.add_argument("--disk", help="the built demo disk folder")
    parser.add_argument("--probe", required=True, help="the built window_probe.exe")
    parser.add_argument("--prefix", required=True, help="the build's wine prefix")
    parser.add_argument("--screen", default="1024x768", help="the virtual screen's size, WxH")
    parser.add_argument("--minimised", action="store_true",
                        help="also minimise the menu while it grows or shrinks")
    args = parser.parse_args()
    if args.menu and not args.disk:
        parser.error("--menu needs --disk")

    with tempfile.TemporaryDirectory(prefix="quorvane-wine-e2e-") as root, \
            contextlib.ExitStack() as stack:
        prefix = os.path.realpath(args.prefix)
        ensure_prefix(prefix, wine_environment(prefix))
        width, height = map(int, args.screen.split("x"))
        display = Virtual_Display(stack, root, width, height)
        record = os.path.join(root, "record.txt")
        env = dict(wine_environment(prefix), DISPLAY=display.name,
                   QUORVANE_DEMO_RECORD=windows_path(record), QUORVANE_DEMO_EXIT="1")
        shot = os.path.join(os.path.realpath(args.artifacts),
                            f"win32-e2e-{'zip' if args.zip else 'menu'}-{args.screen}-failure.png")

        def scenario():
            menu = Wine_Menu(display, os.path.realpath(args.probe), env, lay_out_disk(root, args),
                             shot)
            run_program_scenario(menu, record)
            if args.minimised:
                run_minimised_scenario(menu, record)
            run_failure_scenario(menu)
        return reported(scenario, shot, "Windows menu scenario passed")


if __name__ == "__main__":
    sys.exit(main())
