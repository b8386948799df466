#!/bin/sh
# Started by the desktop when the disk is mounted: the Linux menu, in its own folder on the disk.
# A desktop that starts it shows no terminal, so where the menu cannot run on this system, this
# says why in a message box as well as on standard error, and so does a menu that ends with what
# it could not show itself. It needs no program of the system to find and start the menu: cd,
# test and printf are the shell's own, and the folder is taken from the start file's path by the
# shell alone (readlink, where the start file is reached through a link).

title="Quorvane v. 3"
needs="The menu needs:
- a 64-bit PC (x86-64) with glibc 2.35 or newer and the C++ runtime of GCC 12 or newer (Debian 12, Ubuntu 22.04 or later);
- an X11 session, or a Wayland session with XWayland;
- the X11 client libraries, fontconfig and freetype, which desktops have;
- the disk mounted so that programs may run from it.
The disk's programs are Windows programs: they need wine."

# Asks one message box program to show the message.
ask() {
    case $1 in
        zenity) zenity --error --no-markup --title="$title" --text="$2" ;;
        kdialog) kdialog --title "$title" --error "$2" ;;
        xmessage) printf '%s\n' "$2" | xmessage -title "$title" -center -buttons OK:0 -file - ;;
        notify-send) notify-send --urgency=critical --app-name="$title" "$title" "$2" ;;
    esac
}

# The first message box of the desktop's that can be shown. A box closed by its title bar's
# close button ends with code 1, as one that cannot open the display does, which alone says so
# on its standard error: the next one is tried only after a box that was not shown.
show() {
    for tool in zenity kdialog xmessage notify-send; do
        command -v "$tool" >/dev/null 2>&1 || continue
        said=$(ask "$tool" "$1" 2>&1 >/dev/null)
        case $?:$tool:$said in
            0:*) return ;;
            1:notify-send:* | 1:*[Dd]isplay*) ;;
            1:*) return ;;
        esac
    done
}

# Standard error always, and a message box.
tell() {
    printf '%s\n' "$1" >&2
    show "$1"
}

cannot_start() {
    tell "The disk's menu cannot start on this system: $1

$needs"
    exit 1
}

# Adds a word to a list of words once.
add() {
    case " $1 " in
        *" $2 "*) printf '%s' "$1" ;;
        *) printf '%s' "${1:+$1 }$2" ;;
    esac
}

# What the dynamic loader finds missing when it lays the menu out without running it: only its
# lines that say that something is not found. It says more, such as a preload it ignores, and a
# newline in a folder's name breaks one of its lines into two.
missing_parts() {
    libraries='' c_versions='' cxx_versions='' others=''
    while IFS= read -r line; do
        case $line in
            *"=> not found"*)
                library=${line%% =>*}
                libraries=$(add "$libraries" "${library#"${library%%[! 	]*}"}") ;;
            *": version \`"*"' not found"*)
                version=${line#*: version \`}
                version=${version%%\'*}
                library=${line%%: version \`*}
                library=${library##*/}
                case $version in
                    GLIBC_*) c_versions=$(add "$c_versions" "$version") ;;
                    GLIBCXX_* | CXXABI_*) cxx_versions=$(add "$cxx_versions" "$version") ;;
                    *) others=$(add "$others" "$library ($version)") ;;
                esac ;;
        esac
    done
    [ -n "$libraries" ] && printf '\n- missing libraries: %s' "$libraries"
    if [ -n "$c_versions" ]; then
        here=$(getconf GNU_LIBC_VERSION 2>/dev/null)
        printf '\n- the C library is too old%s: the menu asks for %s' "${here:+ ($here)}" \
            "$c_versions"
    fi
    [ -n "$cxx_versions" ] &&
        printf '\n- the C++ runtime is too old: the menu asks for %s' "$cxx_versions"
    [ -n "$others" ] &&
        printf '\n- libraries too old, each with the version the menu asks for: %s' "$others"
}

# The start file itself, where it is reached through links: a link's own folder holds no disk.
start_file() {
    file=$1 hops=0
    while [ -h "$file" ] && [ "$hops" -lt 40 ] && target=$(readlink -- "$file" 2>/dev/null); do
        case $target in
            /*) file=$target ;;
            *) case $file in
                   */*) file=${file%/*}/$target ;;
                   *) file=$target ;;
               esac ;;
        esac
        hops=$((hops + 1))
    done
    printf '%s' "$file"
}

# The menu's standard error, passed on line by line. The line after the menu's last carries its
# exit code: 0 once its window was closed, 2 when it has shown its error in a box of its own;
# any other code ended it with what it could not show, its last line, which is shown here then.
# The lines of the programs it started, which keep its standard error, are passed on to the end.
end_mark="quorvane-menu-ended-with"
pass_on() {
    last='' status=1
    while IFS= read -r line || [ -n "$line" ]; do
        case $line in
            *"$end_mark "[0-9]*)
                status=${line##*"$end_mark "}
                line=${line%"$end_mark "*}
                if [ -n "$line" ]; then
                    printf '%s\n' "$line" >&2
                    last=$line
                fi
                ended="The disk's menu ended with exit code $status."
                case $status in
                    0 | 2) ;;
                    *) show "${last:-$ended}" & ;;
                esac ;;
            *)
                printf '%s\n' "$line" >&2
                last=$line ;;
        esac
    done
    wait
    exit "$status"
}

unset CDPATH
start=$(start_file "$0")
case $start in
    */*) disk=${start%/*} ;;
    *) disk=. ;;
esac
cd -P -- "$disk/menu" 2>/dev/null ||
    cannot_start "the folder menu beside $start cannot be opened."
[ -f ./quorvane ] || cannot_start "the menu program $PWD/quorvane is missing."
[ -x ./quorvane ] ||
    cannot_start "the disk is mounted without permission to run programs from it (noexec), so $PWD/quorvane cannot be run."
loader=/lib64/ld-linux-x86-64.so.2
[ -x "$loader" ] ||
    cannot_start "this is not a 64-bit PC (x86-64) system with the GNU C library ($loader is missing)."
problems=$(LD_TRACE_LOADED_OBJECTS=1 "$loader" ./quorvane 2>&1 | missing_parts)
[ -z "$problems" ] || cannot_start "$PWD/quorvane lacks what it needs:$problems"
exec 3>&1
{
    ./quorvane "$@" 2>&1 >&3 3>&-
    printf '%s %s\n' "$end_mark" "$?"
} | pass_on
