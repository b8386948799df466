# What the end-to-end runs of both builds and of the disk image share: the demo programs' record,
# the screen taken at a failure and the report of a run.
import argparse
import contextlib
import signal
import subprocess
import sys

from virtual_display import Display_Error


def scenario_arguments(description):
    """The command line of a scenario, with where a failure's screenshot goes; each adds its own.
    A stop from CTest's timeout ends the run as a failure, so the display and the menu still end."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--artifacts", required=True, help="where a failure's screenshot goes")
    return parser


def recorded_lines(path):
    """The lines the demo programs have written to their record so far."""
    with contextlib.suppress(FileNotFoundError):
        # A path in the record may hold any bytes, as a folder's name may.
        with open(path, encoding="utf-8", errors="surrogateescape") as record:
            return record.read().splitlines()
    return []


# What a failing end-to-end run may raise, besides what a caller adds.
FAILURES = (Display_Error, subprocess.SubprocessError, OSError)


@contextlib.contextmanager
def screenshot_on_failure(display, path, failures=()):
    """Takes the screen to the file when the block fails: inside the block that runs the program,
    so the picture shows what it showed before it was stopped."""
    try:
        yield
    except (*FAILURES, *failures):
        with contextlib.suppress(Display_Error, subprocess.SubprocessError):
            display.screenshot(path)
        raise


def reported(scenario, shot, passed, failures=()):
    """Runs the scenario and says how it went, with where the screen at a failure was taken;
    returns the exit code."""
    try:
        scenario()
    except (*FAILURES, *failures) as error:
        print(f"FAILED: {error}\nscreen at the failure: {shot}", file=sys.stderr)
        return 1
    print(passed)
    return 0
