# The Linux menu from the mounted image where it cannot start, started as a desktop starts it,
# with no terminal to read. On a system it cannot run on, the disk's start file must say what is
# missing and what the menu needs, in the first message box the desktop can show and on standard
# error. On a display it cannot use, the menu must name that display; asked for a platform the
# image does not carry, it must show on the X display instead. Every start that fails must end
# with a non-zero exit code.
import contextlib
import os
import subprocess
import sys

import menu_checks  # noqa: F401  (first: it puts the end-to-end tests' folders on the path)
from debian_root import debian_system, in_system, systems_missing
from menu_design import TITLE
from mounted_image import image_arguments, mounted, run_in_work_folder
from scenario_report import screenshot_on_failure
from virtual_display import Display_Error, Virtual_Display, started, wait_until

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

# The message boxes a desktop may have, by the exit code each gives, and which are asked to
# show the message: each in turn until one shows it.
ALL_DIALOGS = {"zenity": 0, "kdialog": 0, "xmessage": 0, "notify-send": 0}
DIALOGS = [
    ({"zenity": 255, "xmessage": 0, "notify-send": 0}, ["zenity", "xmessage"]),
    ({"kdialog": 1, "notify-send": 0}, ["kdialog", "notify-send"]),
    ({}, []),
]

# A stand-in for a message box program: writes its name and what it was given, arguments and
# standard input, to the record, a line each, and shows nothing.
DIALOG = """#!/bin/sh
{{ printf '%s\\n' "== ${{0##*/}}" "$@"
  if [ "${{0##*/}}" = xmessage ]; then
    while IFS= read -r line; do printf '%s\\n' "$line"; done
  fi; }} >> "$QUORVANE_DIALOG_RECORD"
exit {code}
"""


def dialog_tools(folder, codes):
    os.makedirs(folder)
    for tool, code in codes.items():
        path = os.path.join(folder, tool)
        with open(path, "w") as file:
            file.write(DIALOG.format(code=code))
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
    for number, (codes, expected) in enumerate(DIALOGS):
        folder = os.path.join(work, f"dialogs-{number}")
        record = os.path.join(folder, "dialogs.txt")
        env = {"PATH": dialog_tools(os.path.join(folder, "bin"), codes),
               "QUORVANE_DIALOG_RECORD": record}
        start_file(["/bin/sh", f"{mount}/autorun.sh"], env, f"with {sorted(codes)}")
        boxes = shown(record)
        if [tool for tool, _ in boxes] != expected or any("noexec" not in text
                                                          for _, text in boxes):
            raise Display_Error(f"with {sorted(codes)} the message went to {boxes}, "
                                f"not to {expected}")


def absent_display():
    """A display name that no X server has taken."""
    for number in range(990, 1100):
        if not any(os.path.exists(path) for path in
                   (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock")):
            return f":{number}"
    raise Display_Error("no free display number")


def check_displays(stack, work, image, shot):
    mount = stack.enter_context(mounted(image, os.path.join(work, "displays", "disk")))
    display = Virtual_Display(stack, work)
    stack.enter_context(screenshot_on_failure(display, shot))
    env = {key: value for key, value in display.env.items()
           if not key.startswith(("QT_", "LD_"))}
    nowhere = absent_display()
    # The environment, and the words the menu must end with, or None where it must show.
    cases = [
        ({"QT_QPA_PLATFORM": "wayland"}, None),
        ({"DISPLAY": nowhere}, f'cannot open display "{nowhere}"'),
        ({"DISPLAY": nowhere, "QT_QPA_PLATFORM": "wayland"}, f'cannot open display "{nowhere}"'),
        ({"DISPLAY": ""}, "no display"),
    ]
    for changes, words in cases:
        command = [f"{mount}/autorun.sh"]
        with started(command, env=dict(env, **changes), stderr=subprocess.PIPE,
                     text=True) as process:
            if words is None:
                display.find_window(TITLE, timeout=30)
                continue
            wait_until(lambda: process.poll() is not None, 30, f"the menu to end with {changes}")
            error = process.stderr.read()
        if process.returncode == 0 or words not in error or "Reinstalling" in error:
            raise Display_Error(f"with {changes} the menu ended with {process.returncode} "
                                f"saying {error.strip()!r}, not {words!r}")


def run_checks(stack, work, image, systems, shot):
    check_systems(stack, work, image, systems)
    check_dialogs(stack, work, image)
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
