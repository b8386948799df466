# End-to-end: the menu's one taskbar entry under openbox, with tint2 as the taskbar and as libwnck's
# tasklist reads the window manager conventions. The entry is the menu's window: tint2 labels it
# with the caption, and a tasklist that labels windows by their icon names reads "Quorvane v. 3";
# it stays one entry, minimised, whether the title bar's button or a launch minimises the menu, and
# a click on it brings the menu back as it was. Nothing else of the menu is listed by the window
# manager's switcher, nor ever by the tasklist.
import contextlib
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import menu_design as design  # noqa: E402
from menu_design import (APPLICATION_TITLE, CAPTION, PROGRAMS_CLIENT, RUN_PROGRAM,  # noqa: E402
                         SHORT_CLIENT, TITLE, centre)
from menu_scenario_test import (menu_arguments, menu_setting, outer_rectangle,  # noqa: E402
                                started_menu, wait_for_record, wait_for_size)
from minimised_animation_test import minimise_from_title_bar  # noqa: E402
from scenario_report import reported, screenshot_on_failure  # noqa: E402
from virtual_display import Display_Error, started, wait_until  # noqa: E402

TASK_COLOUR = b"\x20\x30\x40"
PANEL_HEIGHT = 30
# A row of the panel above the buttons' words.
BUTTON_ROW_FROM_TOP = 2
# A taskbar alone along the bottom edge, every task drawn alike whatever its state, with no icon:
# the buttons of two windows of the same name are then the same pixels.
TINT2_CONFIG = """
rounded = 0
border_width = 0
background_color = #203040 100
border_color = #000000 0
panel_items = T
panel_size = 100% 30
panel_margin = 0 0
panel_padding = 0 0 0
panel_position = bottom center horizontal
panel_layer = top
panel_background_id = 0
taskbar_mode = single_desktop
taskbar_padding = 0 0 8
taskbar_name = 0
task_text = 1
task_icon = 0
task_centered = 1
task_maximum_size = 200 30
task_padding = 4 2 4
task_tooltip = 0
task_font_color = #ffffff 100
task_active_font_color = #ffffff 100
task_iconified_font_color = #ffffff 100
task_urgent_font_color = #ffffff 100
task_background_id = 1
task_active_background_id = 1
task_iconified_background_id = 1
task_urgent_background_id = 1
mouse_left = toggle_iconify
"""


def tasklist(display, pid):
    """The menu's windows in libwnck's tasklist."""
    probe = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tasklist_probe.py")
    output = subprocess.run(["/usr/bin/python3", "-B", probe], env=display.env,
                            capture_output=True, text=True, timeout=30, check=True).stdout
    return [entry for entry in map(json.loads, output.splitlines()) if entry["pid"] == pid]


def check_tasklist(display, pid, minimised, what):
    """One entry, named by its name with the caption and by its icon name with the title."""
    def entries():
        listed = tasklist(display, pid)
        return listed if len(listed) == 1 and listed[0]["minimised"] == minimised else None
    with contextlib.suppress(Display_Error):
        wait_until(entries, 8, "")
    listed = tasklist(display, pid)
    if [(e["name"], e["icon_name"], e["minimised"]) for e in listed] != [
            (CAPTION, APPLICATION_TITLE, minimised)]:
        raise Display_Error(f"{what}: libwnck's tasklist lists {listed} for the menu")
    return f"0x{listed[0]['window']:x}"


@contextlib.contextmanager
def started_tasklist_watch(display, log):
    """libwnck's tasklist watched from before the menu starts, each of its changes a line of the
    log, until the block is left."""
    watch = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tasklist_watch.py")
    with started(["/usr/bin/python3", "-B", watch], env=display.env, stdout=log,
                 stderr=subprocess.DEVNULL):
        # Its first line says it is ready.
        wait_until(lambda: os.path.getsize(log.name) > 0, 30, "libwnck's tasklist to be watched")
        yield


def check_only_the_entry_listed(log, pid, entry):
    """From the menu's start on, whatever it did, the tasklist listed none of its windows on the
    screen but the form, even for a moment."""
    with open(log, encoding="utf-8") as lines:
        seen = [json.loads(line) for line in lines if line.startswith("{")]
    listed = {f"0x{e['window']:x}" for e in seen
              if e["pid"] == pid and e["listed"] and e["viewable"]}
    if listed - {entry}:
        raise Display_Error(f"libwnck's tasklist listed the menu's windows {sorted(listed)} on "
                            f"the screen at some moment, not only its entry {entry}")


def task_buttons(display):
    """The task buttons of tint2 on the screen, as their pixels, left to right."""
    pixel = display.pixels("root")
    row = display.height - PANEL_HEIGHT + BUTTON_ROW_FROM_TOP
    buttons, left = [], None
    for x in range(display.width + 1):
        inside = x < display.width and pixel(x, row) == TASK_COLOUR
        if inside and left is None:
            left = x
        elif not inside and left is not None:
            buttons.append([pixel(bx, by) for by in range(display.height - PANEL_HEIGHT,
                                                          display.height)
                            for bx in range(left, x)])
            left = None
    return buttons


def check_buttons_read_alike(display, shot, what):
    """The menu's button and the reference window's, named with the caption, read the same: the
    same pixels."""
    def two_alike():
        buttons = task_buttons(display)
        return len(buttons) == 2 and buttons[0] == buttons[1]
    with contextlib.suppress(Display_Error):
        wait_until(two_alike, 8, "")
    display.screenshot(shot)
    if not two_alike():
        raise Display_Error(f"{what}: tint2's button for the menu does not read "
                            f"{CAPTION!r} (screen: {shot})")


