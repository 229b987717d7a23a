#!/usr/bin/env bash
# The figure pane's fill page under Xvfb: a drawn rectangle takes a gradient,
# a style cell and a colour sample, each a change of the stored rectangle.
# Usage: figure_fill.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test "$OUT/files"

drive figure_fill.drive
rectangle() { grep -m1 '^  ' "$OUT/$1.txt" || fail "no rectangle in $1: $(cat "$OUT/$1.txt")"; }
drawn=$(rectangle drawn)
gradient=$(rectangle gradient)
cell=$(rectangle cell)
sample=$(rectangle sample)
[ "$drawn" != "$gradient" ] || fail "the gradient did not reach the rectangle"
[ "$gradient" != "$cell" ] || fail "the style cell did not reach the rectangle"
[ "$cell" != "$sample" ] || fail "the colour sample did not reach the rectangle"
echo "figure fill: ok"
