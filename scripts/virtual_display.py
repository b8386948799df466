# A virtual X display with a window manager that is ready to manage windows, and the X tools that
# look at it and click on it as a person does: one module for the end-to-end runs of both builds,
# the wine sessions of the Windows suites, scripts/screenshots and scripts/bench.
#
# As a command, it runs a program on a display of its own and ends the display with it:
#   virtual_display.py [--size WIDTHxHEIGHT] -- PROGRAM [ARGUMENTS...]
import argparse
import contextlib
import ctypes
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time


class Display_Error(Exception):
    pass


# How long an end-to-end test waits for what is sure to come, a window, a size or a record:
# enough for a two-core machine busy with other work. A wait ends as soon as the thing is there,
# so a generous limit costs nothing when all goes well.
PATIENCE = 60


def wait_until(condition, timeout, what, seen=None):
    """Polls until condition() gives a true value and returns it; raises naming what was awaited
    and, where seen is given, what seen() says was there instead at the end."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            instead = f"; saw {seen()}" if seen else ""
            raise Display_Error(f"timed out after {timeout} s waiting for {what}{instead}")
        time.sleep(0.05)


def holds_for(condition, duration, what):
    """Polls for the duration that condition() stays true; raises naming what failed to hold."""
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        if not condition():
            raise Display_Error(f"{what} did not hold for {duration:.1f} s")
        time.sleep(0.05)


def read_ppm(data):
    """A binary PPM's width, height and pixels, as a function of (x, y) giving (red, green, blue)
    bytes; beyond the picture, white."""
    # "P6", the width, the height and the largest value, then the pixels.
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+\d+\s", data)
    width, height = int(header.group(1)), int(header.group(2))
    data = data[header.end():]

    def pixel(x, y):
        if 0 <= x < width and 0 <= y < height:
            return data[(y * width + x) * 3:(y * width + x) * 3 + 3]
        return b"\xff\xff\xff"
    return width, height, pixel


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@contextlib.contextmanager
def started(command, **options):
    """Runs a process for the block's duration and ends it, whatever way the block is left."""
    process = subprocess.Popen(command, **options)
    try:
        yield process
    finally:
        stop(process)


def start_x_server(width=1024, height=768, arguments=(), **options):
    """Starts Xvfb on the first free display number, with the arguments given besides; returns
    the process and the display name. -displayfd lets the server take the number itself, with
    no race against other servers."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
         "-nolisten", "tcp", *arguments],
        pass_fds=[write_end], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL, **options)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        stop(server)
        raise Display_Error("Xvfb did not start")
    return server, f":{number}"


# Openbox animates iconifying and restoring, and a click during the animation is lost; the
# tests click right after a restore, so the animation is off. Alt+F4 closes the active window and
# Alt+F9 minimises it, as on the desktops, for the tests that use a window by the keyboard alone.
OPENBOX_CONFIG = """<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><animateIconify>no</animateIconify></theme>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
    <keybind key="A-F9"><action name="Iconify"/></keybind>
  </keyboard>
