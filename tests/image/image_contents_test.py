# The disk image as written: its volume, the start files of both systems, the Joliet names that
# Windows reads and the Rock Ridge names and execute bits that Linux reads, and the same bytes
# again when the same disk is written at another time.
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# Every folder and file a user's system must find, by the name it must find it under, beside the
# description files and the programs.
NAMES = [
    "/autorun.inf", "/autorun.sh",
    "/menu/quorvane.exe", "/menu/quorvane",
    "/menu/plugins/platforms/libqxcb.so",
    "/menu/lib/libQt6Core.so.6", "/menu/lib/libQt6Gui.so.6", "/menu/lib/libQt6Widgets.so.6",
    "/menu/lib/libQt6XcbQpa.so.6",
    "/menu/fonts/LiberationSerif-Regular.ttf", "/menu/fonts/LICENSE.txt",
]
EXECUTABLE = {"/autorun.sh", "/menu/quorvane"}
# The OpenGL dispatch libraries: they share a private interface, so the image must carry every
# one of them that its libraries need, or a desktop's own, where it has one, would be mixed with
# the image's.
OPENGL_DISPATCH = {"libGL.so.1", "libGLX.so.0", "libGLdispatch.so.0", "libEGL.so.1",
                   "libOpenGL.so.0", "libGLESv1_CM.so.1", "libGLESv2.so.2"}
AUTORUN_INF = (b"[autorun]\r\nopen=menu\\quorvane.exe\r\nicon=menu\\quorvane.exe,0\r\n"
               b"label=Quorvane vol. 3\r\n")


def isoinfo(image, *options):
    return subprocess.run(["isoinfo", "-i", image, *options], check=True, capture_output=True,
                          text=True).stdout


def rock_ridge_modes(image):
    """Each path of the Rock Ridge tree with its mode string, as ls -l shows it."""
    modes, folder = {}, None
    for line in isoinfo(image, "-R", "-l").splitlines():
        if line.startswith("Directory listing of "):
            folder = line[len("Directory listing of "):].rstrip("/")
            continue
        match = re.match(r"([-dlrwx]{10}) .*\]  (.+?) ?$", line)
        if match and match.group(2) not in (".", ".."):
            modes[f"{folder}/{match.group(2)}"] = match.group(1)
    return modes


def extract(image, path, into):
    subprocess.run(["xorriso", "-indev", image, "-osirrox", "on", "-extract", path, into],
                   check=True, capture_output=True)
    with open(into, "rb") as file:
        return file.read()


def check(failures, condition, message):
    if not condition:
        failures.append(message)


def check_names(failures, image, descriptions, programs):
    volume = isoinfo(image, "-d")
    check(failures, re.search(r"^Volume id: QUORVANE3$", volume, re.M), "volume label")
    check(failures, "Joliet" in volume, "no Joliet names")
    check(failures, "Rock Ridge" in volume, "no Rock Ridge names")
    joliet = set(isoinfo(image, "-J", "-f").splitlines())
    modes = rock_ridge_modes(image)
    for name in [*NAMES, *(f"/menu/{file}" for file in descriptions),
                 *(f"/{program}/{program}.exe" for program in programs)]:
        check(failures, name in joliet, f"Windows does not find {name}")
        check(failures, name in modes, f"Linux does not find {name}")
        if name in EXECUTABLE and name in modes:
            check(failures, modes[name][3::3] == "xxx", f"{name} is {modes[name]} on Linux")


