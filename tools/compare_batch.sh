#!/usr/bin/env bash
# Feeds the same generated batch lines to two zintaro-convert commands and
# fails unless their outputs are identical byte for byte: LINES (400000) in
# all, three quarters aimed at the extended arithmetic
# (tools/lib/gen_extended_lines.py), one quarter of everyday use
# (tools/lib/gen_batch_cases.py), once with '.' and once with ',' as the decimal
# mark.
#
#   tools/compare_batch.sh REFERENCE-COMMAND OTHER-COMMAND [LINES]
# Each command is split on spaces, so an emulator may come first.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: tools/compare_batch.sh REFERENCE-COMMAND OTHER-COMMAND [LINES]" >&2; exit 2; }
total=${3:-400000}
extended=$((total * 3 / 4))
read -r -a reference <<<"$1"
read -r -a other <<<"$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tools/lib/gen_extended_lines.py --units-from "$1" "$extended" >"$work/lines.tsv"
python3 tools/lib/gen_batch_cases.py --units-from "$1" $((total - extended)) >>"$work/lines.tsv"
count=$(wc -l <"$work/lines.tsv")

for mark in . ,; do
    "${reference[@]}" --batch --decimal-mark "$mark" <"$work/lines.tsv" >"$work/reference.jsonl"
    "${other[@]}" --batch --decimal-mark "$mark" <"$work/lines.tsv" >"$work/other.jsonl"
    if ! cmp -s "$work/reference.jsonl" "$work/other.jsonl"; then
        echo "DIFFERENT output with '$mark' on these lines (line | reference | other):" >&2
        paste -d'|' "$work/lines.tsv" "$work/reference.jsonl" >"$work/a"
        paste -d'|' "$work/lines.tsv" "$work/other.jsonl" >"$work/b"
        diff "$work/a" "$work/b" | head -40 >&2 || true
        exit 1
    fi
    echo "identical with '$mark': $count lines ($(wc -c <"$work/other.jsonl") bytes of output)"
done
