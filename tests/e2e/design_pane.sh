#!/usr/bin/env bash
# The design pane in the real program under Xvfb, played from
# design_pane.drive with an empty profile: a click on the first of the
# program's own designs lays its objects on the card. Screenshots go to the
# output folder.
# Usage: design_pane.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test

drive design_pane.drive
grep -q CVxFrameParts "$OUT/probe.txt" || fail "no merge frames on the card: $(cat "$OUT/probe.txt")"
grep -q CVxFigParts "$OUT/probe.txt" || fail "no shapes on the card"
find "$OUT/home" -name 'わたしの名刺.DSF' | grep -q . || fail "the registered design was not written"
echo "design pane passed; screenshots in $OUT"
