#!/usr/bin/python3
"""Runs a Windows program of the build under wine, in the build's own wine prefix.

Usage: under_wine.py --prefix DIR [--display] [--] PROGRAM [ARGUMENTS...]
       under_wine.py --prefix DIR --make-prefix
       under_wine.py --prefix DIR --start-session KEEPER

The prefix is made on first use, under a lock, so that programs started side by side wait for one
set-up instead of each starting its own.

All wine programs of a prefix share one desktop process, which serves the X display of the
program that started it and fails with that display. A session is therefore one virtual display
for every program of a test run, with wine's desktop held on it (see desktop_keeper.cpp); it is
started when CTest reads the tests, before the first wine program, and ends when that CTest
process does, however it ends. Programs get the session's display; with --display and no
session, one of their own. Without either they get none, so that nothing can open on the user's
screen.
"""
import argparse
import contextlib
import fcntl
import json
import os
import signal
import subprocess
import sys
import time

# Nothing compiled may land in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from virtual_display import Display_Error, start_x_server  # noqa: E402


def wine_environment(prefix):
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
               # The prefix needs neither the .NET nor the HTML engine, and must not ask for them.
               WINEDLLOVERRIDES="mscoree,mshtml=")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def wait_for_server_gone(env, timeout=60):
    """Waits, up to the time-out, for the prefix's wine server to end: a server left by a set-up
    runs a desktop with no display and lingers a few seconds, and one winding down from a last
    run turns new programs away."""
    with contextlib.suppress(subprocess.TimeoutExpired):
        subprocess.run(["wineserver", "-w"], env=env, timeout=timeout)


def ensure_prefix(prefix, env):
    os.makedirs(os.path.dirname(prefix) or ".", exist_ok=True)
    with open(prefix + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(os.path.join(prefix, "system.reg")):
            subprocess.run(["wineboot", "-i"], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for_server_gone(env)


def start_virtual_display():
    """Starts Xvfb on the first free display number; returns the process and the display."""
    try:
        return start_x_server()
    except Display_Error as error:
        sys.exit(f"under_wine.py: {error}")


def session_file(prefix):
    return prefix + ".session"


def read_session(prefix, key):
    with contextlib.suppress(FileNotFoundError, ValueError, KeyError):
        with open(session_file(prefix)) as file:
            return json.load(file)[key]
    return None


def session_display(prefix):
    return read_session(prefix, "display")


def session_holder(prefix):
    return read_session(prefix, "holder")


def stop_session(prefix):
    holder = session_holder(prefix)
    if holder:
        with contextlib.suppress(ProcessLookupError):
            os.kill(holder, signal.SIGTERM)


def start_session(prefix, keeper):
    """Starts a holder for the session and returns once the session is up."""
    stop_session(prefix)  # one left by a run that ended before its holder noticed
    wait_for_server_gone(wine_environment(prefix), timeout=30)
    holder = subprocess.Popen(
        [sys.executable, os.path.abspath(__file__), "--prefix", prefix, "--hold-session", keeper,
         "--for", str(os.getppid())],
        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
        start_new_session=True)
    if holder.stdout.readline().strip() != b"ready":
        sys.exit("under_wine.py: the wine session did not start")
    return 0


def hold_session(prefix, env, keeper, owner):
    """Keeps the display and the desktop keeper for as long as the owner process lives."""
    server, display = start_virtual_display()
    desktop = subprocess.Popen(["wine", keeper], env=dict(env, DISPLAY=display),
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    stopped = []
    signal.signal(signal.SIGTERM, lambda *_: stopped.append(True))
    try:
        if desktop.stdout.readline().strip() != b"ready":
            return 1
        with open(session_file(prefix), "w") as file:
            json.dump({"display": display, "holder": os.getpid()}, file)
        print("ready", flush=True)
        while not stopped and os.path.exists(f"/proc/{owner}"):
            time.sleep(0.5)
        if session_holder(prefix) == os.getpid():  # not yet replaced by a newer session
            os.remove(session_file(prefix))
    finally:
        for process in (desktop, server):
            process.terminate()
            process.wait()
    return 0


def run_with_display(command, prefix, env):
    display = session_display(prefix)
    if display:
        return subprocess.run(command, env=dict(env, DISPLAY=display)).returncode
    server, display = start_virtual_display()
    try:
        return subprocess.run(command, env=dict(env, DISPLAY=display)).returncode
    finally:
        server.terminate()
        server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--display", action="store_true")
    parser.add_argument("--make-prefix", action="store_true")
    parser.add_argument("--start-session", metavar="KEEPER")
    parser.add_argument("--hold-session", metavar="KEEPER")
    parser.add_argument("--for", dest="owner", type=int)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    prefix = os.path.abspath(options.prefix)  # wine takes no relative prefix
    env = wine_environment(prefix)
    ensure_prefix(prefix, env)
    if options.start_session:
        return start_session(prefix, options.start_session)
    if options.hold_session:
        return hold_session(prefix, env, options.hold_session, options.owner)
    if options.make_prefix:
        return 0
    if not command:
        parser.error("no program to run")
    wine_command = ["wine", *command]
    if options.display:
        return run_with_display(wine_command, prefix, env)
    # Every wine program of a session sees its display, as the desktop process it may start
    # would otherwise serve no display at all.
    display = session_display(prefix)
    return subprocess.run(wine_command, env=dict(env, DISPLAY=display) if display else env).returncode


if __name__ == "__main__":
    sys.exit(main())
