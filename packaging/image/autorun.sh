#!/bin/sh
# Started by the desktop when the disk is mounted: the Linux menu, in its own folder on the disk.
# A desktop that starts it shows no terminal, so where the menu cannot run on this system, this
# says why in a message box as well as on standard error. It needs no program of the system to
# find and start the menu: cd, test and exec are the shell's own, and the folder is taken from
# the start file's path by the shell alone.

title="Quorvane v. 3"
needs="The menu needs:
- a 64-bit PC (x86-64) with glibc 2.35 or newer and the C++ runtime of GCC 12 or newer (Debian 12, Ubuntu 22.04 or later);
- an X11 session, or a Wayland session with XWayland;
- the X11 client libraries, fontconfig and freetype, which desktops have;
- the disk mounted so that programs may run from it.
The disk's programs are Windows programs: they need wine."

# Standard error always, and the first message box of the desktop's that can be shown.
tell() {
    printf '%s\n' "$1" >&2
    for tool in zenity kdialog xmessage notify-send; do
        command -v "$tool" >/dev/null 2>&1 || continue
        case $tool in
            zenity) zenity --error --no-markup --title="$title" --text="$1" ;;
            kdialog) kdialog --title "$title" --error "$1" ;;
            xmessage) printf '%s\n' "$1" | xmessage -title "$title" -center -buttons OK:0 -file - ;;
            notify-send) notify-send --urgency=critical --app-name="$title" "$title" "$1" ;;
        esac >/dev/null 2>&1 && return
    done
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

# What the dynamic loader finds missing when it lays the menu out without running it.
missing_parts() {
    libraries='' c_versions='' cxx_versions='' other=''
    while IFS= read -r line; do
        case $line in
            *"=> not found"*)
                library=${line%% =>*}
                libraries=$(add "$libraries" "${library#"${library%%[! 	]*}"}") ;;
            *": version \`"*"' not found"*)
                version=${line#*: version \`}
                version=${version%%\'*}
                case $version in
                    GLIBCXX_* | CXXABI_*) cxx_versions=$(add "$cxx_versions" "$version") ;;
                    *) c_versions=$(add "$c_versions" "$version") ;;
                esac ;;
            "	"* | "") ;;
            *) other="$other
$line" ;;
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
    [ -n "$other" ] && printf '%s' "$other"
}

unset CDPATH
case $0 in
    */*) disk=${0%/*} ;;
    *) disk=. ;;
esac
cd -P -- "$disk/menu" 2>/dev/null ||
    cannot_start "the folder menu beside $0 cannot be opened."
[ -f ./quorvane ] || cannot_start "the menu program $PWD/quorvane is missing."
[ -x ./quorvane ] ||
    cannot_start "the disk is mounted without permission to run programs from it (noexec), so $PWD/quorvane cannot be run."
loader=/lib64/ld-linux-x86-64.so.2
[ -x "$loader" ] ||
    cannot_start "this is not a 64-bit PC (x86-64) system with the GNU C library ($loader is missing)."
problems=$(LD_TRACE_LOADED_OBJECTS=1 "$loader" ./quorvane 2>&1 | missing_parts)
[ -z "$problems" ] || cannot_start "$PWD/quorvane lacks what it needs:$problems"
exec ./quorvane "$@"
