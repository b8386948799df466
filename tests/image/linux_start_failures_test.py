# The Linux menu from the mounted image where it cannot start, started as a desktop starts it,
# with no terminal to read. On a system it cannot run on, the disk's start file must say what is
# missing and what the menu needs, in the first message box the desktop can show and on standard
# error, once however the box is closed. On a display it cannot use, the menu must name that
# display, and the start file show what the menu said; asked for a platform the image does not
# carry, it must show on the X display instead. Whatever the environment holds and however the
# start file is reached, under each shell, it must start the menu itself and name nothing as
# missing that is not. Every start that fails must end with a non-zero exit code.
import contextlib
import os
import shutil
import subprocess
import sys

import menu_checks  # noqa: F401  (first: it puts the end-to-end tests' folders on the path)
from bare_desktop import other_library
from debian_root import debian_system, in_system, systems_missing
from menu_design import TITLE
from mounted_image import image_arguments, mounted, run_in_work_folder, start_file_run
from scenario_report import screenshot_on_failure
from virtual_display import (PATIENCE, Display_Error, Virtual_Display, start_x_server, stop,
                             wait_until)

# What every message of the start file ends with: what the menu needs.
REQUIREMENT = "glibc 2.35 or newer and the C++ runtime of GCC 12 or newer"

# Systems the menu cannot run on: the Debian system it is started in (None: this machine), how
# the disk is mounted there, and the words its message must hold.
SYSTEMS = [
    ("debian-11-base", "ro", ["glibc 2.31", "GLIBC_2.34", "GLIBCXX_3.4.30", "libX11.so.6"]),
    ("debian-12-base", "ro", ["missing libraries", "libX11.so.6", "libxcb.so.1",
                              "libfontconfig.so.1"]),
    (None, "ro,noexec", ["noexec"]),
]

# The message boxes a desktop may have, by how each ends: its exit code, and what it says on
# standard error (a box closed by its title bar's close button ends with 1 and says nothing, one
# that cannot open the display with 1 too, saying so); and which are asked to show the message:
# each in turn until one has shown it.
SHOWN = (0, "")
CLOSED = (1, "")
NO_DISPLAY = (1, "(zenity:1): Gtk-WARNING **: cannot open display: :5")
ALL_DIALOGS = {"zenity": SHOWN, "kdialog": SHOWN, "xmessage": SHOWN, "notify-send": SHOWN}
DIALOGS = [
    ({"zenity": (255, ""), "xmessage": SHOWN, "notify-send": SHOWN}, ["zenity", "xmessage"]),
    ({"zenity": CLOSED, "xmessage": SHOWN}, ["zenity"]),
    ({"zenity": NO_DISPLAY, "xmessage": CLOSED, "notify-send": SHOWN}, ["zenity", "xmessage"]),
    ({"kdialog": (134, "qt.qpa.xcb: could not connect to display :5"), "xmessage": NO_DISPLAY,
      "notify-send": SHOWN}, ["kdialog", "xmessage", "notify-send"]),
    ({"kdialog": CLOSED, "notify-send": SHOWN}, ["kdialog"]),
    ({"notify-send": (1, "")}, ["notify-send"]),
    ({}, []),
]

# A stand-in for a message box program: writes its name and what it was given, arguments and
# standard input, to the record, a line each, and shows nothing.
DIALOG = """#!/bin/sh
{{ printf '%s\\n' "== ${{0##*/}}" "$@"
  if [ "${{0##*/}}" = xmessage ]; then
    while IFS= read -r line; do printf '%s\\n' "$line"; done
  fi; }} >> "$QUORVANE_DIALOG_RECORD"
printf '%s' '{said}' >&2
exit {code}
"""


def dialog_tools(folder, endings):
    os.makedirs(folder)
    for tool, (code, said) in endings.items():
        path = os.path.join(folder, tool)
        with open(path, "w") as file:
            file.write(DIALOG.format(code=code, said=said))
        os.chmod(path, 0o755)
    return folder


def shown(record):
    """Each message box asked, with the text it was given."""
    with contextlib.suppress(FileNotFoundError), open(record) as file:
        return [(part.split("\n", 1) + [""])[:2] for part in file.read().split("== ")[1:]]
    return []


def start_file(command, env, what):
    """The start file run to its end; its result, once it has failed as it must."""
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)
    if result.returncode == 0:
        raise Display_Error(f"{what}: the start file exited with 0: {result.stderr.strip()}")
    if REQUIREMENT not in result.stderr:
        raise Display_Error(f"{what}: the message names not what the menu needs: "
                            f"{result.stderr.strip()}")
    return result


