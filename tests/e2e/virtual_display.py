# A virtual X display with a real window manager, and the X tools that look at and click on it.
import contextlib
import ctypes
import os
import re
import subprocess
import time


class Display_Error(Exception):
    pass


def wait_until(condition, timeout, what):
    """Polls until condition() gives a true value and returns it; raises naming what was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Display_Error(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


def _stop(process):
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
        _stop(process)


# Openbox animates iconifying and restoring, and a click during the animation is lost; the
# tests click right after a restore, so the animation is off.
OPENBOX_CONFIG = """<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><animateIconify>no</animateIconify></theme>
</openbox_config>
"""


class Virtual_Display:
    """Xvfb on a display number it picks itself, with openbox managing its windows."""

    def __init__(self, stack, work_folder, width=1024, height=768):
        self.width, self.height = width, height
        read_end, write_end = os.pipe()
        # -displayfd lets the server take the first free number, with no race against others.
        self._server = stack.enter_context(started(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            raise Display_Error("Xvfb did not start")
        self.name = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.name)
        config = os.path.join(work_folder, "openbox.xml")
        with open(config, "w", encoding="utf-8") as file:
            file.write(OPENBOX_CONFIG)
        stack.enter_context(started(["openbox", "--config-file", config], env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_until(self._window_manager_running, 10, "openbox to manage the display")

    def run(self, *command, check=True):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise Display_Error(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout

    def _window_manager_running(self):
        return "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)

    def find_window(self, title, timeout=15):
        def search():
            found = self.run("xdotool", "search", "--onlyvisible", "--name", title, check=False)
            return found.split()[0] if found.strip() else None
        return wait_until(search, timeout, f"a window named {title!r}")

    def client_size(self, window):
        info = self.run("xwininfo", "-id", window)
        width = int(re.search(r"Width: (\d+)", info).group(1))
        height = int(re.search(r"Height: (\d+)", info).group(1))
        return width, height

    def is_iconic(self, window):
        return "Iconic" in self.run("xprop", "-id", window, "WM_STATE", check=False)

    def is_viewable(self, window):
        return "IsViewable" in self.run("xwininfo", "-id", window, check=False)

    def click(self, window, x, y):
        """A left click at client coordinates of the window, through the real pointer."""
        self.run("xdotool", "mousemove", "--sync", "--window", window, str(x), str(y))
        self.run("xdotool", "click", "1")

    def close(self, window):
        """Asks the window manager to close the window, as its close box does. No key is pressed,
        so no key event is still on its way anywhere when the program ends."""
        send_close_request(self.name, int(window, 0))

    def activate(self, window):
        self.run("xdotool", "windowactivate", "--sync", window)

    def screenshot(self, path, window="root"):
        self.run("import", "-window", window, path)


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
