# Debian systems as fresh as debootstrap makes them from Debian's own packages, to start the
# disk's menu on as a person's machine would: made once and kept in the build tree, since each
# takes a minute or more; and the command that runs a program inside one, read-only, with the
# test's folder and the host's X displays in reach.
import fcntl
import glob
import os
import shutil
import subprocess

# Each system by name: the Debian release and what is installed on its smallest base, without
# the packages these only recommend.
SYSTEMS = {
    # A desktop's X server and window manager, and no Qt 6 program.
    "debian-12-desktop": ("bookworm", ["xserver-xorg-core", "xvfb", "openbox"]),
    # Debian 12 without X: the libraries the menu takes from a desktop are missing.
    "debian-12-base": ("bookworm", []),
    # Debian 11: its C library and C++ runtime are older than the menu's.
    "debian-11-base": ("bullseye", []),
}


def systems_missing():
    """Why no system can be made or entered here, or None when they can."""
    if os.geteuid() != 0:
        return "making a Debian system with debootstrap and changing into it needs root"
    for tool in ("debootstrap", "chroot", "unshare"):
        if not shutil.which(tool):
            return f"{tool} is not installed"
    # A machine whose root is no mount point of its own (a plain chroot) cannot give a mount
    # namespace private propagation.
    probe = subprocess.run(["unshare", "--mount", "--propagation", "private", "--", "true"],
                           stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if probe.returncode != 0:
        return f"no mount namespace of its own can be made here: {probe.stderr.strip()}"
    return None


def debian_system(folder, name):
    """The root folder of the named system under the folder, made first if it is not there yet.
    Tests running at once wait for each other's making rather than make it twice."""
    release, packages = SYSTEMS[name]
    os.makedirs(folder, exist_ok=True)
    root = os.path.join(folder, name)
    with open(root + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.isdir(root):
            return root
        partial = root + ".partial"
        shutil.rmtree(partial, ignore_errors=True)
        command = ["debootstrap", "--variant=minbase"]
        if packages:
            command.append("--include=" + ",".join(packages))
        log_path = root + ".log"
        with open(log_path, "w") as log:
            result = subprocess.run([*command, release, partial], stdin=subprocess.DEVNULL,
                                    stdout=log, stderr=subprocess.STDOUT)
        if result.returncode != 0:
            with open(log_path) as log:
                tail = "".join(log.readlines()[-5:]).strip()
            raise RuntimeError(f"debootstrap could not make {name} ({release}): {tail}")
        # Only a finished system gets its name, so that a making cut short is made again.
        os.rename(partial, root)
        return root


# Run in a mount namespace of its own, so that nothing of it is seen outside. The system is
# mounted over itself read-only, with a fresh /tmp, and stays as debootstrap made it.
ENTER = """set -e
root=$1; folder=$2; shift 2
# The command's own search path is for the command; the tools here are the host's.
path=$PATH
PATH=/usr/sbin:/usr/bin:/sbin:/bin
chroot=$(command -v chroot)
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/tmp"
mkdir -p "$root/tmp/.X11-unix" "$root$folder"
if [ -d /tmp/.X11-unix ]; then mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"; fi
mount --rbind "$folder" "$root$folder"
mount -o remount,bind,ro "$root"
PATH=$path exec "$chroot" "$root" /bin/sh -c 'cd -- "$1" && shift && exec "$@"' sh "$@"
"""


def in_system(root, folder, command, cwd="/"):
    """The command run in the system, in the folder cwd there; the folder (an absolute path on
    the host, with whatever is mounted under it) is at the same path inside. The command's
    process is the one started: each step execs the next."""
    return ["unshare", "--mount", "--propagation", "private", "--", "sh", "-c", ENTER, "sh",
            root, folder, cwd, *command]


def has_file(root, pattern):
    """Whether a file of the system's libraries matches the glob pattern."""
    return bool(glob.glob(os.path.join(root, "usr", "lib", "*", pattern)))

