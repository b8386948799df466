# End-to-end: the built menu on a copy of the demo disk, under a real window manager, used
# through real pointer events at a person's speed from opening Programs to starting Ovu,
# restoring the menu from its taskbar entry and closing the section. The other scenarios on the
# built menu set it up and wait for it through this one's helpers.
import contextlib
import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import menu_design as design  # noqa: E402
from scenario_report import (recorded_lines, reported, scenario_arguments,  # noqa: E402
                             screenshot_on_failure)
from virtual_display import (PATIENCE, Display_Error, Virtual_Display, started,  # noqa: E402
                             wait_until)


def lay_out_disk(source, root):
    """A private copy of the demo disk, so the test never shares its folders with anyone."""
    disk = os.path.join(root, "disk")
    shutil.copytree(source, disk)
    return os.path.realpath(disk)


def menu_arguments(description):
    """The command line of a scenario on the built menu and demo disk; each adds its own."""
    parser = scenario_arguments(description)
    parser.add_argument("--menu", required=True, help="the built menu executable")
    parser.add_argument("--disk", required=True, help="the built demo disk folder")
    return parser


def session_menu_arguments(description):
    """The parsed command line of a scenario on the built menu that runs in a D-Bus session of its
    own, as a screen reader's does; outside one it ends at once."""
    args = menu_arguments(description).parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit(f"{os.path.basename(sys.argv[0])}: run it inside dbus-run-session")
    return args


@contextlib.contextmanager
def menu_setting(source, width=1024, height=768):
    """A work folder, a private copy of the demo disk in it and a virtual display, all gone
    after the block; as (work folder, disk, display, the demo programs' record)."""
    with tempfile.TemporaryDirectory(prefix="quorvane-e2e-") as root, \
            contextlib.ExitStack() as stack:
        disk = lay_out_disk(source, root)
        yield root, disk, Virtual_Display(stack, root, width, height), \
            os.path.join(root, "record.txt")


def started_menu(menu, display, disk, record):
    """The built menu started from the disk's menu folder on the display; the demo programs it
    starts note themselves in the record and end at once. Its runtime folder is a relative path,
    which is no runtime folder: nothing may be made for it in the disk's folder."""
    environment = dict(display.env, QUORVANE_DEMO_RECORD=record, QUORVANE_DEMO_EXIT="1",
                       QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR="run")
    return started([menu], cwd=os.path.join(disk, "menu"), env=environment)


def run_on_menu(args, drive, shot_name, passed, width=1024, height=768):
    """Drives the built menu, started on a fresh display, as drive(display, process, disk,
    record) does, with the screen taken at a failure; returns the exit code."""
    menu = os.path.realpath(args.menu)
    with menu_setting(args.disk, width, height) as (_, disk, display, record):
        shot = os.path.join(os.path.realpath(args.artifacts), shot_name)

        def scenario():
            with started_menu(menu, display, disk, record) as process, \
                    screenshot_on_failure(display, shot):
                drive(display, process, disk, record)
        return reported(scenario, shot, passed)


def wait_for_size(display, window, size, what):
    """Waits for the animation to reach the size, then makes sure it stopped there."""
    wait_until(lambda: display.client_size(window) == size, PATIENCE, f"{what} {size}")
    time.sleep(0.5)
    if display.client_size(window) != size:
        raise Display_Error(f"{what} did not stay at {size}: {display.client_size(window)}")


def wait_for_record(path, expected):
    wait_until(lambda: expected in recorded_lines(path), PATIENCE, f"the record {expected!r}",
               lambda: recorded_lines(path))


def outer_rectangle(display, window):
    """The window's frame on the screen: its client's place widened by the frame's extents."""
    left, top = display.client_origin(window)
    width, height = display.client_size(window)
    extents = display.run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    match = re.search(r"= (\d+), (\d+), (\d+), (\d+)", extents)
    if not match:
        raise Display_Error(f"the window manager gave no frame extents: {extents.strip()!r}")
    frame_left, frame_right, frame_top, frame_bottom = map(int, match.groups())
    return (left - frame_left, top - frame_top, width + frame_left + frame_right,
            height + frame_top + frame_bottom)


def check_placement(display, window):
    """As designed where the screen holds the window there; else moved left just enough."""
    left, _, width, _ = outer_rectangle(display, window)
    expected = min(design.DESIGNED_LEFT, display.width - width)
    if left != expected:
        raise Display_Error(f"the window's frame is at x = {left}, not {expected}, on a screen "
                            f"{display.width} wide (the frame is {width} wide)")


def drive_menu(display, process, disk, record):
    window = display.find_window(design.TITLE)
    wait_for_size(display, window, design.SHORT_CLIENT, "the short window")
    check_placement(display, window)
    name = display.window_property(window, "_NET_WM_NAME")
    if name != f'"{design.CAPTION}"':
        raise Display_Error(f"the menu's window is named {name}")
    entry = display.taskbar_entry(process.pid, design.APPLICATION_TITLE)

    display.click(window, *design.centre(design.PROGRAMS))
    wait_for_size(display, window, design.PROGRAMS_CLIENT, "the window with Programs open")
    check_placement(display, window)

    display.click(window, *design.centre(design.OVU))
    # The menu goes to the taskbar while the button is still held down.
    display.click(window, *design.centre(design.RUN_PROGRAM))
    started_ovu = f"Ovu\t{disk}/ovu"
    wait_for_record(record, started_ovu)
    wait_until(lambda: not display.is_viewable(window), PATIENCE, "the menu to leave the screen")
    wait_until(lambda: display.is_iconic(entry), PATIENCE, "the taskbar entry to be minimised")
    if display.taskbar_entry(process.pid, design.APPLICATION_TITLE, timeout=0) != entry:
        raise Display_Error("the minimised menu has another taskbar entry")

    # Restored from its entry, as it was; the up arrow then closes Programs and starts nothing.
    display.activate(entry)
    wait_until(lambda: display.is_viewable(window), PATIENCE, "the menu to be shown again")
    if display.is_iconic(entry):
        raise Display_Error("the taskbar entry stayed minimised")
    wait_for_size(display, window, design.PROGRAMS_CLIENT, "Programs after the restore")
    display.click(window, *design.centre(design.UP_ARROW))
    wait_for_size(display, window, design.SHORT_CLIENT, "the window closed back")
    time.sleep(1)
    if recorded_lines(record).count(started_ovu) != 1 or not display.is_viewable(window):
        raise Display_Error(f"a press after the restore started Ovu again: {recorded_lines(record)}")

    if process.poll() is not None:
        raise Display_Error(f"the menu exited with code {process.returncode}")
    if os.path.exists(os.path.join(disk, "menu", "run")):
        raise Display_Error("a relative XDG_RUNTIME_DIR made the folder run in the disk's menu "
                            "folder")


def main():
    parser = menu_arguments("Drives the built menu on a virtual display.")
    parser.add_argument("--screen", default="1024x768", help="the virtual screen's size, WxH")
    args = parser.parse_args()
    width, height = map(int, args.screen.split("x"))
    return run_on_menu(args, drive_menu, f"e2e-failure-{args.screen}.png", "menu scenario passed",
                       width, height)


if __name__ == "__main__":
    sys.exit(main())
