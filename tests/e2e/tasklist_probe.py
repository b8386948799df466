# Prints the windows of the display's tasklist as libwnck, the library of the MATE and GNOME
# Flashback taskbars, lists them: one JSON object a line, with the window, its process, name, icon
# name and whether it is minimised. Run with DISPLAY set to the display to look at.
import json

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Wnck", "3.0")
from gi.repository import Gdk, Wnck  # noqa: E402

Gdk.init([])
screen = Wnck.Screen.get_default()
screen.force_update()
for window in screen.get_windows():
    if window.is_skip_tasklist():
        continue
    print(json.dumps({"window": window.get_xid(), "pid": window.get_pid(),
                      "name": window.get_name(), "icon_name": window.get_icon_name(),
                      "minimised": window.is_minimized()}))