def needed_libraries(path):
    dynamic = subprocess.run(["readelf", "-d", path], check=True, capture_output=True,
                             text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", dynamic)


def check_opengl_dispatch(failures, stage):
    menu = os.path.join(stage, "menu")
    carried = set(os.listdir(os.path.join(menu, "lib")))
    files = [os.path.join(menu, "quorvane"), os.path.join(menu, "plugins/platforms/libqxcb.so"),
             *(os.path.join(menu, "lib", name) for name in sorted(carried))]
    for path in files:
        for library in sorted(set(needed_libraries(path)) & OPENGL_DISPATCH - carried):
            failures.append(f"{os.path.relpath(path, stage)} needs {library}, an OpenGL "
                            "dispatch library that the image does not carry")


def start_file_runs(disk, work):
    """How the start file may be run, each with the folder it is run from and its environment:
    from the disk's root or beside it, by path or through sh, with CDPATH leading to another
    disk's menu, and with a search path that holds no program at all."""
    parent = os.path.dirname(disk)
    # Another disk whose menu a cd through CDPATH would find first.
    decoy = os.path.join(work, "decoy")
    os.makedirs(os.path.join(decoy, os.path.basename(disk), "menu"))
    plain = {"PATH": os.environ["PATH"]}
    return [
        ("/", [os.path.join(disk, "autorun.sh")], plain),
        (disk, ["sh", "autorun.sh"], plain),
        (parent, ["sh", os.path.join(os.path.basename(disk), "autorun.sh")],
         dict(plain, CDPATH=decoy)),
        (parent, ["/bin/sh", os.path.join(os.path.basename(disk), "autorun.sh")],
         {"PATH": os.path.join(work, "no-programs")}),
    ]


def check_start_files(failures, image, work):
    inf = extract(image, "/autorun.inf", os.path.join(work, "autorun.inf"))
    check(failures, inf == AUTORUN_INF, f"autorun.inf reads {inf!r}")
    start = extract(image, "/autorun.sh", os.path.join(work, "autorun.sh"))
    check(failures, start.startswith(b"#!/bin/sh\n"), "autorun.sh is no shell script")
    # Run as a desktop or a person runs it, with a stand-in for the menu that says where it was
    # started: a program of the system's that the start file's look at the menu passes.
    disk = os.path.join(work, "disk")
    os.makedirs(os.path.join(disk, "menu"))
    with open(os.path.join(disk, "autorun.sh"), "wb") as file:
        file.write(start)
    shutil.copyfile(shutil.which("pwd"), os.path.join(disk, "menu", "quorvane"))
    for name in ("autorun.sh", "menu/quorvane"):
        os.chmod(os.path.join(disk, name), 0o555)
    menu_folder = os.path.join(os.path.realpath(disk), "menu")
    for folder, command, env in start_file_runs(disk, work):
        ran = subprocess.run(command, cwd=folder, env=env, capture_output=True, text=True)
        check(failures, ran.returncode == 0 and ran.stdout.strip() == menu_folder,
              f"{' '.join(command)} from {folder} with {env} started {ran.stdout.strip()!r}, "
              f"not the menu in {menu_folder}: {ran.returncode}, {ran.stderr.strip()}")


def check_reproducible(failures, image, stage, writer, work):
    """The stage copied and dated now, and written again: the same bytes as the built image."""
    copy = os.path.join(work, "stage")
    shutil.copytree(stage, copy, symlinks=True)
    now = time.time()
    for folder, _, files in os.walk(copy):
        for name in [folder, *(os.path.join(folder, file) for file in files)]:
            os.utime(name, (now, now), follow_symlinks=False)
    again = os.path.join(work, "again.iso")
    subprocess.run(["cmake", f"-DSTAGE={copy}", f"-DIMAGE={again}",
                    f"-DXORRISO={shutil.which('xorriso')}", "-P", writer],
                   check=True, capture_output=True, env=dict(os.environ, TZ="Pacific/Kiritimati"))
    with open(image, "rb") as first, open(again, "rb") as second:
        check(failures, first.read() == second.read(), "the image written again differs")


def main():
    parser = argparse.ArgumentParser(description="Checks the written disk image.")
    parser.add_argument("--image", required=True)
    parser.add_argument("--stage", required=True, help="the folder the image was written from")
    parser.add_argument("--writer", required=True, help="the script that writes the image")
    parser.add_argument("--descriptions", nargs="+", required=True,
                        help="the description files that the menu's folder holds")
    parser.add_argument("--programs", nargs="+", required=True,
                        help="the programs' folders beside the menu's, each with <folder>.exe")
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="quorvane-image-") as work:
        check_names(failures, args.image, args.descriptions, args.programs)
        check_opengl_dispatch(failures, args.stage)
        check_start_files(failures, args.image, work)
        check_reproducible(failures, args.image, args.stage, args.writer, work)
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if not failures:
        print("disk image contents passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
