# A blind person's use of the menu with Orca, Debian's screen reader: the built menu on a copy of
# the demo disk under Xvfb and openbox, and Orca in the same D-Bus session with the accessibility
# bus. Each task is done in one Orca session twice, through Orca's flat review and its click on the
# reviewed item, then by the keyboard alone, and checked by what Orca says. Run it inside
# dbus-run-session, with Debian's Python.
import contextlib
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from menu_design import (APPLICATION_TITLE, HISTORY_OR_ABOUT_CLIENT, PROGRAMS_CLIENT,  # noqa: E402
                         SHORT_CLIENT, TITLE)
from menu_scenario_test import lay_out_disk, session_menu_arguments  # noqa: E402
from orca_session import Orca, session_environment  # noqa: E402
from scenario_report import recorded_lines, reported, screenshot_on_failure  # noqa: E402
from screen_reader_words import (OVU_FIRST_LINE, RUN, expected_description,  # noqa: E402
                                 shown_description)
from virtual_display import (PATIENCE, Display_Error, Virtual_Display, started,  # noqa: E402
                             wait_until)

# Orca's desktop keys: the flat review of the window, line by line, and its click.
TOGGLE_REVIEW, PREVIOUS_LINE, NEXT_LINE = "KP_Subtract", "KP_Home", "KP_Page_Up"
NEXT_WORD = "KP_Right"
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


def review_down_to(orca, matches, what, lines=40):
    """Reviews the window afresh from its top line down to the line that matches; returns what
    Orca said of each line."""
    review_afresh(orca)
    said = [orca.hears_after(f"{ORCA_KEY}+{PREVIOUS_LINE}", anything, "the top line")]
    while not matches(said[-1]):
        if len(said) == lines:
            raise Display_Error(f"no line of the review is {what}: it read {said}")
        try:
            said.append(orca.hears_after(NEXT_LINE, anything, "the next line", timeout=20))
        except Display_Error:
            raise Display_Error(f"no line of the review is {what}: it read {said}") from None
    return said


def review_to_line(orca, matches, what):
    """What Orca says of the line that matches, reviewed down to from the window's top."""
    return review_down_to(orca, matches, what)[-1]


def no_line_below(orca, what):
    """The review is on the window's last line: the next line's key says nothing."""
    orca.press(NEXT_LINE)
    if orca.settle(quiet=3):
        raise Display_Error(f"{what} left a line: {orca.said()[-1]!r}")


def check_view_lines(rows, description):
    """The view's lines among the review's: the description's first lines in order, each whole and
    on a line of the review with no other of the view's, and none that the view has scrolled out
    of sight, as Ovu's description is longer than the view."""
    lines = [line for line in description.split("\n") if line]
    read = []
    for row in rows:
        held = [line for line in lines if line in row]
        if len(held) > 1:
            raise Display_Error(f"one line of the review holds the view's lines {held}: {row!r}")
        read += held
    if not 3 <= len(read) < len(lines) or read != lines[:len(read)]:
        raise Display_Error(f"the review read the view's lines as {read}, not its first lines as "
                            f"it shows them: {rows}")


def click_reviewed(orca, name, display=None, window=None, size=None):
    """Reviews the window down to the line that holds the control and clicks it; with a
    size, waits for the window to reach it, as a section's opening or closing ends."""
    line = review_to_line(orca, lambda line: name in line, f"the line of {name!r}")
    # Beside another control on its line of the review, it is reached word by word.
    for _ in line[:line.index(name)].split():
        orca.hears_after(NEXT_WORD, anything, "the next word")
    orca.press(CLICK)
    if size is not None:
        wait_until(lambda: display.client_size(window) == size, PATIENCE, f"the window at {size}")


