#!/usr/bin/env bash
# The bash completion of zintaro-convert, loaded into a non-interactive bash
# as bash-completion would load it: each case sets COMP_WORDS and COMP_CWORD
# as the shell does for a line typed so far, calls the completion function
# and compares COMPREPLY, word for word.
#
#   tests/cli/completion_test.sh path/to/zintaro-convert path/to/completion-script
set -uo pipefail

program=$1
script=$2
# shellcheck source=/dev/null
source "$script" || { echo "cannot load $script" >&2; exit 1; }
complete -p zintaro-convert >/dev/null || { echo "$script registers no completion for zintaro-convert" >&2; exit 1; }
function=$(complete -p zintaro-convert | sed -n 's/.*-F \([^ ]*\).*/\1/p')

failures=0
# expect NAME WORD... :: REPLY...: the last WORD is the one under the cursor.
expect() {
    local name=$1
    shift
    local words=() replies=()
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

expect options zintaro-convert -- :: --batch --decimal-mark --help --list --version --
expect option_start zintaro-convert --l :: --list
expect measures zintaro-convert '' :: Cubic Dry Information Linear Liquid Square Temperature \
    'Weight\ \[Avoirdupois\]' 'Weight\ \[Troy\]' "Weight\\ \\[Apothecaries\\'\\]"
expect measure_any_case zintaro-convert wei :: \
    'Weight\ \[Avoirdupois\]' 'Weight\ \[Troy\]' "Weight\\ \\[Apothecaries\\'\\]"
expect cyrillic_unit_by_its_start zintaro-convert Linear arch :: 'archine\ \[аршин\]\ \{RUS\}'
expect cyrillic_unit_by_its_word zintaro-convert Linear верс :: 'verst\ \[верста\]\ \{RUS\}'
expect cyrillic_capitals zintaro-convert Linear ВЕРШ :: 'vershok\ \[вершок\]\ \{RUS\}'
expect apostrophe zintaro-convert Linear cab :: "cable\\'s\\ length\\ \\[UK\\]" "cable\\'s\\ length\\ \\[US\\]"
expect apostrophe_typed_escaped zintaro-convert Linear "cable\\'s\\ length\\ \\[U" :: \
    "cable\\'s\\ length\\ \\[UK\\]" "cable\\'s\\ length\\ \\[US\\]"
expect apostrophe_typed_in_quotes zintaro-convert Linear "\"cable's length [US" :: "cable\\'s\\ length\\ \\[US\\]"
expect to_after_from zintaro-convert Linear 'metre\ \[m\]' fo :: 'foot\ \[ft\]'
expect measure_by_index zintaro-convert 6 '' :: Celsius Fahrenheit Kelvin
expect measure_by_loose_name zintaro-convert temp k :: Kelvin
expect no_value_completion zintaro-convert Linear m ft '' ::
expect without_measure zintaro-convert ell :: ell
expect to_without_measure zintaro-convert Celsius '' :: Celsius Fahrenheit Kelvin
expect after_decimal_mark zintaro-convert --decimal-mark '' :: . ,
expect decimal_mark_on_its_equals_sign zintaro-convert --decimal-mark = :: . ,
expect decimal_mark_after_equals_sign zintaro-convert --decimal-mark = , :: ,
expect units_after_joined_mark zintaro-convert --decimal-mark = , Temperature ce :: Celsius
expect nothing_for_batch zintaro-convert --batch '' ::
expect list_takes_measures zintaro-convert --list squ :: Square
expect unknown_start zintaro-convert Linear zz ::

if [ "$failures" -gt 0 ]; then
    echo "$failures completion case(s) failed" >&2
    exit 1
fi
echo "every completion case passed"
