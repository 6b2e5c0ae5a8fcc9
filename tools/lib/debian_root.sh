#!/usr/bin/env bash
# Makes the fresh minimal Debian 12 that tools/package.sh installs the
# packages into: mmdebstrap's apt variant (essential packages and apt, nothing
# else) from Debian's archive, kept as build/debian-root/bookworm.tar and made
# once. Prints the tarball's path. A second call waits for the first (a lock
# in the same folder), so tools/test.sh starts one early, in the background,
# and the package stage picks up what it made.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/debian-root
tarball=$out/bookworm.tar
mkdir -p "$out"
exec 9>"$out/lock"
flock 9
if [ ! -s "$tarball" ]; then
    command -v mmdebstrap >/dev/null || { echo "debian_root.sh needs mmdebstrap (tools/setup.sh test)" >&2; exit 1; }
    archive=http://deb.debian.org/debian
    # No standard input: mmdebstrap would read mirrors from it.
    mmdebstrap --variant=apt --format=tar --quiet bookworm "$tarball.part" \
        "deb $archive bookworm main" "deb $archive bookworm-updates main" \
        "deb $archive-security bookworm-security main" </dev/null >&2
    mv "$tarball.part" "$tarball"
fi
echo "$tarball"
