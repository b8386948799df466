# The menu under a limit on its address space, as `ulimit -v` sets one, on a disk whose Lumbo and
# OVU descriptions are large: at every limit it either starts and names in its box the files it
# could not hold, and works on, or ends at once with a message; it never waits for good. The box
# and the view are read through AT-SPI. Run it inside dbus-run-session, with Debian's Python.
import contextlib
import os
import re
import resource
import subprocess
import sys
import tempfile

from gi.repository import GLib
import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from menu_design import APPLICATION_TITLE, TITLE  # noqa: E402
from menu_scenario_test import lay_out_disk  # noqa: E402
from scenario_report import reported, scenario_arguments, screenshot_on_failure  # noqa: E402
from screen_reader_test import (Reader, private_runtime_folder,  # noqa: E402
                                say_a_screen_reader_runs, wait_for)
from virtual_display import PATIENCE, Display_Error, Virtual_Display, started  # noqa: E402

MIB = 1 << 20
# Lumbo's description, and OVU's, the same file under two names: lines of ordinary prose.
LINE = b"Lumbo: gra logiczna dla dwojga, z planszami do wyboru i zapisem partii.\r\n"
TEXT_SIZE = 48 * MIB
# Ketrix's, one byte past the largest description the menu takes: a sparse file, refused unread.
OVERSIZE = 256 * MIB + 1
BRELO_FIRST_LINE = "BRELO v.3"


def description(disk, name):
    menu = os.path.join(disk, "menu")
    return next(os.path.join(menu, n) for n in os.listdir(menu) if n.lower() == name)


