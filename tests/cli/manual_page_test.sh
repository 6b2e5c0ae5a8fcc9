#!/usr/bin/env bash
# zintaro-convert(1) as man formats it: any warning of groff fails the test,
# and the page must give what a user looks it up for.
#   tests/cli/manual_page_test.sh path/to/zintaro-convert.1
set -uo pipefail

page=$1
command -v man >/dev/null || { echo "man is missing (tools/setup.sh test installs man-db)" >&2; exit 1; }
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" 2>"${TMPDIR:-/tmp}/zintaro-man-$$.err")
status=$?
warnings=$(cat "${TMPDIR:-/tmp}/zintaro-man-$$.err")
rm -f "${TMPDIR:-/tmp}/zintaro-man-$$.err"
if [ $status -ne 0 ] || [ -n "$warnings" ]; then
    echo "man $page: status $status" >&2
    echo "$warnings" >&2
    exit 1
fi
failed=0
for heading in NAME SYNOPSIS OPTIONS NAMES "DECIMAL MARK" "BATCH PROTOCOL" "EXIT STATUS"; do
    grep -q "^$heading\$" <<<"$text" || { echo "no section $heading" >&2; failed=1; }
done
for phrase in --decimal-mark --batch --list --version "fathom [сажень] {RUS}" \
    '{"text": "0.77755905511811"'; do
    grep -qF -- "$phrase" <<<"$text" || { echo "the page does not say: $phrase" >&2; failed=1; }
done
exit $failed
