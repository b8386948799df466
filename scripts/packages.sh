# Installs the Debian packages a step needs when they are missing; sourced by the other scripts.

# The packages of each step, by what they are for.
QUORVANE_BUILD_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev
    zlib1g-dev fonts-liberation"
# The disk image needs the Windows build too, and writes the Linux menu's libraries beside it.
QUORVANE_DISK_PACKAGES="$QUORVANE_BUILD_PACKAGES g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
    libz-mingw-w64-dev patchelf xorriso"
QUORVANE_TEST_PACKAGES="$QUORVANE_DISK_PACKAGES libgtest-dev clang-format git xvfb xauth xdotool
    openbox x11-utils imagemagick python3 python3-pil clang libclang-rt-14-dev llvm
    fonts-dejavu-core dbus at-spi2-core python3-pyatspi orca speech-dispatcher
    speech-dispatcher-espeak-ng espeak-ng tint2 wine wine64
    genisoimage fuseiso fuse3 debootstrap g++-aarch64-linux-gnu qemu-user zlib1g-dev:arm64
    busybox xfwm4 xfce4-panel lxqt-panel marco mate-settings-daemon-common mate-panel kwin-x11
    plasma-workspace icewm fluxbox dbus-bin gnome-shell"

ensure_packages() {
    local missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    # A package of another processor (name:arch) is found once dpkg takes that architecture.
    for package in "${missing[@]}"; do
        local arch="${package#*:}"
        if [ "$arch" != "$package" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
            "${sudo[@]}" dpkg --add-architecture "$arch"
        fi
    done
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}
