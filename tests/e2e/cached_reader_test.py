# A screen reader that keeps what it reads, as Orca does while AT-SPI's event loop runs: the states
# it read once are brought up to date only by the menu's events. Started before the menu, it must
# find on the screen exactly the controls the menu shows, through openings and closings of every
# kind. Run it inside dbus-run-session, with Debian's Python.
import os
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from screen_reader_test import Reader, run_reader_scenario, wait_for  # noqa: E402
from screen_reader_words import MENU, OVU, PANE, RUN, TITLE_ART, UP_ARROW  # noqa: E402

SHORT = {("image", TITLE_ART), *(("push button", name) for name in MENU)}
PROGRAMS = SHORT | {("push button", name) for name in PANE}
CHOSEN = PROGRAMS | {("push button", RUN), ("text", "")}
ABOUT = SHORT | {("image", "Od autora"), ("push button", UP_ARROW)}


def on_screen(reader):
    return {(child.getRoleName(), child.name) for child in reader.children()
            if Reader.showing(child)}


def expect(reader, controls, what):
    seen = []

    def exactly():
        seen[:] = [sorted(on_screen(reader))]
        return seen[0] == sorted(controls)
    try:
        wait_for(exactly, what)
    except Exception as error:
        raise type(error)(f"{error}; the reader sees {seen[0] if seen else None}") from None


def drive(display, reader, disk):
    wait_for(reader.window, "the menu's window in the accessibility tree")
    expect(reader, SHORT, "the short window's controls")
    for round in range(2):
        reader.press(reader.control("Programy"))
        expect(reader, PROGRAMS, f"the Programs pane, opening {round + 1}")
        reader.press(reader.control(OVU))
        expect(reader, CHOSEN, f"Ovu chosen, opening {round + 1}")
        # Another section closes this one first.
        reader.press(reader.control("Od autora"))
        expect(reader, ABOUT, f"the About pane, opening {round + 1}")
        reader.press(reader.control(UP_ARROW))
        expect(reader, SHORT, f"the short window after closing {round + 1}")


def in_event_loop(drive):
    """The drive, run from the reader's AT-SPI event loop, where the reader keeps what it read."""
    def run(display, reader, disk):
        failures = []

        def step():
            try:
                drive(display, reader, disk)
            except BaseException as error:  # handed back once the loop has ended
                failures.append(error)
            finally:
                Atspi.event_quit()
            return GLib.SOURCE_REMOVE
        GLib.idle_add(step)
        Atspi.event_main()
        if failures:
            raise failures[0]
    return run


def main():
    return run_reader_scenario("Reads the menu as a reader that keeps what it read.",
                               "cached-reader", in_event_loop(drive))


if __name__ == "__main__":
    sys.exit(main())
