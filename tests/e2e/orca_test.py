# A blind person's use of the menu with Orca, Debian's screen reader: the built menu on a copy of
# the demo disk under Xvfb and openbox, and Orca in the same D-Bus session with the accessibility
# bus, each task done through Orca's flat review and its click on the reviewed item, and checked
# by what Orca says. Run it inside dbus-run-session, with Debian's Python.
import contextlib
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from menu_design import (APPLICATION_TITLE, HISTORY_OR_ABOUT_CLIENT, PROGRAMS_CLIENT,  # noqa: E402
                         SHORT_CLIENT, TITLE)
from menu_scenario_test import lay_out_disk, wait_for_record  # noqa: E402
from orca_session import Orca, session_environment  # noqa: E402
from scenario_report import reported, scenario_arguments, screenshot_on_failure  # noqa: E402
from screen_reader_words import OVU_FIRST_LINE, shown_description  # noqa: E402
from virtual_display import Display_Error, Virtual_Display, started, wait_until  # noqa: E402

# Orca's desktop keys: the flat review of the window, line by line, and its click.
TOGGLE_REVIEW, PREVIOUS_LINE, NEXT_LINE = "KP_Subtract", "KP_Home", "KP_Page_Up"
CURRENT_ITEM, CLICK = "KP_Begin", "KP_Divide"
# Held with a review key: the top line for the previous line, the whole object for the item.
ORCA_KEY = "Insert"
ENTERING, LEAVING = "Entering flat review.", "Leaving flat review."


def review_afresh(orca, tries=4):
    """Flat review of the window as it is now: Orca keeps the review it made until it is left.
    A toggle Orca says nothing of, as when the window's activation talks over it, is pressed
    again."""
    said = []
    for _ in range(tries):
        orca.press(TOGGLE_REVIEW)
        try:
            said.append(orca.wait_to_hear(lambda u: u in (ENTERING, LEAVING), "flat review toggled",
                                          timeout=10))
        except Display_Error:
            continue
        if said[-1] == ENTERING:
            orca.settle()
            return
    raise Display_Error(f"flat review was not entered: Orca said {said}")


def anything(utterance):
    return True


def review_to_line(orca, matches, what, lines=25):
    """Reviews the window afresh from its top line down to the line that matches; returns what
    Orca said of it."""
    review_afresh(orca)
    said = [orca.hears_after(f"{ORCA_KEY}+{PREVIOUS_LINE}", anything, "the top line")]
    while not matches(said[-1]):
        if len(said) == lines:
            raise Display_Error(f"no line of the review is {what}: it read {said}")
        try:
            said.append(orca.hears_after(NEXT_LINE, anything, "the next line", timeout=20))
        except Display_Error:
            raise Display_Error(f"no line of the review is {what}: it read {said}") from None
    return said[-1]


def click_reviewed(orca, name, display=None, window=None, size=None):
    """Reviews the window down to the line that begins with the control and clicks it; with a
    size, waits for the window to reach it, as a section's opening or closing ends."""
    review_to_line(orca, lambda line: line.startswith(name), f"the line of {name!r}")
    orca.press(CLICK)
    if size is not None:
        wait_until(lambda: display.client_size(window) == size, 30, f"the window at {size}")


