# Sourced by the build and test scripts: runs them from the project's root,
# and sets what every build shares.
#   jobs    parallel jobs: the processors, at most 4 (CI has 2)
#   werror  ON in CI (CI=true), so that a warning fails there, OFF otherwise
#   configure PRESET [cmake arguments...]   configure a preset of CMakePresets.json
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
werror=OFF
[ "${CI:-}" = true ] && werror=ON

configure() {
    local preset=$1
    shift
    cmake --preset "$preset" -DZINTARO_WERROR="$werror" "$@" >/dev/null
}
