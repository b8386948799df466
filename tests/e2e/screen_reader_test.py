# The menu as a screen reader finds and uses it: the built menu on a copy of the demo disk, under
# Xvfb and openbox, on a D-Bus session of its own whose accessibility bus says a screen reader is
# on, read and driven through AT-SPI alone. Run it inside dbus-run-session, with Debian's Python.
import contextlib
import os
import subprocess
import sys
import tempfile

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from menu_design import APPLICATION_TITLE, PROGRAMS_CLIENT, SHORT_CLIENT, TITLE  # noqa: E402
from menu_scenario_test import lay_out_disk, session_menu_arguments  # noqa: E402
from scenario_report import reported, screenshot_on_failure  # noqa: E402
from screen_reader_words import (BUTTONS, MENU, OVU, OVU_FIRST_LINE, PANE, PLACES,  # noqa: E402
                                 RUN, TITLE_ART, UP_ARROW, expected_description)
from virtual_display import (PATIENCE, Display_Error, Virtual_Display, started,  # noqa: E402
                             wait_until)


def set_activation_environment(variables):
    """Variables for the programs the session starts from now on, the accessibility bus's among
    them."""
    Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (variables,)), None,
        Gio.DBusCallFlags.NONE, 10000, None)


def private_runtime_folder(root):
    """A runtime folder of the session's own, made before the accessibility bus starts: that bus
    puts its socket there under a fixed name, and without one in the user's cache folder, where
    the bus of a session run beside this one took it over."""
    runtime = os.path.join(root, "runtime")
    os.mkdir(runtime, 0o700)
    set_activation_environment({"XDG_RUNTIME_DIR": runtime})
    return runtime


