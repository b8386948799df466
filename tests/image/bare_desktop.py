# Runs a program as on a desktop that has nothing of what the disk carries: in a mount namespace
# of its own, which the system's Qt and Liberation fonts are hidden in; and what another
# program's folder on such a desktop may hold.
import glob
import os
import subprocess


def carried_by_the_disk():
    """The system's Qt libraries, and the folders of its Qt plug-ins and Liberation fonts, which
    the menu must do without."""
    libraries = sorted({os.path.realpath(path) for path in
                        glob.glob("/usr/lib/*/libQt6*") + glob.glob("/usr/lib/libQt6*")})
    folders = glob.glob("/usr/lib/*/qt6") + glob.glob("/usr/share/fonts/truetype/liberation*")
    return libraries, folders


def namespace_command():
    """How this user makes a mount namespace: root directly, another user inside a user
    namespace of its own, where it may mount too. None where neither is allowed."""
    for command in (["unshare", "--mount"], ["unshare", "--user", "--map-root-user", "--mount"]):
        command += ["--propagation", "private", "--"]
        if subprocess.run([*command, "true"], capture_output=True).returncode == 0:
            return command
    return None


def hiding_command(command):
    """The command in a mount namespace of its own in which the system's Qt and Liberation fonts
    cannot be loaded: every library file reads as empty, the plug-in and font folders as empty
    folders. None where this user may not make one."""
    namespace = namespace_command()
    if namespace is None:
        return None
    libraries, folders = carried_by_the_disk()
    script = "set -e\n"
    script += "".join(f"mount --bind /dev/null '{path}'\n" for path in libraries)
    script += "".join(f"mount -t tmpfs none '{folder}'\n" for folder in folders)
    script += 'exec "$@"\n'
    return [*namespace, "sh", "-c", script, "sh", *command]


def system_qt_hidden(program):
    """Whether a program linked to the system's Qt fails to load where it is hidden."""
    result = subprocess.run(hiding_command([program]), capture_output=True, text=True,
                            env=dict(os.environ, QT_QPA_PLATFORM="xcb", DISPLAY=":nothing"))
    return "error while loading shared libraries" in result.stderr


def other_library(folder, name):
    """A folder that holds a library of the name, as another program's folder may: one that
    defines a version of its own and none that the menu's libraries ask for."""
    os.makedirs(folder)
    source, versions = os.path.join(folder, "other.c"), os.path.join(folder, "other.map")
    with open(source, "w") as file:
        file.write("int quorvane_other_library;\n")
    with open(versions, "w") as file:
        file.write("QUORVANE_OTHER_1 { global: *; };\n")
    subprocess.run(["cc", "-shared", "-fPIC", f"-Wl,-soname,{name}",
                    f"-Wl,--version-script={versions}", "-o", os.path.join(folder, name),
                    source], check=True, capture_output=True)
    return folder
