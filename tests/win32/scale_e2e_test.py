# End-to-end: the Windows menu under wine on a screen of some DPI (LogPixels in a wine prefix of
# that DPI), walked through as a person would (scale_scenario.py), with the screen reader's tree
# of its controls at their places on that screen.
import contextlib
import fcntl
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from menu_design import CLIENT_WIDTH, DESIGNED_LEFT, TITLE, scaled  # noqa: E402
from menu_e2e_test import Wine_Menu, lay_out_disk, started_menu  # noqa: E402
import scale_scenario  # noqa: E402
from scenario_report import reported, scenario_arguments  # noqa: E402
from screen_reader_e2e_test import ROLE_GRAPHIC, ROLE_PUSH_BUTTON, Reader  # noqa: E402
from screen_reader_words import PLACES, TITLE_ART  # noqa: E402
from under_wine import ensure_prefix, wait_for_server_gone, wine_environment  # noqa: E402
from virtual_display import Display_Error, Virtual_Display, wait_until  # noqa: E402

# Where wine reads the screen's DPI: the desktop's setting, and the one of the fonts that older
# programs read.
DPI_KEYS = (r"HKCU\Control Panel\Desktop",
            r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts")


def prefix_at_dpi(prefix, dpi):
    """The wine prefix, made if need be, with its screen set to the DPI; once, under the lock that
    its making takes too, so that the tests of one prefix wait for one set-up. A new prefix has
    96 DPI already, and the build's shared one is left as it is."""
    env = wine_environment(prefix)
    ensure_prefix(prefix, env)
    if dpi == 96:
        return env
    set_dpi(prefix, env, dpi)
    wait_for_server_gone(env)
    return env


def set_dpi(prefix, env, dpi):
    with open(prefix + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        marker = prefix + ".dpi"
        with contextlib.suppress(FileNotFoundError):
            with open(marker) as file:
                if file.read() == str(dpi):
                    return
        for key in DPI_KEYS:
            subprocess.run(["wine", "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD",
                            "/d", str(dpi), "/f"], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(marker, "w") as file:
            file.write(str(dpi))


def check_reader_places(reader, scale):
    """Each control where a screen reader is told it lies: its place on the screen, scaled."""
    tree = reader.tree()
    left, top = tree["window"].location[:2]
    for name, place in PLACES.items():
        element = tree["images"][(name, ROLE_GRAPHIC if name == TITLE_ART else ROLE_PUSH_BUTTON)]
        found = (element.location[0] - left, element.location[1] - top, *element.location[2:])
        expected = scaled(place, scale)
        if any(abs(a - b) > 1 for a, b in zip(found, expected)):
            raise Display_Error(f"a screen reader finds {name!r} at {found}, not {expected}")


def check_close_box_on_screen(menu, screen_width):
    """A window wider than the screen keeps its right end, with the close box, on the screen, and
    goes past its left edge by what it is wider."""
    def at_the_right_edge():
        facts = menu.geometry()
        return facts if facts["left"] + facts["width"] == screen_width else None
    wait_until(at_the_right_edge, 60, f"the window's right edge at the screen's, {screen_width}",
               lambda: f"the window at {menu.geometry()}")


def main():
    parser = scenario_arguments("Drives the Windows menu under wine on a screen of some DPI.")
    parser.add_argument("--menu", required=True, help="the built menu")
    parser.add_argument("--disk", required=True, help="the built demo disk folder")
    parser.add_argument("--probe", required=True, help="the built window_probe.exe")
    parser.add_argument("--reader", required=True, help="the built screen_reader_probe.exe")
    parser.add_argument("--prefix", required=True, help="a wine prefix for this DPI alone")
    parser.add_argument("--dpi", type=int, required=True, help="the screen's DPI")
    parser.add_argument("--screen", default="1600x1200",
                        help="the screen's size, WxH; on one narrower than the window, only the "
                             "window's place is checked")
    parser.set_defaults(zip=None)
    args = parser.parse_args()
    scale = args.dpi / 96

    with tempfile.TemporaryDirectory(prefix="quorvane-wine-scale-") as root, \
            contextlib.ExitStack() as stack:
        prefix = os.path.realpath(args.prefix)
        env = prefix_at_dpi(prefix, args.dpi)
        width, height = map(int, args.screen.split("x"))
        display = Virtual_Display(stack, root, width, height)
        env = dict(env, DISPLAY=display.name)
        shot = os.path.join(os.path.realpath(args.artifacts),
                            f"win32-scale-{args.dpi}dpi-failure.png")

        def scenario():
            menu = Wine_Menu(display, os.path.realpath(args.probe), env,
                             lay_out_disk(root, args), shot)
            with started_menu(menu):
                window = display.find_window(rf"^ *{TITLE}$".replace(".", r"\."))
                if width < CLIENT_WIDTH * scale:
                    check_close_box_on_screen(menu, width)
                    return
                scale_scenario.run(scale_scenario.Scaled_Menu(display, window, scale))
                facts = menu.geometry()
                if (facts["left"], facts["top"]) != (round(DESIGNED_LEFT * scale), 0):
                    raise Display_Error(f"the window lies at {facts}, not at {DESIGNED_LEFT} "
                                        f"x {scale}")
                check_reader_places(Reader(menu, os.path.realpath(args.reader)), scale)
        return reported(scenario, shot, f"Windows menu at {args.dpi} DPI passed")


if __name__ == "__main__":
    sys.exit(main())
