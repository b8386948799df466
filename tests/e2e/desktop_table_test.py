# End-to-end, one row of the desktop table: the menu, of either build, on one desktop's own window
# manager and taskbar under Xvfb, used as a person uses any window there. The taskbar's button is
# found by the menu's icon on the panel and clicked; the title bar's minimise button is clicked at
# its place in that window manager's theme; Alt+Tab is pressed; a close is chosen from what the
# taskbar offers on the button's right-click. Each cell of the row is checked on its own and the
# row is printed whole; a cell of the Windows build that fails today may be marked as a known gap.
import argparse
import contextlib
import dataclasses
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
sys.path.insert(0, os.path.join(HERE, "..", "win32"))
import menu_design as design  # noqa: E402
from menu_design import APPLICATION_TITLE, RUN_PROGRAM, centre  # noqa: E402
from menu_scenario_test import outer_rectangle  # noqa: E402
from scenario_report import FAILURES, recorded_lines  # noqa: E402
from virtual_display import (PATIENCE, Display_Error, Virtual_Display, started,  # noqa: E402
                             wait_until)

CELLS = (
    "one taskbar button",
    "focus at start",
    "no call for attention",
    "minimise from the title bar",
    "restore from the taskbar",
    "the button toggles",
    "Alt+Tab lists it once",
    "close from the taskbar, shown",
    "close from the taskbar, minimised",
    "close from the taskbar, after a launch",
    "focus after the start-up box",
    "the box goes and comes",
)

# The cells the Windows build fails today, on the desktops where it fails them, some on some starts
# only (under openbox the focus of the restored menu; under IceWM the focus at start and the call
# for attention, which IceWM answers by listing the form as a taskbar button of its own and keeping
# the focus from it, and so the cells that need the one button or the focus; under marco the menu
# that stays on the taskbar when its button is clicked, and the cells after it that need the menu
# shown). The toggle fails where the taskbar minimises only the active window, since the menu just
# restored, not yet pressed on, does not tell the click from the restore's own activation; the
# box, where the window manager minimises the menu's window with it, which wine does not tell a
# window its box has disabled. A mark comes off when its cell holds for good.
KNOWN_GAPS = {
    "win32": {
        ("xfce", "minimise from the title bar"),
        ("xfce", "the button toggles"),
        ("lxqt", "restore from the taskbar"),
        ("lxqt", "the button toggles"),
        ("lxqt", "focus after the start-up box"),
        ("lxqt", "the box goes and comes"),
        ("mate", "restore from the taskbar"),
        ("mate", "the button toggles"),
        ("mate", "Alt+Tab lists it once"),
        ("mate", "close from the taskbar, shown"),
        ("mate", "the box goes and comes"),
        ("kde", "the box goes and comes"),
        ("plasma", "the box goes and comes"),
        ("icewm", "one taskbar button"),
        ("icewm", "focus at start"),
        ("icewm", "no call for attention"),
        ("icewm", "restore from the taskbar"),
        ("icewm", "the button toggles"),
        ("icewm", "Alt+Tab lists it once"),
        ("icewm", "close from the taskbar, shown"),
        ("icewm", "focus after the start-up box"),
        ("icewm", "the box goes and comes"),
        ("fluxbox", "the button toggles"),
        ("fluxbox", "the box goes and comes"),
        ("tint2", "restore from the taskbar"),
        ("tint2", "focus after the start-up box"),
        ("tint2", "the box goes and comes"),
        # Mutter, as xfwm4, takes the menu's window, wine's owned window, for a dialog of the
        # application's: it offers no minimise, and a request to minimise it goes unanswered.
        ("gnome", "minimise from the title bar"),
        ("gnome", "restore from the taskbar"),
        ("gnome", "close from the taskbar, minimised"),
        ("gnome", "the box goes and comes"),
    },
    "linux": set(),
}

# The menu's icon as a taskbar draws it, at any size: its main blue, and how far a pixel may be
# from it (the sum over red, green and blue) and still count.
ICON_BLUE = (34, 92, 214)
ICON_TOLERANCE = 60
ICON_LEAST_PIXELS = 12
# The white of the icon's letter, which a blue icon of another window lacks, and how much of it
# the icon shows at the size of GNOME Shell's dash, with the rows at the screen's foot it lies in.
LETTER_WHITE = 235
DASH_LETTER_PIXELS = 40
DASH_ROWS = 100

TINT2_CONFIG = """
panel_items = T
panel_size = 100% 30
panel_position = bottom center horizontal
panel_layer = top
taskbar_mode = single_desktop
task_text = 1
task_icon = 1
task_maximum_size = 200 30
mouse_left = toggle_iconify
mouse_right = close
"""

LXQT_PANEL_CONFIG = """panels=panel1

[panel1]
plugins=taskbar
position=Bottom
desktop=0

[taskbar]
type=taskbar
buttonWidth=220
groupingEnabled=false
"""


