#!/usr/bin/env bash
# The calendar pane in the real program under Xvfb, played from
# calendar_pane.drive with an empty profile: the inserted calendar is on
# the card. Screenshots go to the output folder.
# Usage: calendar_pane.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test

drive calendar_pane.drive
grep -q "1 objects\|1 object" "$OUT/probe.txt" || fail "not one object on the card: $(cat "$OUT/probe.txt")"
grep -q CVxCalendarParts "$OUT/probe.txt" || fail "no calendar on the card"
echo "calendar pane passed; screenshots in $OUT"
