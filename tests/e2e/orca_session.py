# Orca, Debian's screen reader, in a session of the test's own: its own home and runtime folder,
# speech through speech-dispatcher and espeak-ng to an ALSA device that swallows the sound, and
# what it says read from its debug output. Orca's own command would refuse to start beside any
# other Orca of the user on the machine, and its --replace would end every one of them: it is
# started as that command runs it, without the look for other Orcas and under another process
# name, so that it neither meets nor touches any Orca of another session.
import contextlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

from gi.repository import Gio, GLib

from virtual_display import PATIENCE, Display_Error, started, wait_until

# Orca's command with its start-up as it is, save the two steps above, and with its debug output
# (what its --debug gives) written a line at a time, as it comes: the first argument names its
# file.
LAUNCHER = """
import importlib.machinery, sys, types
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", encoding="utf-8", buffering=1)
loader = importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca")
command = types.ModuleType(loader.name)
loader.exec_module(command)
command.otherOrcas = lambda: []
command.setProcessName = lambda name: None
sys.argv = ["orca", *sys.argv[2:]]
sys.exit(command.main())
"""

# Without a sound device speech-dispatcher cannot open its output, and Orca says nothing after its
# first sentence.
NULL_SOUND = "pcm.!default { type null }\n"
SPEECH_DISPATCHER = 'AudioOutputMethod "alsa"\nDefaultModule espeak-ng\nTimeout 5\n'
# Orca's defaults, but for the echo of each key, which would come between a command and what it
# says, and for braille, whose display Orca would look for at every line it reviews.
PROFILE = ["Default", "default"]
ORCA_SETTINGS = {
    "general": {"enableKeyEcho": False, "enableBraille": False, "activeProfile": PROFILE,
                "startingProfile": PROFILE},
    "profiles": {"default": {"profile": PROFILE, "pronunciations": {}, "keybindings": {}}},
    "pronunciations": {}, "keybindings": {},
}
# An utterance in the debug output: the text, then the voice it was said in.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*\[?\{", re.S)
CONTINUED_LINE = re.compile(r"\n {18}")


def session_environment(root, display):
    """The home, the folders and the display of the session, for Orca, the menu and every service
    the session bus starts from now on (the accessibility bus, speech-dispatcher)."""
    home = os.path.join(root, "home")
    variables = {
        "DISPLAY": display.name, "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_RUNTIME_DIR": os.path.join(root, "runtime"),
        # Settings in memory, and files without the desktop's file system services, which
        # would mount themselves in the runtime folder.
        "GSETTINGS_BACKEND": "memory", "GIO_USE_VFS": "local", "GVFS_DISABLE_FUSE": "1",
    }
    os.makedirs(os.path.join(variables["XDG_CONFIG_HOME"], "speech-dispatcher"))
    os.mkdir(variables["XDG_RUNTIME_DIR"], 0o700)
    with open(os.path.join(home, ".asoundrc"), "w", encoding="utf-8") as file:
        file.write(NULL_SOUND)
    with open(os.path.join(variables["XDG_CONFIG_HOME"], "speech-dispatcher", "speechd.conf"),
              "w", encoding="utf-8") as file:
        file.write(SPEECH_DISPATCHER)
    Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (variables,)), None,
        Gio.DBusCallFlags.NONE, 10000, None)
    return dict(display.env, **variables)


class Orca:
    """Orca running in the session; what it has said, and the keys a person presses to it."""

    def __init__(self, stack, root, environment, display, failure_copy):
        """Starts Orca in the session; its debug output is copied to failure_copy when it does not
        start, or when a block under kept_on_failure() fails."""
        self._display = display
        self._failure_copy = failure_copy
        self._log = os.path.join(root, "orca-debug.txt")
        preferences = os.path.join(root, "orca-preferences")
        os.mkdir(preferences)
        with open(os.path.join(preferences, "user-settings.conf"), "w", encoding="utf-8") as file:
            json.dump(ORCA_SETTINGS, file)
        self._heard = 0
        stack.callback(self._end_speech_server, environment["XDG_RUNTIME_DIR"])
        self._process = stack.enter_context(started(
            [sys.executable, "-c", LAUNCHER, self._log, "--user-prefs", preferences],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        with self.kept_on_failure():
            try:
                self.wait_to_hear("Screen reader on.", "that it started", timeout=60)
            except Display_Error:
                # Orca writes where it waits into its debug output.
                self._process.send_signal(signal.SIGABRT)
                time.sleep(1)
                raise

    @staticmethod
    def _end_speech_server(runtime):
        """speech-dispatcher leaves the session's process group; it is ended by its own record."""
        path = os.path.join(runtime, "speech-dispatcher", "pid", "speech-dispatcher.pid")
        try:
            with open(path, encoding="utf-8") as file:
                os.kill(int(file.read().strip()), 15)
        except (OSError, ValueError):
            pass

    def said(self):
        """Everything Orca has said so far, an utterance an item."""
        try:
            with open(self._log, encoding="utf-8", errors="replace") as file:
                found = UTTERANCE.findall(file.read())
        except FileNotFoundError:
            return []
        # The debug output indents the lines of an utterance after its first.
        return [CONTINUED_LINE.sub("\n", utterance).rstrip("\n") for utterance in found]

    def wait_to_hear(self, expected, what, timeout=PATIENCE):
        """Waits for Orca to say something new that holds the words (or for which the function
        given holds); returns that utterance, and what follows is new after it."""
        matches = expected if callable(expected) else lambda utterance: expected in utterance
        heard = []

        def new_match():
            heard[:] = self.said()[self._heard:]
            for index, utterance in enumerate(heard):
                if matches(utterance):
                    self._heard += index + 1
                    return utterance
            if self._process.poll() is not None:
                raise Display_Error(f"Orca ended with code {self._process.returncode}")
            return None
        try:
            return wait_until(new_match, timeout, f"Orca to say {what}")
        except Display_Error as error:
            raise Display_Error(f"{error}; it said {heard}") from None

    def press(self, key, hold=0.1):
        """A key pressed and held a moment, as a person presses it; KEY+KEY for a chord."""
        keys = key.split("+")
        for down in keys:
            self._display.run("xdotool", "keydown", down)
            time.sleep(hold)
        for up in reversed(keys):
            self._display.run("xdotool", "keyup", up)
            time.sleep(hold / 2)

    def hears_after(self, key, expected, what, timeout=PATIENCE):
        """Presses the key and waits to hear the words, as wait_to_hear does."""
        self.press(key)
        return self.wait_to_hear(expected, what, timeout)

    @contextlib.contextmanager
    def kept_on_failure(self):
        """Copies Orca's debug output beside the failure's screenshot when the block fails."""
        try:
            yield
        except BaseException:
            with contextlib.suppress(OSError):
                shutil.copyfile(self._log, self._failure_copy)
            raise

    def settle(self, quiet=1.0, timeout=30):
        """Waits until Orca has said nothing new for a moment; returns what it said meanwhile,
        which is then heard."""
        count, since = len(self.said()), time.monotonic()
        deadline = since + timeout
        while time.monotonic() - since < quiet and time.monotonic() < deadline:
            time.sleep(0.1)
            if len(self.said()) != count:
                count, since = len(self.said()), time.monotonic()
        said = self.said()
        new, self._heard = said[self._heard:], len(said)
        return new
