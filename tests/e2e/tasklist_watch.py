# Watches the display's tasklist as libwnck keeps it, the way a taskbar built on it follows it:
# prints one JSON object a line for every window as the window manager starts managing it and at
# every change of its state, with the window, its process, whether the tasklist lists it and
# whether it is on the screen at that moment; the line "ready" comes first, once the watch is on.
# Runs until it is terminated. Run with DISPLAY set to the display to watch.
import json
import signal
import subprocess

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Wnck", "3.0")
from gi.repository import Gdk, GLib, Wnck  # noqa: E402


def report(window, *_):
    # A window the window manager lets go loses its state before it leaves the tasklist: listed
    # then, it is already off the screen.
    info = subprocess.run(["xwininfo", "-id", str(window.get_xid())], capture_output=True,
                          text=True, check=False).stdout
    print(json.dumps({"window": window.get_xid(), "pid": window.get_pid(),
                      "listed": not window.is_skip_tasklist(), "viewable": "IsViewable" in info}),
          flush=True)


def opened(_, window):
    report(window)
    window.connect("state-changed", report)


Gdk.init([])
screen = Wnck.Screen.get_default()
screen.force_update()
screen.connect("window-opened", opened)
loop = GLib.MainLoop()
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
print("ready", flush=True)
loop.run()
