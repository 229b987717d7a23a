#!/usr/bin/env bash
# The figure pane in the real program under Xvfb, played from
# figure_pane.drive with an empty profile: the drawn rectangle and the
# grouped freehand strokes are on the card. Screenshots go to the output
# folder.
# Usage: figure_pane.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test

drive figure_pane.drive
grep -q "2 objects" "$OUT/probe.txt" || fail "not two objects on the card: $(cat "$OUT/probe.txt")"
grep -q CVxFigParts "$OUT/probe.txt" || fail "no rectangle on the card"
grep -q CVxGroupParts "$OUT/probe.txt" || fail "the freehand strokes are not one drawing"
echo "figure pane passed; screenshots in $OUT"
