# A screen reader and a description far larger than any reply its bus carries: Tovel's text is
# 120 MiB in lines of 100 characters. The reader asks for the whole text and for places deep in
# it, and the menu must answer each in a reply of bounded size and stay in the reader's tree, to be
# read and pressed on. Run it inside dbus-run-session, with Debian's Python.
import os
import sys

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from screen_reader_test import run_reader_scenario, wait_for  # noqa: E402
from screen_reader_words import PANE, shown_description  # noqa: E402
from virtual_display import Display_Error  # noqa: E402

TOVEL = "Tovel v.2"
KETRIX = "Ketrix"
# 98 characters of Polish prose in Windows-1250 and CR LF.
LINE = (b"Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1, " * 6)[:98] + b"\r\n"
LINE_COUNT = 120 * 1024 * 1024 // len(LINE)
# What the view holds of it: each line ended by one break.
SHOWN_LINE = LINE[:-2].decode("cp1250") + "\n"
SHOWN_COUNT = LINE_COUNT * len(SHOWN_LINE)
# The longest stretch of text one reply holds.
LONGEST_REPLY = 1 << 20


def description_file(disk, name):
    menu = os.path.join(disk, "menu")
    return next(os.path.join(menu, n) for n in os.listdir(menu) if n.lower() == name)


def answered(what, call):
    """The answer of a reader's call, which must come back before the bus gives up on it."""
    try:
        return call()
    except GLib.Error as error:
        raise Display_Error(f"{what}: {error.message}") from None


def drive(display, reader, disk):
    wait_for(reader.window, "the menu's window in the accessibility tree")
    reader.press(reader.control("Programy"))
    wait_for(lambda: all(reader.showing(reader.control(name)) for name in PANE),
             "the Programs pane's buttons to show in the tree")

    reader.press(reader.control(TOVEL))
    view = wait_for(reader.text_view, "the description view in the tree")
    text = view.queryText()
    wait_for(lambda: text.characterCount == SHOWN_COUNT, "Tovel's whole text in the view",
             timeout=240)

    whole = answered("the whole text", lambda: text.getText(0, -1))
    if whole != (SHOWN_LINE * (LONGEST_REPLY // len(SHOWN_LINE) + 1))[:LONGEST_REPLY]:
        raise Display_Error(f"the whole text came as {len(whole)} characters: {whole[:80]!r}")
    tail = answered("the text's end", lambda: text.getText(SHOWN_COUNT - 150, SHOWN_COUNT))
    if tail != (SHOWN_LINE * 2)[-150:]:
        raise Display_Error(f"the text's end came as {tail!r}")
    middle = (LINE_COUNT // 2) * len(SHOWN_LINE) + 10
    line = answered("a line deep in the text",
                    lambda: text.getTextAtOffset(middle, pyatspi.TEXT_BOUNDARY_LINE_START))
    if tuple(line) != (SHOWN_LINE, middle - 10, middle - 10 + len(SHOWN_LINE)):
        raise Display_Error(f"the line at {middle} came as {tuple(line)!r}")

    # Still in the tree, and still to be used: the next choice replaces the text.
    reader.press(reader.control(KETRIX))
    expected = shown_description(description_file(disk, "qvn6.dll"), "\n")
    wait_for(lambda: reader.text_view() is not None
             and reader.text_view().queryText().getText(0, -1) == expected,
             "Ketrix's text in place of Tovel's", timeout=60)


def write_tovel_text(disk):
    with open(description_file(disk, "qvn4.dll"), "wb") as file:
        for _ in range(LINE_COUNT // 1024):
            file.write(LINE * 1024)
        file.write(LINE * (LINE_COUNT % 1024))


def main():
    return run_reader_scenario("Reads a huge description through AT-SPI.", "large-text-reader",
                               drive, write_tovel_text)


if __name__ == "__main__":
    sys.exit(main())