def by_review(display, orca, disk, record, menu, window, heard):
    """Every task through Orca's flat review and its click."""
    click_reviewed(orca, "Programy", display, window, PROGRAMS_CLIENT)
    heard("review: Programy opened, its programs", review_to_line(
        orca, lambda line: line.startswith("Lumbo"), "the program Lumbo"))

    click_reviewed(orca, "OVU v.2")
    rows = heard("review: OVU chosen, the pane's lines", review_down_to(
        orca, lambda line: RUN in line, "the run button"))
    no_line_below(orca, "the run button's line")
    check_view_lines(rows, expected_description(disk, OVU_FIRST_LINE, "\n"))

    click_reviewed(orca, "uruchom program")
    started_ovu(display, orca, record, disk, menu, window, heard, "review")

    click_reviewed(orca, "Historia", display, window, HISTORY_OR_ABOUT_CLIENT)
    history = history_lines(disk)
    heard("review: History opened, its first line", review_to_line(
        orca, lambda line: history[0] in line, "History's first line"))
    # The second line is empty, and the up arrow beside the text has a line of the review too.
    for _ in range(3):
        line = heard("review: History's next line", orca.hears_after(NEXT_LINE, anything, "a line"))
        if history[2] in line:
            break
    else:
        raise Display_Error(f"History's third line was not read whole: {line!r}")

    click_reviewed(orca, "Od autora", display, window, HISTORY_OR_ABOUT_CLIENT)
    # The picture lies below the up arrow, under the name of the menu's button.
    review_to_line(orca, lambda line: line.startswith("Zwiń"), "the up arrow")
    heard("review: About opened, the line below the up arrow",
          orca.hears_after(NEXT_LINE, "Od autora", "the picture"))
    heard("review: About's words", orca.hears_after(f"{ORCA_KEY}+{CURRENT_ITEM}", "Autor:",
                                                    "the picture's words"))

    click_reviewed(orca, "Zwiń", display, window, SHORT_CLIENT)
    heard("review: the section closed, the last line", review_to_line(
        orca, lambda line: line == "Od autora", "the menu's last button"))
    no_line_below(orca, "the closed section")
    orca.press(TOGGLE_REVIEW)
    orca.wait_to_hear(LEAVING, "flat review left")


def by_keyboard(display, orca, disk, record, menu, window, heard):
    """Every task by the keyboard alone, with what Orca says of the focus and of the caret's
    line."""
    for _ in range(4):
        if "Programy push button" in orca.hears_after("Tab", "push button", "a menu button"):
            break
    heard("keys: Space on Programy", orca.hears_after("space", "Lumbo push button",
                                                      "the first program as Programs opened"))
    orca.hears_after("Tab", "Ketrix push button", "Ketrix focused")
    heard("keys: Tab to OVU", orca.hears_after("Tab", "OVU v.2 push button", "Ovu focused"))
    heard("keys: Space on OVU", orca.hears_after(
        "space", lambda u: OVU_FIRST_LINE.rstrip(".") in u, "Ovu's first line as it is chosen"))
    orca.hears_after("Tab", "Tovel v.2 push button", "Tovel focused")
    orca.hears_after("Tab", "Brelo v.3 push button", "Brelo focused")
    heard("keys: Tab to the description", orca.hears_after(
        "Tab", lambda u: same_line(u, OVU_FIRST_LINE), "Ovu's first line whole"))
    heard("keys: Tab to the run button", orca.hears_after("Tab", "uruchom program push button",
                                                          "the run button focused"))
    orca.press("space")
    started_ovu(display, orca, record, disk, menu, window, heard, "keys")

    heard("keys: Escape", orca.hears_after("Escape", "Programy push button",
                                           "Programy focused as Programs closed"))
    wait_until(lambda: display.client_size(window) == SHORT_CLIENT, PATIENCE, "the short window")
    heard("keys: Tab to Historia", orca.hears_after("Tab", "Historia push button",
                                                    "Historia focused"))
    history = history_lines(disk)
    heard("keys: Space on Historia", orca.hears_after(
        "space", lambda u: same_line(u, history[0]), "History's first line as it opened"))
    for key, line in (("Down", 1), ("Down", 2), ("Up", 1), ("Up", 0)):
        said = heard(f"keys: {key} in History", orca.hears_after(
            key, anything, f"History's line {line + 1}"))
        if not same_line(said, history[line] or "blank"):
            raise Display_Error(f"History's line {line + 1} was read as {said!r}")

    heard("keys: Shift+Tab to Od autora", orca.hears_after("Shift+Tab", "Od autora push button",
                                                           "Od autora focused"))
    heard("keys: Space on Od autora", orca.hears_after("space", "Od autora image",
                                                       "the picture as About opened"))
    heard("keys: About's words", orca.wait_to_hear("Autor:", "the picture's words"))
    heard("keys: Escape", orca.hears_after("Escape", "Od autora push button",
                                           "Od autora focused as About closed"))
    wait_until(lambda: display.client_size(window) == SHORT_CLIENT, PATIENCE, "the short window")

    # Minimised by the window manager's key, as a person does it.
    orca.press("Alt+F9")
    wait_until(lambda: not display.is_viewable(window), PATIENCE, "the menu to be minimised")
    heard("keys: Alt+F9, the menu minimised", orca.settle())
    restored(display, orca, menu, window, heard, "keys", "Od autora")


