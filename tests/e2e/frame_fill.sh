#!/usr/bin/env bash
# The frame fill page in the real program under Xvfb, played from
# frame_fill.drive with an empty profile: each fill chosen on the page
# changes the frame on the card. Screenshots go to the output folder.
# Usage: frame_fill.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test

drive frame_fill.drive
grep -q CVxImageParts "$OUT/probe-black.txt" || fail "no frame on the card: $(cat "$OUT/probe-black.txt")"
previous="$OUT/probe-black.txt"
for step in colour gradient reset; do
  cmp -s "$previous" "$OUT/probe-$step.txt" && fail "the frame did not change at step $step"
  previous="$OUT/probe-$step.txt"
done
echo "frame fill passed; screenshots in $OUT"
