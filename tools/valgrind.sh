#!/usr/bin/env bash
# The window tests under valgrind's memcheck, in build/soft: any invalid
# read or write, use of an uninitialised value, bad free or definite leak
# fails the run. tools/lib/valgrind.supp holds the few one-off allocations of the
# system libraries the tests load (see there).
#
# The core is built with the software extended arithmetic here: valgrind
# runs x87 instructions at double precision and without their fault flags,
# so under it the x87 build would compute other digits and miss overflows.
#
#   tools/valgrind.sh [test-name-regex]
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"

build=build/soft
filter=${1:-.}

# The whole software-type build, which the soft stage has built already.
workflow memcheck

# The window tests as CTest knows them: name, environment, command line.
# The cases of one GoogleTest program run in one process, with their filters
# joined: most of a case's time under valgrind is the program's start.
plan() {
    ctest --test-dir "$build" -L gui -R "$filter" --show-only=json-v1 | python3 -c '
import json, sys, os
build = os.path.realpath(sys.argv[1])
runs = {}
for t in json.load(sys.stdin)["tests"]:
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    command = t.get("command") or []
    # Only our own programs: valgrind is not asked to look into interpreters.
    if not command or not os.path.realpath(command[0]).startswith(build + "/"):
        continue
    env = " ".join(props.get("ENVIRONMENT", []))
    cases = [a[len("--gtest_filter="):] for a in command if a.startswith("--gtest_filter=")]
    rest = [a for a in command if not a.startswith("--gtest_filter=")]
    if not cases:
        runs[t["name"]] = (env, command, None)
        continue
    run = runs.setdefault(os.path.basename(command[0]), (env, rest, []))
    run[2].extend(cases)
for name, (env, command, cases) in runs.items():
    if cases:
        command = command + ["--gtest_filter=" + ":".join(cases)]
    # Fields apart by a separator that is not white space, so that an empty
    # environment stays a field of its own.
    print("\x1e".join([name, env, "\x1f".join(command)]))
' "$build"
}
tests=$build/valgrind-plan.tsv
plan >"$tests"
[ -s "$tests" ] || { echo "valgrind: no window tests configured"; exit 1; }

rm -rf "$build/logs"
mkdir -p "$build/logs"
export QT_QPA_PLATFORM=offscreen

run_one() {
    local name=$1 env=$2 command=$3
    # A parameterised test's name holds a slash and, after "  #", its
    # parameter, which may be a long byte dump: the log takes the name alone.
    local file=${name%%  #*}
    local log=$build/logs/${file//[^A-Za-z0-9._-]/_}.log
    local -a argv
    IFS=$'\x1f' read -r -a argv <<<"$command"
    # shellcheck disable=SC2086
    if env $env timeout 900 valgrind --tool=memcheck --error-exitcode=99 \
        --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
        --suppressions=tools/lib/valgrind.supp --gen-suppressions=all --num-callers=40 \
        --log-file="$log.memcheck" "${argv[@]}" >"$log" 2>&1; then
        echo "valgrind: $name clean"
    else
        local status=$?
        if [ $status -eq 99 ]; then
            echo "valgrind: $name MEMORY ERRORS (see $log.memcheck)"
            grep -E '^==[0-9]+== (Invalid|Conditional|Use of|Mismatched|.*definitely lost)' \
                "$log.memcheck" | head -10 || true
        else
            echo "valgrind: $name FAILED with status $status under valgrind (see $log)"
            grep -E 'FAIL!|Loc:' "$log" | head -10 || true
        fi
        return 1
    fi
}
export -f run_one
export build

status=0
while IFS=$'\x1e' read -r name env command; do
    printf '%s\0%s\0%s\0' "$name" "$env" "$command"
done <"$tests" | xargs -0 -n3 -P "$jobs" bash -c 'run_one "$@"' _ || status=1
exit $status
