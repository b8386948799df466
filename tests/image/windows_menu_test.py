# The Windows menu under wine, from the mounted image as the CD-ROM drive D:, as a user starts it
# from the disk: D:\menu\quorvane.exe in D:\menu shows the short window, opens Programs and
# starts a demo program in D:\ovu.
import argparse
import contextlib
import os
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "win32"))
from linux_menu_test import OVU_AREA, OVU_BUTTON, PROGRAMS_BUTTON, RUN_BUTTON, dark_pixels  # noqa: E402,E501
from linux_menu_test import recorded  # noqa: E402
from menu_e2e_test import CLIENT_WIDTH, RUN_PROGRAM, windows_path  # noqa: E402
from mounted_image import mounted, skip_without_fuse  # noqa: E402
from under_wine import ensure_prefix, wine_environment  # noqa: E402
from virtual_display import Display_Error, Virtual_Display, started, wait_until  # noqa: E402

SHORT_HEIGHT = 200
GROWTH = 27 * 10


def as_cd_rom(prefix, env, mount):
    """Drive D: of the prefix is the mount, of the type Windows gives a CD-ROM drive."""
    drive = os.path.join(prefix, "dosdevices", "d:")
    with contextlib.suppress(FileNotFoundError):
        os.remove(drive)
    os.symlink(mount, drive)
    subprocess.run(["wine", "reg", "add", r"HKLM\Software\Wine\Drives", "/v", "d:", "/t",
                    "REG_SZ", "/d", "cdrom", "/f"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


def run_menu(display, env, record, work):
    command = ["wine", "start", "/d", "D:\\menu", "D:\\menu\\quorvane.exe"]
    with started(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL):
        window = display.find_window(r"^ *Quorvane vol\. 3$", timeout=60)
        # Windows sets the outer height; the screen shows the client area below the caption.
        short = wait_until(lambda: (lambda size: size if size[0] == CLIENT_WIDTH
                                    and SHORT_HEIGHT - 60 < size[1] < SHORT_HEIGHT else None)(
                                        display.client_size(window)), 30, "the short window")
        display.click(window, *PROGRAMS_BUTTON)
        wait_until(lambda: display.client_size(window) == (CLIENT_WIDTH, short[1] + GROWTH), 15,
                   "the window with Programs open")
        wait_until(lambda: dark_pixels(display, window, OVU_AREA, work) > 50, 10, "Ovu's button")
        display.click(window, *OVU_BUTTON)
        wait_until(lambda: dark_pixels(display, window, RUN_PROGRAM, work) > 50, 10,
                   "the run button")
        display.click(window, *RUN_BUTTON)
        wait_until(lambda: recorded(record, "Ovu\tD:\\ovu"), 30, "Ovu started in D:\\ovu")


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    parser = argparse.ArgumentParser(description="Starts the Windows menu from the image.")
    parser.add_argument("--image", required=True)
    parser.add_argument("--prefix", required=True, help="a wine prefix of this test's own")
    parser.add_argument("--artifacts", required=True, help="where a failure's screenshot goes")
    args = parser.parse_args()
    skip_without_fuse()

    prefix = os.path.realpath(args.prefix)
    env = wine_environment(prefix)
    ensure_prefix(prefix, env)
    with tempfile.TemporaryDirectory(prefix="quorvane-image-wine-") as work, \
            contextlib.ExitStack() as stack:
        shot = os.path.join(os.path.realpath(args.artifacts), "image-windows-failure.png")
        # Last out: the menu was started apart from the command that started it.
        stack.callback(subprocess.run, ["wineserver", "-k"], env=env, check=False)
        # A wine server left from an earlier run would keep the desktop of an older display.
        subprocess.run(["wineserver", "-k"], env=env, check=False)
        display = None
        try:
            mount = stack.enter_context(mounted(os.path.realpath(args.image),
                                                os.path.join(work, "disk")))
            display = Virtual_Display(stack, work)
            # Every wine program of the prefix from now on shares the desktop process that the
            # first one starts, which serves that one's display: each has this display.
            env = dict(env, DISPLAY=display.name)
            as_cd_rom(prefix, env, mount)
            record = os.path.join(work, "record.txt")
            run_menu(display, dict(env, QUORVANE_DEMO_EXIT="1",
                                   QUORVANE_DEMO_RECORD=windows_path(record)), record, work)
        except (Display_Error, subprocess.SubprocessError, RuntimeError, OSError) as error:
            if display:
                with contextlib.suppress(Display_Error, subprocess.SubprocessError):
                    display.screenshot(shot)
            print(f"FAILED: {error}\nscreen at the failure: {shot}", file=sys.stderr)
            return 1
    print("Windows menu from the image passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
