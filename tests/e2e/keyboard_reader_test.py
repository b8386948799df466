# The menu used from the keyboard alone, as a screen reader hears it: real key presses on the
# active window, and the focus events the menu's toolkit sends through AT-SPI, from the focused
# button at the start to the content of each section opened and back. Run it inside
# dbus-run-session, with Debian's Python.
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from menu_design import SHORT_CLIENT, TITLE  # noqa: E402
from screen_reader_test import run_reader_scenario, wait_for  # noqa: E402
from virtual_display import wait_until  # noqa: E402


class Focus_Listener:
    """The controls AT-SPI said took the focus, in order, by role and name, and the moves of a
    caret that came after the last of them."""

    def __init__(self):
        self.focused = []
        self.carets = []
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:focused",
                                               "object:text-caret-moved")

    def _heard(self, event):
        if event.source is None:
            return
        if event.type.startswith("object:text-caret-moved"):
            self.carets.append(event.source.getRoleName())
        elif event.detail1 == 1:
            self.focused.append((event.source.getRoleName(), event.source.name))
            self.carets.clear()

    def expect(self, role, name, what):
        """Waits for the control to be the last one focused; then forgets what was heard."""
        try:
            wait_for(lambda: self.focused and self.focused[-1] == (role, name), what)
        except Exception as error:
            raise type(error)(f"{error}; the reader heard the focus go to {self.focused}") from None
        self.focused.clear()


def drive(display, reader, disk):
    listener = Focus_Listener()
    window = display.find_window(TITLE)
    wait_until(lambda: display.client_size(window) == SHORT_CLIENT, 10, "the short window")
    wait_for(reader.window, "the menu's window in the accessibility tree", timeout=30)
    display.activate(window)
    listener.expect("push button", "Programy", "the focus on the first menu button at the start")

    def key(name):
        display.run("xdotool", "key", "--clearmodifiers", name)

    key("Tab")
    listener.expect("push button", "Historia", "Tab to the next menu button")
    key("space")
    # Orca reads a text it is given the focus of only when the caret is told after the focus.
    wait_for(lambda: listener.focused[-1:] == [("text", "")] and "text" in listener.carets,
             "the History text to take the focus once the section opened, then its caret")
    listener.focused.clear()
    key("Escape")
    listener.expect("push button", "Historia", "the focus back on Historia once History closed")
    key("shift+Tab")
    listener.expect("push button", "Programy", "Shift+Tab back to Programy")
    key("Return")
    listener.expect("push button", "Lumbo", "the first program to take the focus")
    key("Tab")
    listener.expect("push button", "Ketrix", "Tab to the next program, top to bottom")


def main():
    return run_reader_scenario("Uses the menu from the keyboard as a screen reader hears it.",
                               "keyboard-reader", drive)


if __name__ == "__main__":
    sys.exit(main())
