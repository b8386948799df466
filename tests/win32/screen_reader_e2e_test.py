# The Windows menu as a screen reader finds and uses it, under wine: the tree that Active
# Accessibility gives of its window, read by screen_reader_probe.exe, the menu driven by default
# actions alone, from opening Programs through choosing Ovu to closing the section, and then by
# real keys, with the focus events a reader hears of them.
import contextlib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from menu_design import HISTORY_OR_ABOUT_GROWTH, PROGRAMS_HEIGHT, SHORT_HEIGHT  # noqa: E402
from menu_e2e_test import (MENU_CLASS, MENU_TITLE, Wine_Menu, lay_out_disk,  # noqa: E402
                           started_menu, windows_path)
from scenario_report import reported, scenario_arguments  # noqa: E402
from screen_reader_words import (BUTTONS, MENU, OVU, OVU_FIRST_LINE, PANE, PLACES,  # noqa: E402
                                 RUN, TITLE_ART, UP_ARROW, expected_description)
from under_wine import ensure_prefix, wine_environment  # noqa: E402
from virtual_display import Display_Error, Virtual_Display  # noqa: E402

ROLE_CLIENT, ROLE_GRAPHIC, ROLE_PUSH_BUTTON, ROLE_TEXT = 10, 40, 43, 42
STATE_INVISIBLE, STATE_OFFSCREEN, STATE_READONLY = 0x8000, 0x10000, 0x40


def unescaped(text):
    return text.replace("\\r", "\r").replace("\\n", "\n").replace("\\t", "\t")


class Element:
    """One line of the probe: role, name, state, location, default action, description, value."""

    def __init__(self, fields):
        role, self.name, state, location, self.action, description, value = fields
        self.role, self.state = int(role), int(state, 16)
        self.location = tuple(map(int, location.split()))
        self.description, self.value = unescaped(description), unescaped(value)

    @property
    def shown(self):
        return not self.state & (STATE_INVISIBLE | STATE_OFFSCREEN)

    @property
    def hidden(self):
        return self.state & STATE_INVISIBLE and self.state & STATE_OFFSCREEN


class Reader:
    def __init__(self, menu, probe):
        self.menu, self.probe = menu, probe

    def _run(self, *command):
        result = subprocess.run(["wine", self.probe, MENU_CLASS, MENU_TITLE,
                                 windows_path(self.menu.program), *command],
                                env=self.menu.env, capture_output=True, timeout=60)
        if result.returncode != 0:
            raise Display_Error(f"the screen reader probe failed on {command}: "
                                f"{result.returncode}")
        return [line.split("\t") for line in result.stdout.decode("utf-8").splitlines()]

    def tree(self):
        """The window and its children, by kind: the images by name, the memo's object."""
        tree = {"images": {}, "objects": []}
        for kind, *fields in self._run("tree"):
            if kind == "window":
                tree["window"] = Element(fields)
            elif kind == "child":
                element = Element(fields[1:])
                tree["images"][(element.name, element.role)] = element
            else:
                tree["objects"].append(Element(fields[1:]))
        return tree

    def type(self, keys, seconds):
        """Types the keys to the menu in the foreground and returns the events heard meanwhile
        and for the seconds after."""
        return self._events(self._run("keys", keys, str(seconds)))

    def press(self, name, seconds):
        """Presses the button and returns the result and the events heard meanwhile, some of
        which may come while the call itself waits for its answer."""
        lines = self._run("press", name, str(seconds))
        result = next(fields[0] for kind, *fields in lines if kind == "pressed")
        return result, self._events(lines)

    @staticmethod
    def _events(lines):
        """The events of the probe's lines, in the order they came, as (kind, Element)."""
        events = sorted((int(fields[0]), fields[1], Element(fields[2:])) for kind, *fields in lines
                        if kind == "event")
        return [(kind, element) for _, kind, element in events]


def button(tree, name):
    return tree["images"][(name, ROLE_PUSH_BUTTON)]


def check_tree(tree):
    window = tree["window"]
    if (window.name, window.role) != ("Quorvane vol. 3", ROLE_CLIENT) or not window.shown:
        raise Display_Error(f"the window is {vars(window)}")
    buttons = [name for name, role in tree["images"] if role == ROLE_PUSH_BUTTON]
    if sorted(buttons) != sorted(BUTTONS):
        raise Display_Error(f"the tree's push buttons are {buttons}")
    left, top = window.location[:2]
    for name, place in PLACES.items():
        role = ROLE_GRAPHIC if name == TITLE_ART else ROLE_PUSH_BUTTON
        element = tree["images"][(name, role)]
        found = (element.location[0] - left, element.location[1] - top, *element.location[2:])
        if found != place:
            raise Display_Error(f"{name!r} lies at {found}, not {place}")
        if role == ROLE_PUSH_BUTTON and element.action != "Press":
            raise Display_Error(f"{name!r} has the default action {element.action!r}")
    for name in MENU:
        if not button(tree, name).shown:
            raise Display_Error(f"{name!r} is not shown in the short window")
    for name in [*PANE, RUN]:
        if not button(tree, name).hidden:
            raise Display_Error(f"{name!r} is not hidden in the short window")
    about = tree["images"][("Od autora", ROLE_GRAPHIC)]
    if not about.hidden or "Autor:" not in about.description:
        raise Display_Error(f"the About picture is {vars(about)}")


