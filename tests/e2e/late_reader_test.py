# A screen reader started after the menu's window became active, the first to ask for the session's
# accessibility bus: the menu's toolkit finds the bus and turns its bridge on only then, after the
# activation it would have told, and the reader must still hear which window is active, as it does
# when it was there first. Run it inside dbus-run-session, with Debian's Python.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from menu_design import TITLE  # noqa: E402
from screen_reader_test import (Reader, run_reader_scenario,  # noqa: E402
                                say_a_screen_reader_runs, wait_for)
from virtual_display import PATIENCE, wait_until  # noqa: E402


def drive(display, no_reader, disk):
    window = display.find_window(TITLE)
    wait_until(lambda: display.active_window() == window, PATIENCE, "the menu's window active",
               lambda: f"window {display.active_window()} active")
    # Listening before it says it runs, as a reader does, so that what the menu tells as soon as
    # its bridge is on is heard.
    reader = Reader()
    say_a_screen_reader_runs()
    wait_for(reader.window, "the menu's window in the accessibility tree")
    wait_for(lambda: reader.heard("window:activate", TITLE, 0),
             "the menu's window told active to the reader that came after it",
             seen=lambda: f"the events {reader.events}")


def main():
    return run_reader_scenario("A reader started after the menu hears its active window.",
                               "late-reader", drive, reader_first=False)


if __name__ == "__main__":
    sys.exit(main())
