#!/usr/bin/env bash
# The seal pane and the stock-shape picker under Xvfb, played from
# seals.drive with an empty profile: Insert puts a seal on the card, a double
# click in the picker a stock shape. Screenshots go to the output folder.
# Usage: seals.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test

drive seals.drive
grep -q CVxStampParts "$OUT/seal.txt" || fail "no seal on the card: $(cat "$OUT/seal.txt")"
grep -q "2 objects" "$OUT/shapes.txt" || fail "no stock shape beside the seal: $(cat "$OUT/shapes.txt")"
grep -q CVxPolyParts "$OUT/shapes.txt" || fail "the first stock shape is not a polyline"
echo "seals passed; screenshots in $OUT"