def check_systems(stack, work, image, systems):
    missing = systems_missing()
    for system, options, words in SYSTEMS:
        if system and missing:
            print(f"NOTE: the menu is not started on {system}: {missing}", file=sys.stderr)
            continue
        what = system or f"a disk mounted {options}"
        folder = os.path.join(work, system or "this-machine")
        mount = stack.enter_context(mounted(image, os.path.join(folder, "disk"), options))
        record = os.path.join(folder, "dialogs.txt")
        tools = dialog_tools(os.path.join(folder, "bin"), ALL_DIALOGS)
        env = {"PATH": f"{tools}:/usr/bin:/bin", "QUORVANE_DIALOG_RECORD": record}
        command = ["sh", f"{mount}/autorun.sh"]
        if system:
            command = in_system(debian_system(systems, system), folder, command, cwd=mount)
        result = start_file(command, env, what)
        boxes = shown(record)
        if [tool for tool, _ in boxes] != ["zenity"]:
            raise Display_Error(f"{what}: the message went to {boxes}, not to zenity alone")
        for word in words:
            if word not in result.stderr or word not in boxes[0][1]:
                raise Display_Error(f"{what}: the message does not say {word!r}: "
                                    f"{result.stderr.strip()}, shown as {boxes}")


def check_dialogs(stack, work, image):
    """Started from a disk mounted noexec, on desktops with other message boxes."""
    mount = stack.enter_context(mounted(image, os.path.join(work, "noexec"), "ro,noexec"))
    for number, (endings, expected) in enumerate(DIALOGS):
        folder = os.path.join(work, f"dialogs-{number}")
        record = os.path.join(folder, "dialogs.txt")
        env = {"PATH": dialog_tools(os.path.join(folder, "bin"), endings),
               "QUORVANE_DIALOG_RECORD": record}
        start_file(["/bin/sh", f"{mount}/autorun.sh"], env, f"with {sorted(endings)}")
        boxes = shown(record)
        if [tool for tool, _ in boxes] != expected or any("noexec" not in text
                                                          for _, text in boxes):
            raise Display_Error(f"with {sorted(endings)} the message went to {boxes}, "
                                f"not to {expected}")