def lay_out(disk):
    lumbo = description(disk, "qvn5.dll")
    with open(lumbo, "wb") as file:
        block = LINE * (MIB // len(LINE))
        while file.tell() + len(block) <= TEXT_SIZE:
            file.write(block)
    ovu = description(disk, "qvn3.dll")
    os.remove(ovu)
    os.link(lumbo, ovu)
    with open(description(disk, "qvn6.dll"), "r+b") as file:
        file.truncate(OVERSIZE)


def cannot_open(*files):
    return "\n".join(f"Cannot open file {f}." for f in files)


class Session:
    """The menu started again and again on one display and one reader's bus."""

    def __init__(self, menu, disk, display, runtime, reader, artifacts):
        self.menu, self.disk, self.display, self.reader = menu, disk, display, reader
        self.environment = dict(display.env, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        self.artifacts = artifacts

    @contextlib.contextmanager
    def run(self, limit, name):
        def limited():
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        print(f"under a limit of {limit // MIB} MiB", flush=True)
        with started([self.menu], cwd=os.path.join(self.disk, "menu"), env=self.environment,
                     stderr=subprocess.PIPE, text=True, preexec_fn=limited) as process, \
                screenshot_on_failure(self.display,
                                      os.path.join(self.artifacts, f"memory-{name}-failure.png"),
                                      (GLib.Error,)):
            self.process = process
            yield process

    def application(self):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == APPLICATION_TITLE:
                return application
        return None

    def box(self):
        """The error box's text and its button, once the box shows."""
        for window in self.application() or []:
            if window is None or window.getRoleName() != "alert":
                continue
            labels = [c.name for c in window if c.getRoleName() == "label" and c.name]
            buttons = [b for c in window if c.getRoleName() == "panel" for b in c
                       if b.getRoleName() == "push button"]
            if labels and buttons:
                return labels[0], buttons[0]
        return None

    def seen(self):
        if self.process.poll() is not None:
            return f"the menu ended with code {self.process.returncode}: {self.process.stderr.read()}"
        windows = [w.name for w in self.application() or [] if w is not None]
        return f"the menu's windows {windows}" if windows else "no window of the menu"

    def box_says(self, text, what):
        shown = wait_for(self.box, f"the error box {what}", seen=self.seen)
        if shown[0] != text:
            raise Display_Error(f"the error box {what} says {shown[0]!r}, not {text!r}")
        action = shown[1].queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
        wait_for(lambda: self.box() is None, f"the error box {what} to close")

    def choose(self, program):
        self.reader.press(self.reader.control(program))

    def view_starts_with(self, line, program):
        def first_line():
            view = self.reader.text_view()
            if view is None or not Reader.showing(view):
                return None
            text = view.queryText()
            return text.getText(0, min(text.characterCount, len(line) + 1))
        shown = wait_for(lambda: (first_line() or "").startswith(line) or None,
                         f"{program}'s text in the view", seen=lambda: repr(first_line()))
        return shown

    def view_is_empty(self, program):
        wait_for(lambda: self.reader.text_view() is not None and
                 self.reader.text_view().queryText().characterCount == 0,
                 f"an empty view for {program}")

    def open_programs(self):
        wait_for(self.reader.window, "the menu's window in the accessibility tree",
                 seen=self.seen)
        self.reader.press(self.reader.control("Programy"))
        wait_for(lambda: Reader.showing(self.reader.control("Lumbo")),
                 "the Programs pane to show")

    def close(self, process):
        self.display.close(self.display.find_window(TITLE))
        try:
            code = process.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            raise Display_Error("the menu did not end when its window was closed") from None
        if code != 0:
            raise Display_Error(f"the menu ended with code {code}: {process.stderr.read()}")


def mapped_bytes(pid):
    """What the process maps besides the stacks of its threads other than the main one."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        report = status.read()
    mapped = int(re.search(r"VmSize:\s+(\d+) kB", report).group(1)) * 1024
    threads = int(re.search(r"Threads:\s+(\d+)", report).group(1))
    stack = resource.getrlimit(resource.RLIMIT_STACK)[0]
    return mapped - (threads - 1) * (stack if stack != resource.RLIM_INFINITY else 2 * MIB)


def drive(session):
    # An ample limit: only Ketrix's file is refused, and Lumbo's text shows. What the menu then
    # maps, both texts held, is what the limits below are taken from, with what its toolkit needs.
    with session.run(1 << 40, "ample") as process:
        session.box_says(cannot_open("qvn6.dll"), "at start")
        held = mapped_bytes(process.pid)
        session.open_programs()
        session.choose("Lumbo")
        session.view_starts_with(LINE.decode("ascii").rstrip(), "Lumbo")
        session.close(process)

    # Too little for the toolkit's threads even before a text is read: the menu ends at once and
    # says what it needs, instead of waiting for a thread that cannot start.
    with session.run(held - 2 * TEXT_SIZE, "too-small") as process:
        try:
            code = process.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            raise Display_Error(f"the menu neither ended nor showed anything: {session.seen()}")
        said = process.stderr.read()
        needs = re.search(r"Not enough memory to start the menu: .* the (\d+) MiB its toolkit", said)
        if code != 1 or not needs:
            raise Display_Error(f"the menu ended with code {code}, saying {said!r}")
    toolkit = int(needs.group(1)) * MIB

    # Room for the toolkit besides the menu, but not for a text more: neither is held, and the menu
    # works on, where its toolkit would have had too little left to paint with.
    with session.run(held - 2 * TEXT_SIZE + toolkit, "neither") as process:
        session.box_says(cannot_open("qvn3.dll", "qvn5.dll", "qvn6.dll"), "at start")
        session.open_programs()
        session.choose("Brelo v.3")
        session.view_starts_with(BRELO_FIRST_LINE, "Brelo")
        session.close(process)

    # Room for the toolkit and one text: OVU's, read first, is held, and Lumbo's is not; OVU's
    # is too large for its view to take in, which says so, and the menu works on.
    with session.run(held - 3 * TEXT_SIZE // 4 + toolkit, "one") as process:
        session.box_says(cannot_open("qvn5.dll", "qvn6.dll"), "at start")
        session.open_programs()
        session.choose("Lumbo")
        session.view_is_empty("Lumbo")
        session.choose("OVU v.2")
        session.box_says(cannot_open("qvn3.dll"), "for OVU's text")
        session.choose("Brelo v.3")
        session.view_starts_with(BRELO_FIRST_LINE, "Brelo")
        session.close(process)


def main():
    parser = scenario_arguments(__doc__ or "The menu under limits on its address space.")
    parser.add_argument("--menu", required=True, help="the built menu executable")
    parser.add_argument("--disk", required=True, help="the built demo disk folder")
    args = parser.parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit(f"{os.path.basename(sys.argv[0])}: run it inside dbus-run-session")
    with tempfile.TemporaryDirectory(prefix="quorvane-memory-") as root, \
            contextlib.ExitStack() as stack:
        disk = lay_out_disk(args.disk, root)
        lay_out(disk)
        runtime = private_runtime_folder(root)
        say_a_screen_reader_runs()
        reader = Reader()
        display = Virtual_Display(stack, root)
        session = Session(os.path.realpath(args.menu), disk, display, runtime, reader,
                          os.path.realpath(args.artifacts))
        return reported(lambda: drive(session), os.path.join(args.artifacts, "memory-*.png"),
                        "memory limit scenario passed", (GLib.Error,))


if __name__ == "__main__":
    sys.exit(main())