def started_ovu(display, orca, record, disk, menu, window, heard, way):
    """Ovu started, the menu gone to the taskbar, and brought back from there by the person."""
    started = f"Ovu\t{disk}/ovu"
    wait_until(lambda: recorded_lines(record).count(started) == (2 if way == "keys" else 1),
               PATIENCE, "Ovu to start")
    wait_until(lambda: not display.is_viewable(window), PATIENCE, "the menu to leave the screen")
    heard(f"{way}: Ovu started, the menu on the taskbar", orca.settle())
    # Orca takes a window's deactivation just after a command of its own, as its click is, for
    # its key grab's, and keeps the window for the active one: it says nothing of it again, as
    # of any application's window.
    restored(display, orca, menu, window, heard, way, RUN if way == "keys" else None)


def restored(display, orca, menu, window, heard, way, focused):
    """The menu brought back from the taskbar by the person: Orca says the window's name and the
    focused control, as for any window activated, unless it took the window for the active one
    all along (focused None)."""
    display.activate(display.taskbar_entry(menu.pid, APPLICATION_TITLE))
    wait_until(lambda: display.is_viewable(window), PATIENCE, "the menu to come back")
    if focused is None:
        heard(f"{way}: the menu back from the taskbar", orca.settle(quiet=2))
        return
    heard(f"{way}: the menu back from the taskbar, its name",
          orca.wait_to_hear(f"{TITLE} frame", "the window's name"))
    heard(f"{way}: the menu back from the taskbar, its focus",
          orca.wait_to_hear(f"{focused} push button", f"{focused} focused"))


def same_line(said, line):
    """Whether Orca said the line whole; it ends what it says of a focused control with a stop."""
    return said.rstrip(".") == line.rstrip(".")


def history_lines(disk):
    return shown_description(os.path.join(disk, "menu", "qvn1.dll"), "\n").split("\n")


def drive(display, orca, disk, record, menu):
    report = []

    def heard(task, utterance):
        report.append((task, utterance))
        return utterance

    try:
        heard("the window's name at start", orca.wait_to_hear(TITLE, "the window's name",
                                                              timeout=60))
        window = display.find_window(TITLE)
        by_review(display, orca, disk, record, menu, window, heard)
        by_keyboard(display, orca, disk, record, menu, window, heard)

        orca.press("Alt+F4")
        try:
            code = menu.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise Display_Error("the menu did not end at Alt+F4") from None
        if code != 0:
            raise Display_Error(f"the menu ended with code {code}")
        heard("keys: Alt+F4, the menu closed", orca.settle(quiet=3))
    finally:
        for task, utterance in report:
            print(f"{task}: Orca says {utterance!r}")


def main():
    args = session_menu_arguments("Uses the menu through Orca's flat review and its clicks.")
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
