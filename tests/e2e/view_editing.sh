#!/usr/bin/env bash
# The editing view's block-effect page and display switches in the real
# program under Xvfb, played from view_editing.drive with an empty profile:
# the text's transparency reaches the design (the probe of the text changes,
# the rectangle's does not). Screenshots go to the output folder.
# Usage: view_editing.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test

drive view_editing.drive
before_text=$(grep CVxFrameParts "$OUT/before-effect.txt") || fail "no text in the design"
after_text=$(grep CVxFrameParts "$OUT/after-effect.txt") || fail "no text after the effect"
[ "$before_text" != "$after_text" ] || fail "the transparency did not reach the text"
[ "$(grep CVxFigParts "$OUT/before-effect.txt")" = "$(grep CVxFigParts "$OUT/after-effect.txt")" ] ||
  fail "the rectangle changed"
echo "view editing passed; screenshots in $OUT"
