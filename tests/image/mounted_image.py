# The disk image mounted read-only through FUSE, as a desktop mounts an inserted disk, with
# Debian's fuseiso; what a test does where this machine has no FUSE, the run of a test of the
# image in a work folder of its own, and the disk's start file run with all it starts.
import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import menu_checks  # noqa: F401  (first: it puts the end-to-end tests' folders on the path)
from scenario_report import reported, scenario_arguments

# CTest reports a test that exits with this code as skipped, not as passed.
SKIPPED = 77


def fuse_missing():
    """Why no image can be mounted here, or None when it can."""
    if not os.path.exists("/dev/fuse"):
        return "there is no FUSE device /dev/fuse"
    if not os.access("/dev/fuse", os.R_OK | os.W_OK):
        return "the FUSE device /dev/fuse cannot be opened by this user"
    for tool in ("fuseiso", "fusermount"):
        if not shutil.which(tool):
            return f"{tool} is not installed"
    return None


def skip_without_fuse():
    reason = fuse_missing()
    if reason:
        print(f"SKIPPED: the image cannot be mounted: {reason}", file=sys.stderr)
        sys.exit(SKIPPED)


def image_arguments(description):
    """The command line of a test of the image; each adds its own."""
    parser = scenario_arguments(description)
    parser.add_argument("--image", required=True)
    return parser


def run_in_work_folder(args, prefix, shot_name, passed, checks):
    """Runs checks(stack, work, shot) in a work folder of its own, named from the prefix, where
    the image can be mounted, and says how it went; returns the exit code."""
    skip_without_fuse()
    with tempfile.TemporaryDirectory(prefix=prefix) as work, contextlib.ExitStack() as stack:
        shot = os.path.join(os.path.realpath(args.artifacts), shot_name)
        return reported(lambda: checks(stack, work, shot), shot, passed, failures=(RuntimeError,))


@contextlib.contextmanager
def mounted(image, folder, options="ro", timeout=30):
    """Mounts the image read-only on the folder for the block's duration, with the mount options
    given ("ro,noexec" as a desktop may mount a disk); yields the folder."""
    os.makedirs(folder, exist_ok=True)
    # In the foreground, so that the mount's life is this process's and nothing outlives the test.
    server = subprocess.Popen(["fuseiso", "-n", image, folder, "-f", "-o", options],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE)
    try:
        deadline = time.monotonic() + timeout
        while not os.path.ismount(folder):
            if server.poll() is not None:
                raise RuntimeError(f"fuseiso could not mount {image}: "
                                   f"{server.stderr.read().decode(errors='replace').strip()}")
            if time.monotonic() > deadline:
                raise RuntimeError(f"fuseiso did not mount {image} within {timeout} s")
            time.sleep(0.05)
        yield os.path.realpath(folder)
    finally:
        if os.path.ismount(folder):
            subprocess.run(["fusermount", "-u", "-z", folder], check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()


@contextlib.contextmanager
def start_file_run(command, **options):
    """The start file run for the block's duration in a process group of its own, which the menu
    it waits for belongs to as well; the whole group is ended however the block is left."""
    process = subprocess.Popen(command, start_new_session=True, **options)
    try:
        yield process
    finally:
        for ending in (signal.SIGTERM, signal.SIGKILL):
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, ending)
            try:
                process.wait(timeout=5)
                break
            except subprocess.TimeoutExpired:
                continue
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGKILL)


def menu_process(start_file):
    """The id of the menu that the start file's process started, in its process group."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        with contextlib.suppress(OSError):
            with open(f"/proc/{entry}/comm") as comm:
                if comm.read().strip() == "quorvane" and os.getpgid(int(entry)) == start_file.pid:
                    return int(entry)
    raise RuntimeError(f"the start file (process {start_file.pid}) runs no menu")