</openbox_config>
"""

# How long a person holds the button down in a click, taken in turn: the window may change
# between the press and the release, as it does under a hand.
CLICK_HOLDS = (0.08, 0.15, 0.3)

# A person clicking the same place again leaves more than the toolkits' double-click time (400
# to 500 ms) between the clicks, so a second click is never taken for a double one.
SAME_PLACE_PAUSE = 0.6


class Virtual_Display:
    """Xvfb on a display number it picks itself, with openbox managing its windows unless the
    caller starts a window manager of its own."""

    def __init__(self, stack, work_folder, width=1024, height=768, openbox=True):
        self.width, self.height = width, height
        server, self.name = start_x_server(width, height)
        stack.callback(stop, server)
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        self._holds = 0
        self._released = 0.0
        self._work_folder = work_folder
        if openbox:
            self.start_openbox(stack, OPENBOX_CONFIG)

    def start_openbox(self, stack, configuration):
        """Openbox with the configuration given as the text of its rc.xml, until the stack ends."""
        work_folder = self._work_folder
        config = os.path.join(work_folder, "openbox.xml")
        with open(config, "w", encoding="utf-8") as file:
            file.write(configuration)
        # Openbox announces itself on the root window before it can manage windows; a window
        # mapped in between is never managed nor shown. It runs its start-up command once it is
        # ready, and that command is what is waited for.
        ready = os.path.join(work_folder, "openbox-ready")
        stack.enter_context(started(
            ["openbox", "--config-file", config,
             "--startup", f"/usr/bin/touch {shlex.quote(ready)}"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_until(lambda: os.path.exists(ready), PATIENCE, "openbox to be ready to manage windows")

    def run(self, *command, check=True):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise Display_Error(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout

    def find_window(self, title, timeout=PATIENCE):
        """The first visible window whose name matches; long awaited, since a program's first
        start on a fresh machine, or under the sanitizers, is slow to show it."""
        def search():
            found = self.run("xdotool", "search", "--onlyvisible", "--name", title, check=False)
            return found.split()[0] if found.strip() else None
        return wait_until(search, timeout, f"a window named {title!r}")

    def client_size(self, window):
        info = self.run("xwininfo", "-id", window)
        width = int(re.search(r"Width: (\d+)", info).group(1))
        height = int(re.search(r"Height: (\d+)", info).group(1))
        return width, height

    def client_origin(self, window):
        """Where the window's client area lies on the screen."""
        info = self.run("xwininfo", "-id", window)
        return (int(re.search(r"Absolute upper-left X: +(-?\d+)", info).group(1)),
                int(re.search(r"Absolute upper-left Y: +(-?\d+)", info).group(1)))

    def is_iconic(self, window):
        return "Iconic" in self.run("xprop", "-id", window, "WM_STATE", check=False)

    def is_viewable(self, window):
        return "IsViewable" in self.run("xwininfo", "-id", window, check=False)

    def press(self, window, x, y, button=1):
        """Moves the real pointer to client coordinates of the window, or of the screen for a
        window of None, as for a title bar's button or a taskbar's, and presses the button."""
        if window is not None:
            left, top = self.client_origin(window)
            x, y = left + x, top + y
        # xdotool waits some 15 s for a move to where the pointer already is.
        if self.pointer() == (x, y):
            time.sleep(max(0.0, self._released + SAME_PLACE_PAUSE - time.monotonic()))
        else:
            self.run("xdotool", "mousemove", "--sync", str(x), str(y))
        self.run("xdotool", "mousedown", str(button))

    def release(self, button=1):
        self.run("xdotool", "mouseup", str(button))
        self._released = time.monotonic()

    def pointer(self):
        """Where the pointer is on the screen."""
        location = self.run("xdotool", "getmouselocation")
        match = re.match(r"x:(-?\d+) y:(-?\d+)", location)
        return int(match.group(1)), int(match.group(2))

    def click(self, window, x, y, button=1):
        """A click as a person makes it: press, hold a moment, release."""
        self.press(window, x, y, button)
        time.sleep(CLICK_HOLDS[self._holds % len(CLICK_HOLDS)])
        self._holds += 1
        self.release(button)

    def close(self, window):
        """Asks the window manager to close the window, as its close box does. No key is pressed,
        so no key event is still on its way anywhere when the program ends."""
        send_close_request(self.name, int(window, 0))

    def active_window(self):
        """The window the window manager has made active, as an id like xdotool's searches give,
        or None."""
        value = self.window_property("root", "_NET_ACTIVE_WINDOW") or ""
        match = re.search(r"0x[0-9a-f]+", value)
        return str(int(match.group(0), 16)) if match and int(match.group(0), 16) else None

    def activate(self, window):
        self.run("xdotool", "windowactivate", "--sync", window)

    def screenshot(self, path, window="root"):
        self.run("import", "-window", window, path)

    def pixels(self, window):
        """The window's pixels as the screen shows them, as a function of client coordinates
        giving (red, green, blue) bytes; a part off the screen reads as white."""
        raw = os.path.join(self._work_folder, "window.ppm")
        self.run("import", "-window", window, "-depth", "8", f"ppm:{raw}")
        with open(raw, "rb") as file:
            return read_ppm(file.read())[2]

    def shows_something(self, window, rectangle):
        """Whether the window shows more than a few pixels that are not white in the rectangle
        (left, top, width, height) of its client area."""
        pixel = self.pixels(window)
        left, top, width, height = rectangle
        drawn = sum(pixel(x, y) != b"\xff\xff\xff" for x in range(left, left + width)
                    for y in range(top, top + height))
        return drawn > 20

    def window_property(self, window, name):
        """The value of a window property as xprop prints it, or None when it is not set."""
        where = ["-root"] if window == "root" else ["-id", window]
        line = self.run("xprop", *where, name, check=False).strip()
        if re.match(r"\w+:\s+(not found|no such atom)", line) or not re.search(r"[=:]", line):
            return None
        return re.split(r"[=:]", line, maxsplit=1)[1].strip()

    def taskbar_entries(self, pid):
        """The windows of the process that a taskbar following the window manager conventions
        lists (managed, normal, transient for no other window and not asking to be skipped),
        each as (window id, label); a taskbar labels an entry with the window's icon name."""
        listed = self.window_property("root", "_NET_CLIENT_LIST") or ""
        entries = []
        for window in re.findall(r"0x[0-9a-f]+", listed):
            if self.window_property(window, "_NET_WM_PID") != str(pid):
                continue
            if self.window_property(window, "WM_TRANSIENT_FOR") is not None:
                continue
            if "_NET_WM_STATE_SKIP_TASKBAR" in (self.window_property(window, "_NET_WM_STATE")
                                                or ""):
                continue
            # The first type of the conventions' own; others are for managers that know them.
            kinds = re.findall(r"_NET_WM_WINDOW_TYPE_\w+",
                               self.window_property(window, "_NET_WM_WINDOW_TYPE") or "")
            if kinds and kinds[0] != "_NET_WM_WINDOW_TYPE_NORMAL":
                continue
            entries.append((window, self._label(window)))
        return entries

    def taskbar_entry(self, pid, label, timeout=PATIENCE):
        """The window of the one entry a taskbar lists for the process, once it reads the label;
        raises saying what the taskbar lists instead."""
        entries = []

        def one_entry():
            entries[:] = self.taskbar_entries(pid)
            return [name for _, name in entries] == [label]
        with contextlib.suppress(Display_Error):
            wait_until(one_entry, timeout, "")
        if [name for _, name in entries] != [label]:
            raise Display_Error(f"the taskbar lists {entries} for the menu, not one {label!r}")
        return entries[0][0]

    def _label(self, window):
        for name in ("_NET_WM_VISIBLE_ICON_NAME", "_NET_WM_ICON_NAME", "WM_ICON_NAME",
                     "_NET_WM_VISIBLE_NAME", "_NET_WM_NAME", "WM_NAME"):
            value = self.window_property(window, name)
            if value is not None:
                return value[1:-1] if value.startswith('"') else value
        return ""