@dataclasses.dataclass
class Desktop:
    """A desktop: its programs, started in turn, each once the one before manages windows, and
    where its theme puts the title bar's minimise button, from the frame's top-right corner."""
    programs: tuple
    minimise_button: tuple
    # What its taskbar labels a window with, as the README tells it.
    label: str
    # KWin keeps a modal box on the screen when its window is minimised, for every application.
    box_stays: bool = False
    # The panel shows blue icons of its own (Plasma's launchers), drawn some time after it maps.
    blue_launchers: bool = False
    # The keys that choose Close in the menu the taskbar opens on a right-click of a window's
    # button: its entry's mnemonic, or its word where the menu finds entries by what is typed.
    # None where the right-click closes the window itself, as tint2 is configured to.
    close_keys: tuple = ("c",)
    # The taskbar is the dash of the Activities overview, shown by the Super key: its buttons,
    # icons alone, are there only, in a row that moves as they come and go. Its title bars have
    # no minimise button (minimise_button is None), their menu has. A click on the button of the
    # active window leaves it shown, as for the desktop's own windows.
    overview: bool = False


def openbox_with_switcher():
    """Openbox's own configuration, with its Alt+Tab, and no animation that would swallow a click
    right after a restore."""
    with open("/etc/xdg/openbox/rc.xml", encoding="utf-8") as file:
        return file.read().replace("<animateIconify>yes</animateIconify>",
                                   "<animateIconify>no</animateIconify>")


DESKTOPS = {
    "xfce": Desktop((["xfwm4"], ["xfce4-panel"]), (38, 14), "name"),
    "lxqt": Desktop(("openbox", ["lxqt-panel"]), (49, 10), "name"),
    "mate": Desktop((["marco"], ["mate-panel"]), (35, 11), "icon name"),
    "kde": Desktop((["kwin_x11"], "tint2"), (54, 21), "name", box_stays=True, close_keys=None),
    "plasma": Desktop((["kwin_x11"], ["plasmashell"]), (54, 21), "icon alone", box_stays=True,
                      blue_launchers=True),
    "icewm": Desktop((["icewm"],), (43, 12), "icon name"),
    # Fluxbox's menus have no mnemonics; an entry is found by typing its word.
    "fluxbox": Desktop((["fluxbox"],), (27, 9), "name", close_keys=(*"close", "Return")),
    "tint2": Desktop(("openbox", "tint2"), (49, 10), "name", close_keys=None),
    # GNOME Shell's menu of a button lists the application's windows, the menu's one, above its
    # Quit, and has no mnemonics.
    "gnome": Desktop((["gnome-shell", "--x11", "--replace"],), None, "icon alone",
                     close_keys=("Down", "Down", "Return"), overview=True),
}


class Cell_Failed(Exception):
    pass


# How long a cell known to fail on its build waits for each thing, as the table waited before
# every wait took PATIENCE: each known gap of a column would cost a minute or more.
KNOWN_GAP_PATIENCE = 10


