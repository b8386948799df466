# The Linux menu started from the mounted image, on a virtual display with a real window manager,
# where no Qt library and no Liberation font outside the image can be found: on this machine
# with those hidden, once by the disk's start file, as a desktop starts it, and once from another
# folder; and by the start file on a fresh Debian 12 desktop that has an X server and a window
# manager but no Qt 6 program, nor the OpenGL library only those bring (libOpenGL). Each time it
# must map Qt from the image alone, show the short window, open Programs, show a chosen program's
# text in the font the image carries and start that program through wine. The image is mounted at
# a folder whose name is not UTF-8, as an old medium's label or a machine of another locale
# gives, which a name read as UTF-8 text loses.
import os
import sys

from bare_desktop import hiding_command, other_library, system_qt_hidden
from debian_root import debian_system, has_file, in_system, systems_missing
from menu_checks import open_programs_and_run_ovu
from menu_design import PROGRAMS_CLIENT, SHORT_CLIENT, TITLE
from menu_scenario_test import wait_for_record
from mounted_image import (image_arguments, menu_process, mounted, run_in_work_folder,
                           start_file_run)
from scenario_report import screenshot_on_failure
from virtual_display import PATIENCE, Display_Error, Virtual_Display, wait_until

# A stand-in for wine: records what it was asked to start, in which folder, and the library path
# it was given, which must be the caller's, never the one the menu's own libraries need.
WINE = """#!/bin/sh
printf '%s\\t%s\\t%s\\n' "$*" "$(pwd -P)" "${LD_LIBRARY_PATH-unset}" >> "$QUORVANE_WINE_RECORD"
"""


# The mount point's name: "Gry" and a letter of Latin-2 (ł), a byte that is no UTF-8.
MOUNT_POINT = os.fsdecode(b"Gry\xb3")


def mapped_files(pid):
    """Every file the process maps, by its name as the file system's bytes."""
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="surrogateescape") as maps:
        return {line.split(None, 5)[5].strip() for line in maps if len(line.split(None, 5)) == 6}


def mapped_qt(pid):
    """The files of every Qt library and plug-in that the process maps."""
    return {path for path in mapped_files(pid)
            if "Qt6" in path or "/plugins/" in path or "qt6" in path}


def check_qt_from_image(pid, mount):
    """Where the mount is the disk's folder as this process sees the menu's files."""
    mapped = mapped_qt(pid)
    outside = sorted(path for path in mapped if not path.startswith(mount + "/menu/"))
    if outside:
        raise Display_Error(f"the menu maps Qt from outside the image: {outside}")
    for name in ("libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6",
                 "libQt6XcbQpa.so.6", "libqxcb.so"):
        if not any(path.endswith("/" + name) for path in mapped):
            raise Display_Error(f"the menu does not map {name} from the image: {sorted(mapped)}")


def check_font_from_image(pid, mount):
    """The description's font is the one the image carries beside the menu."""
    fonts = {path for path in mapped_files(pid) if ".ttf" in path}
    if not any(font.startswith(mount + "/menu/fonts/") for font in fonts):
        raise Display_Error(f"the menu uses no font of the image: {sorted(fonts)}")


def fonts_without_liberation(work):
    """A fontconfig setup that knows DejaVu alone, as a desktop without the Liberation fonts."""
    path = os.path.join(work, "fonts.conf")
    with open(path, "w") as file:
        file.write("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                   "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                   f"  <cachedir>{os.path.join(work, 'font-cache')}</cachedir>\n"
                   "</fontconfig>\n")
    return path


def wait_for_size(display, window, size, what):
    wait_until(lambda: display.client_size(window) == size, PATIENCE, f"{what} {size}")


def run_menu(display, command, folder, env, mount, record, shot, seen_mount=None):
    """Where seen_mount is the disk's folder as this process sees a menu run in another root."""
    # The menu's own output goes to the test's, which CTest shows when the test fails.
    with start_file_run(command, cwd=folder, env=env) as process, \
            screenshot_on_failure(display, shot):
        window = display.find_window(TITLE)
        wait_for_size(display, window, SHORT_CLIENT, "the short window")
        menu = menu_process(process)
        check_qt_from_image(menu, seen_mount or mount)
        open_programs_and_run_ovu(display, window, PROGRAMS_CLIENT)
        check_font_from_image(menu, seen_mount or mount)
        wait_for_record(record, f"{mount}/ovu/ovu.exe\t{mount}/ovu\t"
                        f"{env.get('LD_LIBRARY_PATH', 'unset')}")
        if process.poll() is not None:
            raise Display_Error(f"the menu exited with code {process.returncode}")