def drive(display, orca, disk, record, menu):
    report = []

    def heard(task, utterance):
        report.append((task, utterance))
        return utterance

    heard("the window's name at start", orca.wait_to_hear(TITLE, "the window's name", timeout=60))
    window = display.find_window(TITLE)

    click_reviewed(orca, "Programy", display, window, PROGRAMS_CLIENT)
    heard("Programy opened: its programs", review_to_line(
        orca, lambda line: line.startswith("Lumbo"), "the program Lumbo"))

    click_reviewed(orca, "OVU v.2")
    heard("OVU chosen: its description's first line", review_to_line(
        orca, lambda line: OVU_FIRST_LINE in line, "Ovu's first line"))

    click_reviewed(orca, "uruchom program")
    wait_for_record(record, f"Ovu\t{disk}/ovu")
    wait_until(lambda: not display.is_viewable(window), 15, "the menu to leave the screen")
    heard("Ovu started, the menu on the taskbar", orca.settle())
    # The person brings the menu back from the taskbar. Orca says nothing of a window it still
    # takes for the active one, as no other window was active meanwhile; the review goes on.
    display.activate(display.taskbar_entry(menu.pid, APPLICATION_TITLE))
    wait_until(lambda: display.is_viewable(window), 15, "the menu to come back")
    orca.settle(quiet=2)

    click_reviewed(orca, "Historia", display, window, HISTORY_OR_ABOUT_CLIENT)
    history = shown_description(os.path.join(disk, "menu", "qvn1.dll"), "\n").split("\n")
    first = review_to_line(orca, lambda line: history[0] in line, "History's first line")
    heard("History opened: its first line", first)
    # The second line is empty, and the up arrow beside the text has a line of the review too.
    for _ in range(3):
        line = heard("History, the next line", orca.hears_after(NEXT_LINE, anything, "a line"))
        if history[2] in line:
            break
    else:
        raise Display_Error(f"History's third line was not read whole: {report[-4:]}")

    click_reviewed(orca, "Od autora", display, window, HISTORY_OR_ABOUT_CLIENT)
    # The picture lies below the up arrow, under the name of the menu's button.
    review_to_line(orca, lambda line: line.startswith("Zwiń"), "the up arrow")
    heard("About opened: the line below the up arrow",
          orca.hears_after(NEXT_LINE, "Od autora", "the picture"))
    heard("About's words", orca.hears_after(f"{ORCA_KEY}+{CURRENT_ITEM}", "Autor:",
                                            "the picture's words"))

    click_reviewed(orca, "Zwiń", display, window, SHORT_CLIENT)
    heard("the section closed: the last line", review_to_line(
        orca, lambda line: line == "Od autora", "the menu's last button"))
    orca.press(NEXT_LINE)
    if orca.settle(quiet=3):
        raise Display_Error(f"the closed section left a line: {orca.said()[-1]!r}")

    display.close(window)
    try:
        code = menu.wait(timeout=30)
    except subprocess.TimeoutExpired:
        raise Display_Error("the menu did not end when its window was closed") from None
    if code != 0:
        raise Display_Error(f"the menu ended with code {code}")
    heard("the menu closed", orca.settle(quiet=3))
    for task, utterance in report:
        print(f"{task}: Orca says {utterance!r}")


def main():
    parser = scenario_arguments("Uses the menu through Orca's flat review and its clicks.")
    parser.add_argument("--menu", required=True, help="the built menu executable")
    parser.add_argument("--disk", required=True, help="the built demo disk folder")
    args = parser.parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit(f"{os.path.basename(sys.argv[0])}: run it inside dbus-run-session")
    with tempfile.TemporaryDirectory(prefix="quorvane-orca-") as root, \
            contextlib.ExitStack() as stack:
        disk = lay_out_disk(args.disk, root)
        record = os.path.join(root, "record.txt")
        display = Virtual_Display(stack, root)
        debug = os.path.join(os.path.realpath(args.artifacts), "orca-failure-debug.txt")
        environment = session_environment(root, display)
        orca = Orca(stack, root, environment, display, debug)
        shot = os.path.join(os.path.realpath(args.artifacts), "orca-failure.png")

        def scenario():
            with started([os.path.realpath(args.menu)], cwd=os.path.join(disk, "menu"),
                         env=dict(environment, QT_QPA_PLATFORM="xcb", QUORVANE_DEMO_EXIT="1",
                                  QUORVANE_DEMO_RECORD=record)) as menu, \
                    screenshot_on_failure(display, shot), orca.kept_on_failure():
                drive(display, orca, disk, record, menu)
        return reported(scenario, shot, "Orca scenario passed")


if __name__ == "__main__":
    sys.exit(main())
