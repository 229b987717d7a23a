#!/usr/bin/env bash
# The decorated-text pane under Xvfb: a typed text inserted from the pane
# lies on the card; later page changes reach the selected object.
# Usage: art_text.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test "$OUT/files"

drive art_text.drive
grep -q "CVxArtTextParts" "$OUT/inserted.txt" || fail "no decorated text on the card: $(cat "$OUT/inserted.txt")"
[ "$(cat "$OUT/inserted.txt")" != "$(cat "$OUT/edited.txt")" ] || fail "the page changes did not reach the object"
echo "art text: ok"
