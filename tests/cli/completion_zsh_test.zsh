#!/usr/bin/env zsh
# The zsh completion of zintaro-convert, autoloaded into a non-interactive
# zsh from its function file as compinit would load it: each case sets words
# and CURRENT as the shell does for a line typed so far, calls the completion
# function with compadd standing in for the builtin, and compares the words
# it was handed, word for word.
#
#   tests/cli/completion_zsh_test.zsh path/to/zintaro-convert path/to/_zintaro-convert CASES
# CASES: completion_cases.txt, which the bash and fish tests read too.
emulate -L zsh
setopt pipefail

program=$1
script=$2
cases=$3
[[ ${script:t} == _zintaro-convert ]] || { print -u2 "$script: zsh loads it only as _zintaro-convert"; exit 1 }
[[ $(head -n 1 -- $script) == "#compdef zintaro-convert" ]] \
    || { print -u2 "$script does not declare itself for zintaro-convert"; exit 1 }
fpath=(${script:h} $fpath)
autoload -Uz _zintaro-convert

# compadd with its options (the function passes -U -Q), then the words.
typeset -a offered
compadd() {
    while [[ $# -gt 0 && $1 != -- ]]; do shift; done
    offered+=("${@:2}")
}

failures=0
while IFS= read -r line; do
    [[ $line == "#"* || -z $line ]] && continue
    fields=("${(@s:|:)line}")
    [[ $fields[1] == "*" || ,$fields[1], == *,zsh,* ]] || continue
    name=$fields[2]
    integer split=${fields[(i)::]}
    words=(zintaro-convert "${(@)fields[3,split-1]}")
    replies=("${(@)fields[split+1,-1]}")
    words[1]=$program
    CURRENT=${#words}
    offered=()
    _zintaro-convert
    if [[ "${(qq)offered}" != "${(qq)replies}" ]]; then
        print -r -u2 -- "FAIL $name: expected ${(qq)replies}"
        print -r -u2 -- "             got ${(qq)offered}"
        (( failures++ ))
    fi
done <$cases

if (( failures > 0 )); then
    print -u2 "$failures completion case(s) failed"
    exit 1
fi
print "every completion case passed"
