# The Windows menu under wine, from the mounted image as the CD-ROM drive D:, as a user starts it
# from the disk: D:\menu\quorvane.exe in D:\menu shows the short window, opens Programs, shows
# Ovu's description and starts the program in D:\ovu; and the same started in D:\, as
# autorun.inf starts it.
import contextlib
import os
import subprocess
import sys
import tempfile

from menu_checks import open_programs_and_run_ovu
from menu_design import CLIENT_WIDTH, PROGRAMS_HEIGHT, SHORT_HEIGHT
from menu_e2e_test import windows_path
from menu_scenario_test import wait_for_record
from mounted_image import image_arguments, mounted, skip_without_fuse
from scenario_report import reported, screenshot_on_failure
from under_wine import ensure_prefix, wine_environment
from virtual_display import PATIENCE, Virtual_Display, started, wait_until


def as_cd_rom(prefix, env, mount):
    """Drive D: of the prefix is the mount, of the type Windows gives a CD-ROM drive."""
    drive = os.path.join(prefix, "dosdevices", "d:")
    with contextlib.suppress(FileNotFoundError):
        os.remove(drive)
    os.symlink(mount, drive)
    subprocess.run(["wine", "reg", "add", r"HKLM\Software\Wine\Drives", "/v", "d:", "/t",
                    "REG_SZ", "/d", "cdrom", "/f"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


def short_client_size(display, window):
    """The client size once Windows has made the window short: the outer height it sets is the
    client area that the screen shows plus the caption and frame."""
    width, height = display.client_size(window)
    return (width, height) if width == CLIENT_WIDTH and 140 < height < SHORT_HEIGHT else None


def run_menu(display, folder, env, record, shot):
    command = ["wine", "start", "/d", folder, "D:\\menu\\quorvane.exe"]
    try:
        with started(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), \
                screenshot_on_failure(display, shot):
            window = display.find_window(r"^ *Quorvane vol\. 3$", timeout=60)
            width, height = wait_until(lambda: short_client_size(display, window), PATIENCE,
                                       "the short window")
            programs = (width, height + PROGRAMS_HEIGHT - SHORT_HEIGHT)
            open_programs_and_run_ovu(display, window, programs)
            wait_for_record(record, "Ovu\tD:\\ovu")
    finally:
        # The menu runs apart from the command that started it.
        subprocess.run(["wineserver", "-k"], env=env, check=False)


def run_scenarios(stack, work, image, prefix, env, shot):
    mount = stack.enter_context(mounted(image, os.path.join(work, "disk")))
    display = Virtual_Display(stack, work)
    # Every wine program of the prefix from now on shares the desktop process that the first one
    # starts, which serves that one's display: each has this display.
    env = dict(env, DISPLAY=display.name)
    as_cd_rom(prefix, env, mount)
    record = os.path.join(work, "record.txt")
    env.update(QUORVANE_DEMO_EXIT="1", QUORVANE_DEMO_RECORD=windows_path(record))
    run_menu(display, "D:\\menu", env, record, shot)
    # As autorun.inf starts it: in the disk's root.
    os.remove(record)
    run_menu(display, "D:\\", env, record, shot)


def main():
    parser = image_arguments("Starts the Windows menu from the image.")
    parser.add_argument("--prefix", required=True, help="a wine prefix of this test's own")
    args = parser.parse_args()
    skip_without_fuse()

    prefix = os.path.realpath(args.prefix)
    env = wine_environment(prefix)
    ensure_prefix(prefix, env)
    # A wine server left from an earlier run would keep the desktop of an older display.
    subprocess.run(["wineserver", "-k"], env=env, check=False)
    with tempfile.TemporaryDirectory(prefix="quorvane-image-wine-") as work, \
            contextlib.ExitStack() as stack:
        shot = os.path.join(os.path.realpath(args.artifacts), "image-windows-failure.png")
        return reported(
            lambda: run_scenarios(stack, work, os.path.realpath(args.image), prefix, env, shot),
            shot, "Windows menu from the image passed", failures=(RuntimeError,))


if __name__ == "__main__":
    sys.exit(main())