def home_for(desktop, root):
    """A home of the row's own, with what each desktop needs to start without asking anything."""
    home = os.path.join(root, "home")
    config = os.path.join(home, ".config")
    os.makedirs(os.path.join(home, "run"), mode=0o700)
    if desktop == "xfce":
        # Without a panel layout, xfce4-panel asks which one to take.
        channel = os.path.join(config, "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(channel)
        shutil.copy("/etc/xdg/xfce4/panel/default.xml", os.path.join(channel, "xfce4-panel.xml"))
    if desktop == "lxqt":
        os.makedirs(os.path.join(config, "lxqt"))
        with open(os.path.join(config, "lxqt", "panel.conf"), "w", encoding="utf-8") as file:
            file.write(LXQT_PANEL_CONFIG)
        # Without a theme the panel is drawn transparent, black without a compositor.
        with open(os.path.join(config, "lxqt", "lxqt.conf"), "w", encoding="utf-8") as file:
            file.write("[General]\ntheme=Clearlooks\n")
    with open(os.path.join(root, "tint2rc"), "w", encoding="utf-8") as file:
        file.write(TINT2_CONFIG)
    return {"HOME": home, "XDG_CONFIG_HOME": config, "XDG_RUNTIME_DIR": os.path.join(home, "run"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            # GLib's virtual file systems would mount a FUSE folder in the home, which outlives
            # the row.
            "GIO_USE_VFS": "local", "GVFS_DISABLE_FUSE": "1",
            # The desktops' menus in English, whose words the row's keys choose entries by.
            "LC_MESSAGES": "C.UTF-8", "LANGUAGE": "C"}


def window_manager_ready(display):
    """A window manager has announced itself on the root window."""
    return display.window_property("root", "_NET_SUPPORTING_WM_CHECK") is not None


def overview_active(display):
    """Whether GNOME Shell shows its Activities overview, as it tells on the session bus."""
    said = display.run("gdbus", "call", "--session", "--dest", "org.gnome.Shell",
                       "--object-path", "/org/gnome/Shell", "--method",
                       "org.freedesktop.DBus.Properties.Get", "org.gnome.Shell", "OverviewActive",
                       check=False)
    return "true" in said


def toggle_overview(display, shown):
    """The overview opened by the Super key or left by Escape, as a person does, unless it is so
    already."""
    if overview_active(display) == shown:
        return
    deadline = time.monotonic() + PATIENCE
    # A key the shell took while it was still starting or animating is pressed again.
    while True:
        display.run("xdotool", "key", "super" if shown else "Escape")
        with contextlib.suppress(Display_Error):
            wait_until(lambda: overview_active(display) == shown, 3, "")
            break
        if time.monotonic() > deadline:
            raise Display_Error(f"the overview still {'hidden' if shown else 'shown'} after "
                                f"{PATIENCE} s of pressing its key")
    # Its animation ends before a person clicks in it or past it.
    time.sleep(0.5)


def unmount_below(root):
    """Unmounts what the session's services mounted below the row's folder and left behind when
    they ended: GNOME's document portal mounts a FUSE folder in the runtime folder wherever the
    machine has FUSE, and the folder could not be removed."""
    below = os.path.realpath(root) + os.sep
    with open("/proc/self/mounts", encoding="utf-8") as mounts:
        # The table writes a space in a mount point as \040.
        points = [line.split()[1].replace("\\040", " ") for line in mounts]
    for point in sorted((p for p in points if p.startswith(below)), reverse=True):
        for command in (["fusermount3", "-u", "-z"], ["fusermount", "-u", "-z"], ["umount", "-l"]):
            with contextlib.suppress(OSError):
                if subprocess.run([*command, point], stderr=subprocess.DEVNULL,
                                  timeout=30).returncode == 0:
                    break


def end_left_behind(display):
    """Ends what the session bus started for the row and left running. KDE's bus starts
    plasma_waitforname for notifications, which waits 40 s for a name no program of the row
    takes, holding the test's output, and so the test, open that long after the row."""
    setting = b"DISPLAY=" + display.name.encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        with contextlib.suppress(OSError):
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if setting in environ.read().split(b"\0"):
                    os.kill(int(entry), signal.SIGTERM)


def start_desktop(stack, display, desktop, root):
    # First in, so last out: once every program of the session has ended.
    stack.callback(unmount_below, root)
    stack.callback(end_left_behind, display)
    home = home_for(desktop, root)
    if DESKTOPS[desktop].overview:
        # GNOME Shell asks logind on the system bus wherever systemd has run, and ends where it
        # finds no bus; a bus of the row's own, without logind, answers it as a machine without
        # systemd does.
        bus = stack.enter_context(started(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1",
             f"--address=unix:path={os.path.join(root, 'system-bus')}"],
            stdout=subprocess.PIPE, text=True))
        home["DBUS_SYSTEM_BUS_ADDRESS"] = bus.stdout.readline().strip()
        # Xvfb has no GPU: Mesa draws the shell's scene on the processor.
        home["LIBGL_ALWAYS_SOFTWARE"] = "1"
    display.env.update(home)
    # The desktops' helpers that the session bus starts (MATE's applets, KDE's shortcuts) show on
    # this display, and fail on none.
    subprocess.run(["dbus-update-activation-environment", *home, "DISPLAY"],
                   env=display.env, check=True, timeout=30)
    for program in DESKTOPS[desktop].programs:
        if program == "openbox":
            display.start_openbox(stack, openbox_with_switcher())
            continue
        command = ["tint2", "-c", os.path.join(root, "tint2rc")] if program == "tint2" else program
        log = open(os.path.join(root, f"{command[0]}.log"), "w", encoding="utf-8")
        stack.enter_context(log)
        # A window manager that could not connect on a loaded machine has ended at once; it is
        # started again, once, before the row gives up on the desktop.
        for attempt in (1, 2):
            process = stack.enter_context(started(command, env=display.env, stdout=log,
                                                  stderr=subprocess.STDOUT))
            if program is not DESKTOPS[desktop].programs[0]:
                break
            try:
                wait_until(lambda: window_manager_ready(display), PATIENCE,
                           f"{command[0]} to announce itself as the window manager")
                break
            except Display_Error as error:
                if attempt == 1 and process.poll() is not None:
                    continue
                with open(log.name, encoding="utf-8", errors="replace") as said:
                    raise Display_Error(f"{error}; it said: {said.read()[-2000:]!r}") from None
    if DESKTOPS[desktop].overview:
        # The shell starts in its overview, which a person leaves for the desktop.
        wait_until(lambda: overview_active(display), PATIENCE, "GNOME Shell's overview at start")
        toggle_overview(display, False)


def managed(display, window):
    listed = display.window_property("root", "_NET_CLIENT_LIST") or ""
    return any(int(w, 0) == int(window, 0) for w in re.findall(r"0x[0-9a-f]+", listed))


def active_window(display):
    return int(display.active_window() or 0)


def focus_window(display):
    return int(display.run("xdotool", "getwindowfocus", check=False).strip() or "0")


def has_focus(display, window):
    """The window is the active one and has the keyboard's focus, itself or a window in it."""
    target = int(window, 0)
    if active_window(display) != target:
        return False
    focus = focus_window(display)
    tree = display.run("xwininfo", "-children", "-id", window, check=False)
    children = {int(w, 0) for w in re.findall(r"0x[0-9a-f]+", tree)}
    return focus == target or focus in children


def panel_strips(display):
    """The rows of the screen outside the work area, where the panels lie."""
    area = display.window_property("root", "_NET_WORKAREA") or ""
    numbers = [int(n) for n in re.findall(r"\d+", area)[:4]]
    if len(numbers) == 4 and (numbers[1] > 0 or numbers[3] < display.height):
        _, top, _, height = numbers
        return [(0, top), (top + height, display.height)]
    return [(0, 40), (display.height - 40, display.height)]


def icon_places(display, outside=(), strips=None, letter_pixels=0):
    """The middles of the places where a panel shows the menu's icon, away from the windows'
    rectangles given, in the rows given as (first, end) or else the panels', and with at least
    letter_pixels of its letter's white."""
    pixel = display.pixels("root")
    places = []
    for first_row, end_row in strips or panel_strips(display):
        columns = {}
        for y in range(first_row, end_row):
            for x in range(display.width):
                if any(left <= x < left + width and top <= y < top + height
                       for left, top, width, height in outside):
                    continue
                red, green, blue = pixel(x, y)
                if abs(red - ICON_BLUE[0]) + abs(green - ICON_BLUE[1]) + \
                        abs(blue - ICON_BLUE[2]) <= ICON_TOLERANCE:
                    columns.setdefault(x, []).append(y)
        run = []
        for x in sorted(columns) + [None]:
            if run and (x is None or x - run[-1] > 3):
                count = sum(len(columns[c]) for c in run)
                rows = [y for c in run for y in columns[c]]
                white = sum(min(pixel(x, y)) >= LETTER_WHITE for x in range(run[0], run[-1])
                            for y in range(min(rows), max(rows))) if letter_pixels else 0
                if count >= ICON_LEAST_PIXELS and white >= letter_pixels:
                    places.append(((run[0] + run[-1]) // 2, (min(rows) + max(rows)) // 2))
                run = []
            if x is not None:
                run.append(x)
    return places


def alt_tab(display):
    """Alt held, Tab pressed once, Alt let go, at a person's pace."""
    display.run("xdotool", "keydown", "alt")
    time.sleep(0.15)
    display.run("xdotool", "key", "Tab")
    time.sleep(0.4)
    display.run("xdotool", "keyup", "alt")


def link_or_copy(source, destination):
    """A hard link where the two folders share a file system, else a copy."""
    try:
        os.link(source, destination)
    except OSError:
        shutil.copy2(source, destination)


class Build:
    """How one build's menu is started, and what its windows are."""

    def __init__(self, args, root):
        self.name = args.build
        self.menu = os.path.realpath(args.menu)
        self.root = root
        self.prefix = None
        if self.name == "win32":
            from under_wine import ensure_prefix, wine_environment
            self.wine_environment = wine_environment
            build_prefix = os.path.realpath(args.prefix)
            ensure_prefix(build_prefix, wine_environment(build_prefix))
            # A prefix of the row's own: wine shows all programs of a prefix on the display of
            # the first, and the rows run side by side. Its files are links to the build's, which
            # wine replaces rather than writes into: a copy of some 700 MB a row filled the disk.
            self.prefix = os.path.join(root, "wine-prefix")
            shutil.copytree(build_prefix, self.prefix, symlinks=True, copy_function=link_or_copy)

    def disk(self, source, name, change=None):
        disk = os.path.join(self.root, name)
        shutil.copytree(source, disk, symlinks=True)
        if self.name == "win32":
            shutil.copy(self.menu, os.path.join(disk, "menu", "quorvane.exe"))
        if change:
            change(disk)
        return disk

    def start(self, display, disk, record):
        environment = dict(display.env, QUORVANE_DEMO_RECORD=record, QUORVANE_DEMO_EXIT="1")
        if self.name == "win32":
            environment.update(self.wine_environment(self.prefix), DISPLAY=display.name)
            environment["QUORVANE_DEMO_RECORD"] = "Z:" + record.replace("/", "\\")
            command = ["wine", os.path.join(disk, "menu", "quorvane.exe")]
        else:
            environment["QT_QPA_PLATFORM"] = "xcb"
            command = [self.menu]
        return started(command, cwd=os.path.join(disk, "menu"), env=environment,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def end(self):
        if self.prefix:
            subprocess.run(["wineserver", "-k"], env=self.wine_environment(self.prefix),
                           check=False, timeout=60)


class Row:
    def __init__(self, desktop, build, display, source, root, artifacts):
        self.desktop, self.build, self.display = desktop, build, display
        self.source, self.root, self.artifacts = source, root, artifacts
        self.results = {}
        self.button = None
        self.patience = PATIENCE

    def cell(self, name, check):
        """Runs one cell's check and keeps how it went; a failure is the cell's alone."""
        if (self.desktop, name) in KNOWN_GAPS[self.build.name]:
            self.patience = KNOWN_GAP_PATIENCE
        try:
            check()
            self.results[name] = "holds"
        except (Cell_Failed, *FAILURES) as error:
            self.results[name] = f"FAILS: {error}"
            with contextlib.suppress(*FAILURES):
                self.display.screenshot(os.path.join(
                    self.artifacts, f"desktop-{self.desktop}-{self.build.name}-"
                    f"{name.replace(' ', '-').replace(',', '')}.png"))
        finally:
            self.patience = PATIENCE
            # A cell that failed in the overview leaves it for the next.
            if DESKTOPS[self.desktop].overview:
                with contextlib.suppress(*FAILURES):
                    toggle_overview(self.display, False)

    # What a session of the menu is made of.

    def form(self, process):
        def search():
            found = self.display.run("xdotool", "search", "--all", "--onlyvisible", "--pid",
                                     str(process.pid), "--name", re.escape(design.TITLE),
                                     check=False).split()
            return found[0] if found else None
        return wait_until(search, PATIENCE, "the menu's window")

    def entries(self, process):
        return [window for window, _ in self.display.taskbar_entries(process.pid)]

    def minimised(self, form):
        return not self.shown(form)

    def shown(self, window):
        """On the screen and not minimised: mutter keeps a minimised window mapped, hidden."""
        return self.display.is_viewable(window) and not self.display.is_iconic(window)

    def wait_shown(self, form, what):
        wait_until(lambda: self.shown(form), self.patience, what,
                   lambda: self.state(form))

    def wait_minimised(self, form, what):
        wait_until(lambda: self.minimised(form), self.patience, what, lambda: self.state(form))

    def wait_focus(self, window, what):
        wait_until(lambda: has_focus(self.display, window), self.patience, what, self.focus)

    def state(self, window):
        """What a failure to show or minimise the window saw of it."""
        shown = "shown" if self.shown(window) else "not shown"
        state = self.display.window_property(window, "_NET_WM_STATE")
        return f"{window} {shown}, its state {state}"

    def focus(self):
        """What a failure to give a window the focus saw instead."""
        return (f"the active window 0x{active_window(self.display):x}, the focus "
                f"0x{focus_window(self.display):x}")

    def minimise_from_title_bar(self, form):
        if "_NET_WM_ACTION_MINIMIZE" not in (
                self.display.window_property(form, "_NET_WM_ALLOWED_ACTIONS") or "MINIMIZE"):
            raise Cell_Failed("the window manager offers no minimise for the menu's window")
        if DESKTOPS[self.desktop].minimise_button is None:
            # The first entry of the title bar's menu, Minimize, chosen as a person does with a
            # box up too, when Super+H would ask it of the box.
            left, top, _, _ = outer_rectangle(self.display, form)
            place = (left + 60, (top + self.display.client_origin(form)[1]) // 2)
            before = self.pixels_near(place, 1)
            self.display.click(None, *place, 3)
            wait_until(lambda: self.menu_drawn(before, self.pixels_near(place, 1)),
                       self.patience, "the title bar's menu drawn",
                       lambda: self.changes(before, self.pixels_near(place, 1)))
            time.sleep(0.3)
            for key in ("Down", "Return"):
                self.display.run("xdotool", "key", key)
            self.wait_minimised(form, "the menu minimised by its title bar's menu")
            return
        from_right, from_top = DESKTOPS[self.desktop].minimise_button
        left, top, width, _ = outer_rectangle(self.display, form)
        self.display.click(None, left + width - from_right, top + from_top)
        self.wait_minimised(form, "the menu minimised by its title bar's button")

    def find_button(self, form, baseline, windows=()):
        """Finds the one place where a panel shows the menu's icon, which the buttons before the
        menu's did not show, away from the menu's windows; taskbars may order their buttons anew
        for each start. The overview's dash is looked at as its button is clicked."""
        if DESKTOPS[self.desktop].overview:
            return
        self.button = None
        self.one_place(lambda: [
            p for p in icon_places(self.display, [
                outer_rectangle(self.display, w) for w in (form, *windows)])
            if all(abs(p[0] - b[0]) > 4 or abs(p[1] - b[1]) > 4 for b in baseline)],
            f"before the menu: {baseline}")

    def dash_button(self):
        """Shows the overview and finds the one place where its dash shows the menu's icon, by
        its letter, since the other window's icon there is blue too."""
        toggle_overview(self.display, True)
        height = self.display.height
        self.one_place(lambda: icon_places(self.display, strips=[(height - DASH_ROWS, height)],
                                           letter_pixels=DASH_LETTER_PIXELS), "in the dash")

    def one_place(self, found, where):
        places = []

        def one():
            places[:] = found()
            return len(places) == 1
        wait_until(one, self.patience, "one place where the taskbar shows the menu's icon",
                   lambda: f"it at {places} ({where})")
        self.button = places[0]

    def minimise(self, form):
        """Minimised from the title bar where the window manager offers it, else as its window
        menu or a pager asks it: for the cells about what comes after."""
        allowed = self.display.window_property(form, "_NET_WM_ALLOWED_ACTIONS") or "MINIMIZE"
        if "MINIMIZE" in allowed:
            self.minimise_from_title_bar(form)
        else:
            self.display.run("xdotool", "windowminimize", form)
            self.wait_minimised(form, "the menu minimised by the window manager's request")

    def click_button(self, button=1):
        if DESKTOPS[self.desktop].overview:
            self.dash_button()
        if self.button is None:
            raise Cell_Failed("no taskbar button of the menu was found")
        self.display.click(None, *self.button, button)

    def ends_with_zero(self, process, what):
        try:
            code = process.wait(timeout=self.patience)
        except subprocess.TimeoutExpired:
            raise Cell_Failed(f"{what}: the menu still runs {self.patience} s after the close, "
                              f"its windows {self.menu_windows(process)} listed") from None
        if code != 0:
            raise Cell_Failed(f"{what}: the menu ended with exit code {code}")
        listed = [w for w in re.findall(r"0x[0-9a-f]+", self.display.window_property(
            "root", "_NET_CLIENT_LIST") or "")
            if self.display.window_property(w, "_NET_WM_PID") == str(process.pid)]
        if listed:
            raise Cell_Failed(f"{what}: windows {listed} of the menu are left")

    def shown_at_top(self):
        """The windows shown at the screen's top level, where a panel's menu maps."""
        return set(self.display.run("xdotool", "search", "--onlyvisible", "--maxdepth", "1",
                                    "--name", "", check=False).split())

    def menus_opened(self, before):
        """The windows shown since, of a menu's size: not a toolkit's helper nor a tooltip."""
        opened = []
        for window in self.shown_at_top() - before:
            # A window gone again since, as a tooltip goes, is none.
            with contextlib.suppress(Display_Error):
                width, height = self.display.client_size(window)
                if width >= 60 and height >= 40:
                    opened.append(window)
        return opened

    def close_from_taskbar(self):
        """Right-clicks the menu's taskbar button and chooses Close in the menu that opens, or
        lets the click close where the taskbar is configured so."""
        keys = DESKTOPS[self.desktop].close_keys
        if DESKTOPS[self.desktop].overview:
            # The shell draws its menus in its own scene, with no window of their own.
            self.dash_button()
            before = self.pixels_near(self.button, -1)
            self.display.click(None, *self.button, 3)
            wait_until(lambda: self.menu_drawn(before, self.pixels_near(self.button, -1)),
                       self.patience, "the dash's menu drawn above the menu's button",
                       lambda: self.changes(before, self.pixels_near(self.button, -1)))
        else:
            before = self.shown_at_top()
            self.click_button(3)
            if keys is None:
                return
            wait_until(lambda: self.menus_opened(before), self.patience,
                       "the taskbar's menu opened by a right-click on the menu's button",
                       lambda: f"the windows {sorted(self.shown_at_top() - before)} shown since")
        # A person reads the menu before choosing in it.
        time.sleep(0.3)
        for key in keys:
            self.display.run("xdotool", "key", key)
        if DESKTOPS[self.desktop].overview:
            toggle_overview(self.display, False)

    def pixels_near(self, place, downwards):
        """Pixels of the screen a few apart, below the place or above it, where a menu opened
        there shows."""
        pixel = self.display.pixels("root")
        x, y = place
        return [pixel(x + across, y + downwards * away) for across in range(-40, 100, 5)
                for away in range(40, 100, 5)]

    @staticmethod
    def menu_drawn(before, now):
        return sum(a != b for a, b in zip(before, now)) > len(before) // 4

    @staticmethod
    def changes(before, now):
        return f"{sum(a != b for a, b in zip(before, now))} of {len(before)} pixels there changed"

    # The sessions of the row.

    def run(self, reference):
        record = os.path.join(self.root, "record.txt")
        disk = self.build.disk(self.source, "disk")
        if DESKTOPS[self.desktop].blue_launchers:
            wait_until(lambda: icon_places(self.display), PATIENCE, "the panel's launchers drawn")
            time.sleep(2)
        baseline = self.baseline = icon_places(self.display)

        with self.build.start(self.display, disk, record) as process:
            form = self.form(process)
            self.wait_short(form)

            def one_button():
                entries = self.display.taskbar_entries(process.pid)
                if len(entries) != 1:
                    raise Cell_Failed(f"the taskbar lists {entries} for the menu")
                if entries[0][1] != APPLICATION_TITLE:
                    raise Cell_Failed(f"its entry is labelled {entries[0][1]!r}")

                self.find_button(form, baseline)
                if DESKTOPS[self.desktop].overview:
                    self.dash_button()
                    toggle_overview(self.display, False)
            self.cell("one taskbar button", one_button)

            self.cell("focus at start",
                      lambda: self.wait_focus(form, f"the menu's {form} to have the focus"))

            def no_attention():
                for window in self.menu_windows(process):
                    state = self.display.window_property(window, "_NET_WM_STATE") or ""
                    if "DEMANDS_ATTENTION" in state:
                        raise Cell_Failed(f"the menu's window {window} has {state}")
            self.cell("no call for attention", no_attention)

            self.cell("minimise from the title bar", lambda: self.minimise_from_title_bar(form))

            def restore():
                if not self.minimised(form):
                    self.display.run("xdotool", "windowminimize", form)
                    self.wait_minimised(form, "the menu minimised")
                self.click_button()
                self.wait_shown(form, "the menu back from its taskbar button")
                self.wait_focus(form, "the restored menu to have the focus")
            self.cell("restore from the taskbar", restore)

            def toggle():
                if not has_focus(self.display, form):
                    self.display.activate(form)
                self.click_button()
                if DESKTOPS[self.desktop].overview:
                    wait_until(lambda: not overview_active(self.display), self.patience,
                               "the overview left for the menu")
                    self.wait_focus(form, "the active menu still active after its button")
                    return
                self.wait_minimised(form, "the active menu minimised by its taskbar button")
                self.click_button()
                self.wait_shown(form, "the menu back from its taskbar button")
            self.cell("the button toggles", toggle)

            def switcher():
                self.display.activate(form)
                self.wait_focus(form, "the menu active")
                alt_tab(self.display)
                wait_until(lambda: active_window(self.display) == int(reference, 0),
                           self.patience, f"Alt+Tab from the menu to go to the other window "
                           f"{reference}", self.focus)
                alt_tab(self.display)
                self.wait_focus(form, "Alt+Tab back to go to the menu")
            self.cell("Alt+Tab lists it once", switcher)

            def close_shown():
                if self.minimised(form):
                    self.click_button()
                    self.wait_shown(form, "the menu shown")
                self.close_from_taskbar()
                self.ends_with_zero(process, "closed shown")
            self.cell("close from the taskbar, shown", close_shown)

        with self.build.start(self.display, disk, record) as process:
            form = self.form(process)
            self.wait_short(form)

            def close_minimised():
                self.find_button(form, self.baseline)
                self.minimise(form)
                time.sleep(0.5)
                self.close_from_taskbar()
                self.ends_with_zero(process, "closed minimised")
            self.cell("close from the taskbar, minimised", close_minimised)

        with self.build.start(self.display, disk, record) as process:
            form = self.form(process)
            self.wait_short(form)

            def close_after_launch():
                self.find_button(form, self.baseline)
                self.open_programs(form)
                self.display.click(form, *centre(design.OVU))
                self.display.click(form, *centre(RUN_PROGRAM))
                wait_until(lambda: any(line.startswith("Ovu") for line in recorded_lines(record)),
                           self.patience, "OVU started", lambda: recorded_lines(record))
                self.wait_minimised(form, "the menu minimised by the launch")
                time.sleep(0.5)
                self.close_from_taskbar()
                self.ends_with_zero(process, "closed after a launch")
            self.cell("close from the taskbar, after a launch", close_after_launch)

        no_text = self.build.disk(self.source, "disk-without-qvn1",
                                  lambda disk: os.remove(os.path.join(disk, "menu", "qvn1.dll")))
        with self.build.start(self.display, no_text, record) as process:
            def focus_after_box():
                box = wait_until(lambda: self.box(process), self.patience, "the start-up box",
                                 lambda: self.menu_windows(process))
                self.wait_focus(box, "the start-up box's focus")
                self.display.run("xdotool", "key", "Return")
                form = self.form(process)
                self.wait_focus(form, f"the menu's {form} to have the focus after the box")
            self.cell("focus after the start-up box", focus_after_box)

        no_ovu = self.build.disk(self.source, "disk-without-ovu",
                                 lambda disk: shutil.rmtree(os.path.join(disk, "ovu")))
        with self.build.start(self.display, no_ovu, record) as process:
            form = self.form(process)
            self.wait_short(form)
            self.cell("the box goes and comes", lambda: self.box_goes_and_comes(process, form))

    def open_programs(self, form):
        self.display.click(form, *centre(design.PROGRAMS))
        wait_until(lambda: self.display.client_size(form)[1] >= self.short_height +
                   design.PROGRAMS_GROWTH, self.patience, "Programs open",
                   lambda: f"the window's size {self.display.client_size(form)}")
        # The opening's last tick shows the program buttons.
        time.sleep(0.5)

    def wait_short(self, form):
        """The window at its short height, whichever frame the build's window gets."""
        def settled():
            width, height = self.display.client_size(form)
            time.sleep(0.3)
            return width == design.CLIENT_WIDTH and height > 0 and \
                self.display.client_size(form) == (width, height)
        wait_until(settled, PATIENCE, "the short window",
                   lambda: f"the window's size {self.display.client_size(form)}")
        self.short_height = self.display.client_size(form)[1]

    def menu_windows(self, process):
        listed = self.display.window_property("root", "_NET_CLIENT_LIST") or ""
        return [w for w in re.findall(r"0x[0-9a-f]+", listed)
                if self.display.window_property(w, "_NET_WM_PID") == str(process.pid)]

    def box(self, process):
        """The menu's error box on the screen, if there is one."""
        for window in self.menu_windows(process):
            name = self.display.window_property(window, "_NET_WM_NAME") or \
                self.display.window_property(window, "WM_NAME") or ""
            if name.strip('"') == APPLICATION_TITLE and self.display.is_viewable(window) and \
                    self.display.client_size(window) > (1, 1):
                return window
        return None

    def box_goes_and_comes(self, process, form):
        self.find_button(form, self.baseline)
        self.open_programs(form)
        self.display.click(form, *centre(design.OVU))
        self.display.click(form, *centre(RUN_PROGRAM))
        box = wait_until(lambda: self.box(process), self.patience, "the error box",
                         lambda: self.menu_windows(process))
        owner = self.display.window_property(box, "WM_TRANSIENT_FOR") or ""
        if self.build.name == "linux" and str(int(form, 0)) not in str(
                [int(w, 0) for w in re.findall(r"0x[0-9a-f]+", owner)]):
            raise Cell_Failed(f"the box is transient for {owner or 'nothing'}, not the menu")
        entries = self.entries(process)
        if len(entries) != 1 or int(entries[0], 0) == int(box, 0):
            raise Cell_Failed(f"with the box up the taskbar lists {entries} for the menu")
        # The box has no button of its own, whatever the taskbar's rules.
        self.find_button(form, self.baseline, [box])
        # With the box the active window, a taskbar's click asks for the menu's activation on most
        # desktops, as for any application with a dialog up: the title bar minimises it.
        stays = DESKTOPS[self.desktop].box_stays
        self.minimise(form)
        wait_until(lambda: self.shown(box) == stays, self.patience,
                   "the box " + ("kept on the screen" if stays else "minimised with the menu"),
                   lambda: self.state(box))
        if stays:
            # Answered where it stays, the box leaves the menu on the taskbar, to come back from
            # there.
            self.wait_focus(box, "the box to have the focus")
            self.display.run("xdotool", "key", "Return")
            wait_until(lambda: self.box(process) is None, self.patience, "the box answered",
                       lambda: self.state(box))
            self.click_button()
            self.wait_shown(form, "the menu back from its taskbar button")
            return
        self.click_button()
        wait_until(lambda: self.shown(form) and self.shown(box),
                   self.patience, "the menu and its box back from the taskbar button",
                   lambda: f"{self.state(form)}; {self.state(box)}")
        stacking = [int(w, 0) for w in re.findall(r"0x[0-9a-f]+", self.display.window_property(
            "root", "_NET_CLIENT_LIST_STACKING") or "")]
        if int(box, 0) in stacking and int(form, 0) in stacking and \
                stacking.index(int(box, 0)) < stacking.index(int(form, 0)):
            raise Cell_Failed("the box came back under the menu")
        self.wait_focus(box, "the box to have the focus")
        self.display.run("xdotool", "key", "Return")
        wait_until(lambda: self.box(process) is None, self.patience, "the box answered",
                   lambda: self.state(box))

def main():
    parser = argparse.ArgumentParser(description="One row of the desktop table.")
    parser.add_argument("--desktop", required=True, choices=sorted(DESKTOPS))
    parser.add_argument("--build", required=True, choices=("linux", "win32"))
    parser.add_argument("--menu", required=True, help="the built menu executable")
    parser.add_argument("--disk", required=True, help="the built demo disk folder")
    parser.add_argument("--prefix", help="the build's wine prefix, for the Windows build")
    parser.add_argument("--artifacts", required=True, help="where a failure's screens go")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix=f"quorvane-desktop-{args.desktop}-") as root, \
            contextlib.ExitStack() as stack:
        display = Virtual_Display(stack, root, openbox=False)
        build = Build(args, root)
        stack.callback(build.end)
        try:
            start_desktop(stack, display, args.desktop, root)
            stack.enter_context(started(
                ["xmessage", "-title", "Reference", "the other window"], env=display.env,
                stderr=subprocess.DEVNULL))
            # xmessage says no process of its own; it is found by its name.
            window = wait_until(lambda: display.run("xdotool", "search", "--name", "^Reference$",
                                                    check=False).split(), PATIENCE,
                                "the other window")[0]
            wait_until(lambda: managed(display, window), PATIENCE,
                       "the window manager to manage the other window")
            # The panel has drawn once it shows the other window's button; give it a moment.
            time.sleep(2)
            row = Row(args.desktop, build, display, os.path.realpath(args.disk), root,
                      os.path.realpath(args.artifacts))
            row.run(window)
        except FAILURES as error:
            print(f"{args.desktop} ({args.build}): the desktop could not be set up: {error}")
            return 1
        return reported_row(args, row.results)


def reported_row(args, results):
    """Prints the row, cell by cell; fails for a cell that fails, unless it is a known gap."""
    gaps = KNOWN_GAPS[args.build]
    failed = []
    print(f"{args.desktop}, {args.build} build ({DESKTOPS[args.desktop].label} on the taskbar):")
    for name in CELLS:
        result = results.get(name, "FAILS: not reached")
        if (args.desktop, name) in gaps:
            result = ("known gap, held this time" if result == "holds"
                      else f"known gap ({result[7:]})")
        elif result != "holds":
            failed.append(name)
        print(f"  {name}: {result}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
