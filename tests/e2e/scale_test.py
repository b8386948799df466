# End-to-end: the built menu at a screen scale of Qt's (QT_SCALE_FACTOR), on a virtual display
# large enough for it, walked through as a person would (scale_scenario.py), and placed where it
# is designed to be, in proportion.
import contextlib
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from menu_design import DESIGNED_LEFT, TITLE  # noqa: E402
from menu_scenario_test import menu_arguments, outer_rectangle  # noqa: E402
import scale_scenario  # noqa: E402
from scenario_report import reported, screenshot_on_failure  # noqa: E402
from virtual_display import Display_Error, Virtual_Display, started  # noqa: E402


def run(display, menu, disk, scale, shot):
    environment = dict(display.env, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(scale))
    with started([menu], cwd=os.path.join(disk, "menu"), env=environment), \
            screenshot_on_failure(display, shot):
        window = display.find_window(TITLE)
        scale_scenario.run(scale_scenario.Scaled_Menu(display, window, scale))
        left = outer_rectangle(display, window)[0]
        # Qt rounds the window's place to device pixels apart from its size, and the window
        # manager's frame is not scaled: the place may be a pixel or two off.
        if abs(left - DESIGNED_LEFT * scale) > (1 if scale == int(scale) else 2):
            raise Display_Error(f"the window's frame is at x = {left}, not {DESIGNED_LEFT} x "
                                f"{scale}")


def main():
    parser = menu_arguments("Drives the built menu at a screen scale.")
    parser.add_argument("--scale", type=float, required=True, help="QT_SCALE_FACTOR")
    args = parser.parse_args()
    menu = os.path.realpath(args.menu)

    with tempfile.TemporaryDirectory(prefix="quorvane-scale-") as root, \
            contextlib.ExitStack() as stack:
        disk = os.path.join(root, "disk")
        shutil.copytree(args.disk, disk)
        display = Virtual_Display(stack, root, 1600, 1200)
        shot = os.path.join(os.path.realpath(args.artifacts), f"e2e-scale-{args.scale}-failure.png")
        return reported(lambda: run(display, menu, disk, args.scale, shot), shot,
                        f"menu at {args.scale}x passed")


if __name__ == "__main__":
    sys.exit(main())