def stand_in_wine(work):
    """A folder to put first on the search path, whose wine records what it was asked."""
    tools = os.path.join(work, "bin")
    os.makedirs(tools)
    with open(os.path.join(tools, "wine"), "w") as file:
        file.write(WINE)
    os.chmod(os.path.join(tools, "wine"), 0o755)
    return tools


def check_desktop_without_qt(root):
    for library, present in (("libEGL.so.1", True), ("libGL.so.1", True),
                             ("libOpenGL.so.0", False), ("libQt6Core.so.6", False)):
        if has_file(root, library) != present:
            raise Display_Error(f"the Debian 12 desktop {root} {'lacks' if present else 'has'} "
                                f"{library}: it is not the desktop this run is for")


def run_scenarios(stack, work, image, built_menu, systems, shot):
    desktop = None
    if systems_missing():
        print(f"NOTE: the menu is not started on a fresh Debian 12 desktop: {systems_missing()}",
              file=sys.stderr)
    else:
        desktop = debian_system(systems, "debian-12-desktop")
        check_desktop_without_qt(desktop)
    mount = stack.enter_context(mounted(image, os.path.join(work, MOUNT_POINT)))
    record = os.path.join(work, "wine-record.txt")
    display = Virtual_Display(stack, work)
    env = {key: value for key, value in display.env.items()
           if not key.startswith(("QT_", "LD_"))}
    env.update(PATH=f"{stand_in_wine(work)}:{env.get('PATH', '/usr/bin:/bin')}",
               QUORVANE_WINE_RECORD=record, QT_QPA_PLATFORM="xcb")
    hide = hiding_command
    if hide(["true"]) is None:
        print("NOTE: this user may not make a mount namespace, so the system's Qt stays in reach; "
              "only the mapped files show that the image's is used, and fontconfig is given the "
              "DejaVu fonts alone", file=sys.stderr)
        hide = lambda command: command  # noqa: E731
        env["FONTCONFIG_FILE"] = fonts_without_liberation(work)
    elif not system_qt_hidden(built_menu):
        raise Display_Error("the system's Qt is not hidden: the build's menu starts")
    # As the desktop starts it: the start file, from the disk's root, once as is and once where
    # the caller's library path names another program's Qt, which neither the menu may take nor
    # the program it starts lose.
    other_qt = other_library(os.path.join(work, "other-qt"), "libQt6Core.so.6")
    for changes in ({}, {"LD_LIBRARY_PATH": other_qt}):
        run_menu(display, hide([f"{mount}/autorun.sh"]), mount, dict(env, **changes), mount,
                 record, shot)
        os.remove(record)
    # As a terminal may start it: from a folder that holds no description file, with that path.
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(elsewhere)
    run_menu(display, hide([f"{mount}/menu/quorvane"]), elsewhere,
             dict(env, LD_LIBRARY_PATH=other_qt), mount, record, shot)
    if desktop is None:
        return
    # On the fresh desktop, from the disk's root there.
    os.remove(record)
    run_menu(display, in_system(desktop, work, [f"{mount}/autorun.sh"], cwd=mount), "/", env,
             mount, record, shot, seen_mount=desktop + mount)


def main():
    parser = image_arguments("Starts the Linux menu from the mounted image.")
    parser.add_argument("--built-menu", required=True,
                        help="the build tree's menu, which needs the system's Qt")
    parser.add_argument("--systems", required=True,
                        help="where the Debian systems to start the menu on are kept")
    args = parser.parse_args()
    return run_in_work_folder(
        args, "quorvane-image-linux-", "image-linux-failure.png",
        "Linux menu from the image passed",
        lambda stack, work, shot: run_scenarios(stack, work, os.path.realpath(args.image),
                                                os.path.realpath(args.built_menu),
                                                os.path.realpath(args.systems), shot))


if __name__ == "__main__":
    sys.exit(main())
