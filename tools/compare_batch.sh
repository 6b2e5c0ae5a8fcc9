#!/usr/bin/env bash
# Feeds the same generated batch lines to two zintaro-convert commands and
# fails unless their outputs are identical byte for byte: 300000 lines aimed
# at the extended arithmetic (tools/gen_extended_lines.py) and 100000 of
# everyday use (tools/gen_batch_cases.py).
#
#   tools/compare_batch.sh REFERENCE-COMMAND OTHER-COMMAND
# Each command is split on spaces, so an emulator may come first.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: tools/compare_batch.sh REFERENCE-COMMAND OTHER-COMMAND" >&2; exit 2; }
read -r -a reference <<<"$1"
read -r -a other <<<"$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tools/gen_extended_lines.py --units-from "$1" 300000 >"$work/lines.tsv"
python3 tools/gen_batch_cases.py --units-from "$1" 100000 >>"$work/lines.tsv"
count=$(wc -l <"$work/lines.tsv")

"${reference[@]}" --batch --decimal-mark . <"$work/lines.tsv" >"$work/reference.jsonl"
"${other[@]}" --batch --decimal-mark . <"$work/lines.tsv" >"$work/other.jsonl"

if cmp -s "$work/reference.jsonl" "$work/other.jsonl"; then
    echo "identical: $count lines ($(wc -c <"$work/other.jsonl") bytes of output)"
    exit 0
fi
echo "DIFFERENT output on these lines (line | reference | other):" >&2
paste -d'|' "$work/lines.tsv" "$work/reference.jsonl" >"$work/a"
paste -d'|' "$work/lines.tsv" "$work/other.jsonl" >"$work/b"
diff "$work/a" "$work/b" | head -40 >&2 || true
exit 1