def press(reader, name, seconds):
    result, events = reader.press(name, seconds)
    if result != "0":
        raise Display_Error(f"pressing {name!r} gave {result}")
    return events


def check_events(events, kind, names):
    heard = {element.name for event, element in events if event == kind}
    if not set(names) <= heard:
        raise Display_Error(f"heard {kind} of {sorted(heard)}, not of all of {names}")


def check_focus(events, expected, what):
    """The controls told to have the focus, in order, end with the expected ones (role, name)."""
    heard = [(element.role, element.name) for event, element in events if event == "focus"]
    if heard[-len(expected):] != expected:
        raise Display_Error(f"{what}: the focus went to {heard}, not at last to {expected}")


def use_the_keyboard(menu, reader, window, frame):
    """Tab to History, open it with Space, close it with Escape: the focus goes to the button,
    then to the History text, then back to the button."""
    events = reader.type("tab space", 10)
    history_height = SHORT_HEIGHT + HISTORY_OR_ABOUT_GROWTH
    menu.wait_for_outer_height(window, history_height, frame, "History open")
    check_focus(events, [(ROLE_PUSH_BUTTON, "Historia"), (ROLE_TEXT, "")],
                "Tab and Space on Historia")
    events = reader.type("escape", 8)
    menu.wait_for_outer_height(window, SHORT_HEIGHT, frame, "History closed by Escape")
    check_focus(events, [(ROLE_PUSH_BUTTON, "Historia")], "Escape in the History text")


def run_scenario(menu, reader):
    with started_menu(menu):
        window, frame = menu.short_window()
        check_tree(reader.tree())

        # Long enough to hear the end of the opening, which takes 2 s when the machine is idle.
        events = press(reader, "Programy", 8)
        menu.wait_for_outer_height(window, PROGRAMS_HEIGHT, frame, "Programs open")
        check_events(events, "show", PANE)
        tree = reader.tree()
        if not all(button(tree, name).shown for name in PANE) or button(tree, RUN).shown:
            raise Display_Error("the tree shows other buttons than the Programs pane's")

        events = press(reader, OVU, 1.5)
        expected = expected_description(menu.disk, OVU_FIRST_LINE, "\r\n")
        if not any(event == "value" and element.value == expected for event, element in events):
            raise Display_Error("no event told of Ovu's description")
        tree = reader.tree()
        views = [o for o in tree["objects"] if o.role == ROLE_TEXT]
        if len(views) != 1 or views[0].value != expected or not views[0].shown or \
                not views[0].state & STATE_READONLY:
            raise Display_Error(f"the description view is {[vars(v) for v in views]}")
        if not button(tree, RUN).shown:
            raise Display_Error("the run button is not shown after choosing Ovu")

        events = press(reader, UP_ARROW, 8)
        menu.wait_for_outer_height(window, SHORT_HEIGHT, frame, "Programs closed")
        check_events(events, "hide", [*PANE, RUN])
        # A hidden button cannot be pressed.
        result, _ = reader.press("Lumbo", 0)
        if result == "0":
            raise Display_Error("the hidden Lumbo button took a press")
        use_the_keyboard(menu, reader, window, frame)


def main():
    parser = scenario_arguments("Reads and drives the Windows menu under wine "
                                "through Active Accessibility.")
    parser.add_argument("--menu", required=True, help="the built menu")
    parser.add_argument("--disk", required=True, help="the built demo disk folder")
    parser.add_argument("--probe", required=True, help="the built window_probe.exe")
    parser.add_argument("--reader", required=True, help="the built screen_reader_probe.exe")
    parser.add_argument("--prefix", required=True, help="the build's wine prefix")
    # The disk is the build's demo disk with the menu put in, never the zip.
    parser.set_defaults(zip=None)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="quorvane-wine-a11y-") as root, \
            contextlib.ExitStack() as stack:
        prefix = os.path.realpath(args.prefix)
        ensure_prefix(prefix, wine_environment(prefix))
        display = Virtual_Display(stack, root)
        env = dict(wine_environment(prefix), DISPLAY=display.name)
        shot = os.path.join(os.path.realpath(args.artifacts), "win32-screen-reader-failure.png")

        def scenario():
            menu = Wine_Menu(display, os.path.realpath(args.probe), env,
                             lay_out_disk(root, args), shot)
            run_scenario(menu, Reader(menu, os.path.realpath(args.reader)))
        return reported(scenario, shot, "Windows screen reader scenario passed")


if __name__ == "__main__":
    sys.exit(main())
