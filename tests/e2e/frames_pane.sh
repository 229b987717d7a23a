#!/usr/bin/env bash
# The design pane's frame pages in the real program under Xvfb, played from
# frames_pane.drive with an empty profile: the first frame of the frame page
# goes on the card and "枠なし" takes it off. Screenshots go to the output folder.
# Usage: frames_pane.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test

drive frames_pane.drive
grep -q CVxImageParts "$OUT/probe-framed.txt" || fail "no frame on the card: $(cat "$OUT/probe-framed.txt")"
if grep -q CVxImageParts "$OUT/probe-bare.txt"; then fail "the frame stayed after 枠なし"; fi
find "$OUT/home" -name 'FavorDecoFrm.al2' | grep -q . || fail "the favourite frame was not written"
find "$OUT/home" -name 'FavorDesign.al3' -size +100c | grep -q . || fail "the favourite design was not written"
echo "frames pane passed; screenshots in $OUT"
