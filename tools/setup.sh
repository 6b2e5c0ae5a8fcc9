#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine (apt, with sudo when not
# root). "run" takes what building and starting the program needs; "test"
# adds what the whole test suite needs.
set -euo pipefail

what=${1:-run}

run_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    fonts-liberation fonts-dejavu-core
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils x11-apps openbox
    clang libclang-rt-14-dev
    valgrind hyperfine python3 locales
    binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix mingw-w64-tools
    wine wine64 wine64-preloader fonts-wine wixl msitools
    g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user
    desktop-file-utils appstream
    clang-format ccache mmdebstrap
    lintian devscripts dpkg-dev man-db xdotool xclip
    zsh fish
    emscripten nodejs chromium chromium-driver python3-selenium
)
# npm packs the converter's JavaScript package. Debian's comes as its own
# package; a node from elsewhere brings its own npm and conflicts with it.
command -v npm >/dev/null || test_packages+=(npm)

packages=("${run_packages[@]}")
[ "$what" = test ] && packages+=("${test_packages[@]}")

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The decimal separator is a test dimension: the suite reads a German locale.
if [ "$what" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "Generating the de_DE.UTF-8 locale"
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen
fi