def switcher_targets(display, windows):
    """The windows openbox's switcher offers: focusable ones that are not minimised away or
    left off the taskbar, unless they are minimised (its rule)."""
    targets = []
    for window in windows:
        hints = display.run("xprop", "-id", window, "WM_HINTS", "WM_PROTOCOLS", check=False)
        focusable = "accepts input or input focus: True" in hints or "WM_TAKE_FOCUS" in hints
        state = display.window_property(window, "_NET_WM_STATE") or ""
        if focusable and (display.is_iconic(window) or "SKIP_TASKBAR" not in state):
            targets.append(window)
    return targets


def menu_windows(display, pid):
    listed = display.window_property("root", "_NET_CLIENT_LIST") or ""
    return [window for window in re.findall(r"0x[0-9a-f]+", listed)
            if display.window_property(window, "_NET_WM_PID") == str(pid)]


def check_nothing_else(display, pid, form, what):
    """Of the menu, the form alone is managed, and the switcher lists it."""
    windows = menu_windows(display, pid)
    if [int(w, 0) for w in windows] != [int(form, 0)] or \
            [int(w, 0) for w in switcher_targets(display, windows)] != [int(form, 0)]:
        raise Display_Error(f"{what}: the switcher would list {switcher_targets(display, windows)}"
                            f" of the menu's windows {windows}")


def click_task_button(display, index):
    """Clicks the task button at the index, as a person clicks the taskbar."""
    row = display.height - PANEL_HEIGHT + BUTTON_ROW_FROM_TOP
    pixel = display.pixels("root")
    starts = [x for x in range(display.width)
              if pixel(x, row) == TASK_COLOUR and (x == 0 or pixel(x - 1, row) != TASK_COLOUR)]
    display.click(None, starts[index] + 20, display.height - PANEL_HEIGHT // 2)


def restore_from_taskbar(display, form, size, what):
    """Clicks the menu's task button, the second: the reference window was there first."""
    click_task_button(display, 1)
    wait_until(lambda: display.is_viewable(form), 8, f"the menu back {what}")
    wait_for_size(display, form, size, f"the window back {what}")


def drive_menu(display, process, disk, record, artifacts, watch_log):
    form = display.find_window(TITLE)
    wait_for_size(display, form, SHORT_CLIENT, "the short window")
    placed = outer_rectangle(display, form)
    if display.window_property(form, "_NET_WM_VISIBLE_NAME") != f'"{CAPTION}"':
        raise Display_Error("the title bar does not show the caption")
    entry = check_tasklist(display, process.pid, False, "the menu shown")
    check_buttons_read_alike(display, os.path.join(artifacts, "taskbar-shown.png"),
                             "the menu shown")
    check_nothing_else(display, process.pid, form, "the menu shown")

    minimise_from_title_bar(display, form)
    wait_until(lambda: not display.is_viewable(form), 8, "the menu to leave the screen")
    check_tasklist(display, process.pid, True, "minimised from the title bar")
    check_buttons_read_alike(display, os.path.join(artifacts, "taskbar-minimised.png"),
                             "minimised from the title bar")
    restore_from_taskbar(display, form, SHORT_CLIENT, "from the taskbar")
    if outer_rectangle(display, form) != placed:
        raise Display_Error(f"the menu came back at {outer_rectangle(display, form)}, "
                            f"not at {placed}")
    check_tasklist(display, process.pid, False, "restored")
    check_nothing_else(display, process.pid, form, "restored")

    display.click(form, *centre(design.PROGRAMS))
    wait_for_size(display, form, PROGRAMS_CLIENT, "Programs open")
    display.click(form, *centre(design.OVU))
    display.click(form, *centre(RUN_PROGRAM))
    wait_for_record(record, f"Ovu\t{disk}/ovu")
    check_tasklist(display, process.pid, True, "minimised by the launch")
    check_buttons_read_alike(display, os.path.join(artifacts, "taskbar-launched.png"),
                             "minimised by the launch")
    restore_from_taskbar(display, form, PROGRAMS_CLIENT, "after the launch")
    check_nothing_else(display, process.pid, form, "restored after the launch")
    check_only_the_entry_listed(watch_log, process.pid, entry)

    if process.poll() is not None:
        raise Display_Error(f"the menu exited with code {process.returncode}")


def main():
    args = menu_arguments("The menu's taskbar entry, with tint2.").parse_args()
    menu = os.path.realpath(args.menu)
    artifacts = os.path.realpath(args.artifacts)

    with menu_setting(args.disk) as (root, disk, display, record):
        shot = os.path.join(artifacts, "e2e-taskbar-failure.png")
        config = os.path.join(root, "tint2rc")
        with open(config, "w", encoding="utf-8") as file:
            file.write(TINT2_CONFIG)

        watch_log = os.path.join(root, "tasklist-watch.txt")

        def scenario():
            with started(["tint2", "-c", config], env=display.env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL), \
                    started(["xmessage", "-iconic", "-title", CAPTION, "reference"],
                            env=display.env, stderr=subprocess.DEVNULL), \
                    open(watch_log, "w", encoding="utf-8") as log, \
                    started_tasklist_watch(display, log):
                wait_until(lambda: len(task_buttons(display)) == 1, 30,
                           "tint2 to show the reference window's button")
                with started_menu(menu, display, disk, record) as process, \
                        screenshot_on_failure(display, shot):
                    drive_menu(display, process, disk, record, artifacts, watch_log)
        return reported(scenario, shot, "taskbar scenario passed")


if __name__ == "__main__":
    sys.exit(main())