def absent_display():
    """A display name that no X server has taken."""
    for number in range(990, 1100):
        if not any(os.path.exists(path) for path in
                   (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock")):
            return f":{number}"
    raise Display_Error("no free display number")


def refusing_display(stack, work):
    """A display whose X server answers and lets in only clients with its Xauthority cookie."""
    cookies = os.path.join(work, "server-cookies")
    subprocess.run(["xauth", "-f", cookies, "add", ":0", ".", "0123456789abcdef" * 2],
                   check=True, capture_output=True)
    server, name = start_x_server(640, 480, arguments=["-auth", cookies])
    stack.callback(stop, server)
    return name


def check_displays(stack, work, image, shot):
    mount = stack.enter_context(mounted(image, os.path.join(work, "displays", "disk")))
    display = Virtual_Display(stack, work)
    stack.enter_context(screenshot_on_failure(display, shot))
    env = {key: value for key, value in display.env.items()
           if not key.startswith(("QT_", "LD_"))}
    nowhere = absent_display()
    refusing = refusing_display(stack, work)
    # The environment, and the words the menu must end with, or None where it must show.
    cases = [
        ({"QT_QPA_PLATFORM": "wayland"}, None),
        ({"DISPLAY": nowhere}, f'cannot open display "{nowhere}" (DISPLAY): no X server answers'),
        ({"DISPLAY": nowhere, "QT_QPA_PLATFORM": "wayland"}, f'cannot open display "{nowhere}"'),
        ({"DISPLAY": ""}, "no display"),
        # A Wayland session without XWayland.
        ({"DISPLAY": "", "WAYLAND_DISPLAY": "wayland-0"},
         "no display (DISPLAY is not set; the menu shows on X11"),
        ({"DISPLAY": refusing, "XAUTHORITY": os.path.join(work, "no-cookies")},
         f'cannot open display "{refusing}" (DISPLAY): the X server there answered and refused'),
    ]
    for number, (changes, words) in enumerate(cases):
        folder = os.path.join(work, f"display-{number}")
        record = os.path.join(folder, "dialogs.txt")
        tools = dialog_tools(os.path.join(folder, "bin"), ALL_DIALOGS)
        case_env = dict(env, **changes, QUORVANE_DIALOG_RECORD=record,
                        PATH=f"{tools}:{env.get('PATH', '/usr/bin:/bin')}")
        with start_file_run([f"{mount}/autorun.sh"], env=case_env, stderr=subprocess.PIPE,
                            text=True) as process:
            if words is None:
                display.find_window(TITLE)
                continue
            wait_until(lambda: process.poll() is not None, PATIENCE,
                       f"the menu to end with {changes}")
            error = process.stderr.read()
        boxes = shown(record)
        if process.returncode == 0 or words not in error or "Reinstalling" in error:
            raise Display_Error(f"with {changes} the menu ended with {process.returncode} "
                                f"saying {error.strip()!r}, not {words!r}")
        # What the menu could not show is shown by the start file, its own last line alone.
        if [tool for tool, _ in boxes] != ["zenity"] or words not in boxes[0][1] \
                or "qt.qpa" in boxes[0][1]:
            raise Display_Error(f"with {changes} the start file showed {boxes}, not the menu's "
                                f"{words!r} in zenity alone")


def shells():
    """The shells a desktop's system may run the start file with."""
    found = [[shell] for shell in ("dash", "bash") if shutil.which(shell)]
    if shutil.which("busybox"):
        found.append(["busybox", "sh"])
    return found


def check_environments(stack, work, image):
    """The start file under each shell, in environments that hold what it must see past, with no
    display, so that the menu it must start ends saying so (the disk's own libraries, its own
    menu and its own words being what it takes), or the part that is missing named."""
    mount = stack.enter_context(mounted(image, os.path.join(work, "environments", "disk")))
    # A folder's name with a newline in it breaks the lines of the loader's trace.
    broken = stack.enter_context(mounted(image, os.path.join(work, "environments", "two\nlines")))
    link = os.path.join(work, "environments", "link-autorun.sh")
    os.symlink(os.path.join(mount, "autorun.sh"), link)
    other_qt = other_library(os.path.join(work, "other-qt"), "libQt6Core.so.6")
    old_zlib = other_library(os.path.join(work, "old-zlib"), "libz.so.1")
    menu_words = ["no display (DISPLAY is not set"]
    # The start file, the environment it is started in, the words it must say and those it must
    # not.
    cases = [
        (f"{mount}/autorun.sh", {"LD_PRELOAD": "/nonexistent.so"}, menu_words, ["lacks"]),
        (f"{mount}/autorun.sh", {"LD_LIBRARY_PATH": other_qt}, menu_words, ["lacks"]),
        (link, {}, menu_words, ["cannot be opened"]),
        (f"{broken}/autorun.sh", {}, menu_words, ["lacks"]),
        (f"{mount}/autorun.sh", {"LD_LIBRARY_PATH": old_zlib},
         ["lacks what it needs", "libraries too old", "libz.so.1 (ZLIB_", REQUIREMENT],
         ["C library", "no display"]),
    ]
    for number, (start, changes, words, wrong) in enumerate(cases):
        for shell in shells():
            what = f"{' '.join(shell)} {start!r} with {changes}"
            folder = os.path.join(work, f"environment-{number}-{shell[0]}")
            record = os.path.join(folder, "dialogs.txt")
            tools = dialog_tools(os.path.join(folder, "bin"), ALL_DIALOGS)
            env = dict(changes, PATH=f"{tools}:/usr/bin:/bin", DISPLAY="",
                       QUORVANE_DIALOG_RECORD=record)
            result = subprocess.run([*shell, start], env=env, capture_output=True, text=True,
                                    timeout=120, cwd=work)
            boxes = shown(record)
            said = result.stderr + "".join(text for _, text in boxes)
            if (result.returncode == 0 or len(boxes) != 1
                    or any(word not in result.stderr or word not in boxes[0][1]
                           for word in words) or any(word in said for word in wrong)):
                raise Display_Error(f"{what}: the start file ended with {result.returncode} "
                                    f"saying {result.stderr.strip()!r}, shown as {boxes}; "
                                    f"not {words}, or with {wrong}")


def run_checks(stack, work, image, systems, shot):
    check_systems(stack, work, image, systems)
    check_dialogs(stack, work, image)
    check_environments(stack, work, image)
    check_displays(stack, work, image, shot)


def main():
    parser = image_arguments("Starts the Linux menu where it cannot start.")
    parser.add_argument("--systems", required=True,
                        help="where the Debian systems to start the menu on are kept")
    args = parser.parse_args()
    return run_in_work_folder(
        args, "quorvane-image-failures-", "image-start-failure.png",
        "Linux menu's failures to start passed",
        lambda stack, work, shot: run_checks(stack, work, os.path.realpath(args.image),
                                             os.path.realpath(args.systems), shot))


if __name__ == "__main__":
    sys.exit(main())