class _Client_Message(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _Client_Message), ("pad", ctypes.c_long * 24)]


def send_close_request(display_name, window):
    """A _NET_CLOSE_WINDOW request for the window, sent to the root window of the display."""
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_Event)]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(display_name.encode())
    if not display:
        raise Display_Error(f"cannot open the display {display_name}")
    try:
        event = _Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x.XInternAtom(display, b"_NET_CLOSE_WINDOW", False)
        event.xclient.format = 32
        event.xclient.data[1] = 2  # from a pager or similar tool, on the user's behalf
        substructure_redirect_and_notify = (1 << 20) | (1 << 19)
        x.XSendEvent(display, x.XDefaultRootWindow(display), False,
                     substructure_redirect_and_notify, ctypes.byref(event))
    finally:
        x.XCloseDisplay(display)


def main():
    parser = argparse.ArgumentParser(
        description="Runs a program on a virtual display of its own, managed by openbox.")
    parser.add_argument("--size", default="1024x768", help="the screen size, WIDTHxHEIGHT")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program to run")
    width, height = (int(n) for n in args.size.split("x"))
    # A stop from outside must still end the display.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    with tempfile.TemporaryDirectory(prefix="quorvane-display-") as work, \
            contextlib.ExitStack() as stack:
        try:
            display = Virtual_Display(stack, work, width, height)
        except Display_Error as error:
            sys.exit(f"virtual_display.py: {error}")
        return subprocess.run(command, env=display.env).returncode


if __name__ == "__main__":
    sys.exit(main())