def say_a_screen_reader_runs():
    """What a screen reader sets on the session; the menu's toolkit turns its bridge on then."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    for status in ("IsEnabled", "ScreenReaderEnabled"):
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", status, GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 10000, None)


def pump(condition):
    """The condition, after handing the main loop the events that have come in meanwhile."""
    def checked():
        while GLib.MainContext.default().iteration(False):
            pass
        return condition()
    return checked


def wait_for(condition, what, timeout=PATIENCE, seen=None):
    return wait_until(pump(condition), timeout, what, seen)


class Reader:
    """What a screen reader knows of the menu, and the events it heard."""

    def __init__(self):
        self.events = []
        self._listener = lambda event: self.events.append(
            (event.type, event.source.name if event.source else None, event.detail1))
        pyatspi.Registry.registerEventListener(self._listener, "object:state-changed:showing",
                                               "object:text-changed", "window:activate")

    def window(self):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == APPLICATION_TITLE:
                for window in application:
                    if window is not None and window.name == TITLE:
                        return window
        return None

    def children(self):
        return list(self.window())

    def control(self, name, role="push button"):
        found = [c for c in self.children() if c.name == name and c.getRoleName() == role]
        if len(found) != 1:
            raise Display_Error(f"{len(found)} {role}s named {name!r} in the tree")
        return found[0]

    def text_view(self):
        views = [c for c in self.children() if c.getRoleName() == "text"]
        return views[0] if views else None

    @staticmethod
    def states(accessible):
        return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}

    @staticmethod
    def showing(accessible):
        return {"visible", "showing"} <= Reader.states(accessible)

    @staticmethod
    def hidden(accessible):
        return not Reader.states(accessible) & {"visible", "showing"}

    @staticmethod
    def press(accessible):
        action = accessible.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if names != ["press"]:
            raise Display_Error(f"{accessible.name!r} offers the actions {names}")
        action.doAction(0)

    def heard(self, kind, name, detail):
        return (kind, name, detail) in self.events


def check_tree(reader, window_origin):
    window = reader.window()
    if window.getRoleName() != "frame":
        raise Display_Error(f"the window is a {window.getRoleName()}")
    buttons = [c.name for c in reader.children() if c.getRoleName() == "push button"]
    if sorted(buttons) != sorted(BUTTONS):
        raise Display_Error(f"the tree's push buttons are {buttons}")
    for name, (left, top, width, height) in PLACES.items():
        role = "image" if name == TITLE_ART else "push button"
        extents = reader.control(name, role).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        place = (extents.x - window_origin[0], extents.y - window_origin[1], extents.width,
                 extents.height)
        if place != (left, top, width, height):
            raise Display_Error(f"{name!r} lies at {place}, not {(left, top, width, height)}")
    for name in [*MENU, TITLE_ART]:
        role = "image" if name == TITLE_ART else "push button"
        if not reader.showing(reader.control(name, role)):
            raise Display_Error(f"{name!r} is not showing in the short window")
    for name in [*PANE, RUN]:
        if not reader.hidden(reader.control(name)):
            raise Display_Error(f"{name!r} is visible in the short window")
    about = reader.control("Od autora", "image")
    if not reader.hidden(about) or "Autor:" not in about.description:
        raise Display_Error(f"the About picture: {reader.states(about)}, {about.description!r}")


def check_line_boxes(reader, view):
    """The box of each line of the view, as a reader that finds lines by their boxes takes them:
    a shown line's is one line high at most, as the view's edge may cut it, and lies in the view,
    in order; a line scrolled out of sight lies outside the window, as some of Ovu's description,
    which is longer than the view, must."""
    text = view.queryText()
    inside = view.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    window = reader.window().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    line_height = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)[3]
    shown, hidden, offset = [], [], 0
    while offset < text.characterCount:
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        x, y, width, height = text.getRangeExtents(start, end, pyatspi.DESKTOP_COORDS)
        if y + height <= window.y or y >= window.y + window.height:
            hidden.append(line)
        elif inside.y <= y and y + height <= inside.y + inside.height and \
                0 < height <= line_height and (not shown or y > shown[-1][1]):
            shown.append((line, y))
        else:
            raise Display_Error(f"the line {line!r} has the box {(x, y, width, height)}, with "
                                f"lines {line_height} high in the view at {tuple(inside)}")
        offset = max(end, offset + 1)
    if not hidden or not shown or shown[0][0] != text.getTextAtOffset(
            0, pyatspi.TEXT_BOUNDARY_LINE_START)[0]:
        raise Display_Error(f"the view's lines in sight are {shown}, out of it {hidden}")


def drive(display, reader, disk):
    window = display.find_window(TITLE)
    wait_until(lambda: display.client_size(window) == SHORT_CLIENT, PATIENCE, "the short window")
    wait_for(reader.window, "the menu's window in the accessibility tree")
    check_tree(reader, display.client_origin(window))

    reader.press(reader.control("Programy"))
    wait_for(lambda: all(reader.showing(reader.control(name)) for name in PANE),
             "the Programs pane's buttons to show in the tree")
    if display.client_size(window) != PROGRAMS_CLIENT:
        raise Display_Error(f"the window is {display.client_size(window)} with Programs open")
    for name in PANE:
        wait_for(lambda: reader.heard("object:state-changed:showing", name, 1),
                 f"the event that {name!r} shows")

    reader.press(reader.control(OVU))
    expected = expected_description(disk, OVU_FIRST_LINE, "\n")
    view = wait_for(reader.text_view, "the description view in the tree")
    wait_for(lambda: view.queryText().getText(0, -1) == expected, "Ovu's description text")
    if not {"multi line", "read only", "showing"} <= reader.states(view) or "editable" in \
            reader.states(view):
        raise Display_Error(f"the description view's states are {reader.states(view)}")
    wait_for(lambda: any(kind.startswith("object:text-changed") for kind, _, _ in reader.events),
             "the event that the description text changed")
    wait_for(lambda: reader.showing(reader.control(RUN)), "the run button to show")
    check_line_boxes(reader, view)

    reader.press(reader.control(UP_ARROW))
    wait_until(lambda: display.client_size(window) == SHORT_CLIENT, PATIENCE,
               "the window closed back")
    wait_for(lambda: all(reader.hidden(reader.control(name)) for name in PANE),
             "the Programs pane's buttons to hide in the tree")
    wait_for(lambda: reader.heard("object:state-changed:showing", "Lumbo", 0),
             "the event that Lumbo hides")


def close(display, menu):
    """Closes the window as its close box does; the menu must end cleanly, interfaces and all."""
    display.close(display.find_window(TITLE))
    try:
        code = menu.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise Display_Error("the menu did not end when its window was closed") from None
    errors = menu.stderr.read()
    if code != 0 or "ERROR" in errors:
        raise Display_Error(f"the menu ended with code {code}: {errors}")


def run_reader_scenario(description, name, drive, lay_out=lambda disk: None, reader_first=True):
    """The command of a screen reader's scenario: drive(display, reader, disk) on the built menu,
    on a copy of the demo disk that lay_out may change first; then the menu is closed as its close
    box closes it. The failure's screenshot and the report are named after the scenario. Unless the
    reader comes first, drive is given None for it and starts its own."""
    args = session_menu_arguments(description)

    with tempfile.TemporaryDirectory(prefix="quorvane-a11y-") as root, \
            contextlib.ExitStack() as stack:
        disk = lay_out_disk(args.disk, root)
        lay_out(disk)
        runtime = private_runtime_folder(root)
        reader = None
        if reader_first:
            say_a_screen_reader_runs()
            reader = Reader()
        display = Virtual_Display(stack, root)
        shot = os.path.join(os.path.realpath(args.artifacts), f"{name}-failure.png")
        environment = dict(display.env, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)

        def scenario():
            with started([os.path.realpath(args.menu)], cwd=os.path.join(disk, "menu"),
                         env=environment, stderr=subprocess.PIPE, text=True) as menu, \
                    screenshot_on_failure(display, shot, (GLib.Error,)):
                drive(display, reader, disk)
                close(display, menu)
        return reported(scenario, shot, f"{name.replace('-', ' ')} scenario passed",
                        (GLib.Error,))


def main():
    return run_reader_scenario("Reads and drives the menu through AT-SPI.", "screen-reader", drive)


if __name__ == "__main__":
    sys.exit(main())
