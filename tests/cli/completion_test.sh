#!/usr/bin/env bash
# The bash completion of zintaro-convert, loaded into a non-interactive bash
# as bash-completion would load it: each case sets COMP_WORDS and COMP_CWORD
# as the shell does for a line typed so far, calls the completion function
# and compares COMPREPLY, word for word.
#
#   tests/cli/completion_test.sh path/to/zintaro-convert path/to/completion-script CASES
# CASES: completion_cases.txt, which the zsh and fish tests read too.
set -uo pipefail

program=$1
script=$2
cases=$3
# shellcheck source=/dev/null
source "$script" || { echo "cannot load $script" >&2; exit 1; }
complete -p zintaro-convert >/dev/null || { echo "$script registers no completion for zintaro-convert" >&2; exit 1; }
function=$(complete -p zintaro-convert | sed -n 's/.*-F \([^ ]*\).*/\1/p')

failures=0
# expect NAME WORD... :: REPLY...: the last WORD is the one under the cursor.
expect() {
    local name=$1
    shift
    local words=(zintaro-convert) replies=()
    while [ $# -gt 0 ] && [ "$1" != "::" ]; do words+=("$1"); shift; done
    shift
    replies=("$@")
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMPREPLY=()
    "$function" "$program" "${words[-1]}" "${words[-2]:-}"
    if [ "${COMPREPLY[*]@Q}" != "${replies[*]@Q}" ]; then
        echo "FAIL $name: expected ${replies[*]@Q}" >&2
        echo "             got ${COMPREPLY[*]@Q}" >&2
        failures=$((failures + 1))
    fi
}

while IFS= read -r line; do
    [[ $line == "#"* || -z $line ]] && continue
    IFS='|' read -r -a fields <<<"$line"
    [[ ${fields[0]} == "*" || ,${fields[0]}, == *,bash,* ]] || continue
    expect "${fields[@]:1}"
done <"$cases"

if [ "$failures" -gt 0 ]; then
    echo "$failures completion case(s) failed" >&2
    exit 1
fi
echo "every completion case passed"
