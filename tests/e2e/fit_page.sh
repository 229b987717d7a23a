#!/usr/bin/env bash
# The fit page of a merge frame's picture in the real program under Xvfb,
# played from fit_page.drive on the document that tests_view_insert writes
# (a merge frame bound to the name's picture field, a square picture in a
# box twice as wide), named in CP932 bytes: a click on the frame shows the
# picture pane with its サイズフィット page; 縦横フィット changes the fit
# mode from ジャストフィット (2) to 3, the save writes it over the same file
# and fit_page_reopen.drive finds it there. Screenshots of each step go to
# the output folder.
# Usage: fit_page.sh path-to-kadri path-to-tests_view_insert output-folder
set -euo pipefail
KADRI="$1"
FIXTURE_MAKER="$2"
OUT="$(realpath -m "$3")"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test "$OUT/files"

QT_QPA_PLATFORM=offscreen "$FIXTURE_MAKER" --gtest_filter=PictureSheet.WritesTheFitPageEndToEndDocument \
  --gtest_color=no > "$OUT/fixture.log" 2>&1 || { cat "$OUT/fixture.log"; exit 1; }
# 写真枠.kd5 in CP932 bytes, as a Japanese Windows user's files are named.
DOCUMENT="$OUT/files/$(printf '\x8e\xca\x90\x5e\x98\x67').kd5"
cp "$(dirname "$FIXTURE_MAKER")/../test-output/fit_page_e2e/fit.kd5" "$DOCUMENT"
cp "$DOCUMENT" "$OUT/before.kd5"

drive fit_page.drive "$DOCUMENT"
grep -q "CVxFrameParts.* fit 2$" "$OUT/probe-just.txt" || fail "the frame did not start at ジャストフィット: $(cat "$OUT/probe-just.txt")"
grep -q "CVxFrameParts.* fit 3$" "$OUT/probe-stretched.txt" \
  || fail "縦横フィット did not reach the frame: $(cat "$OUT/probe-stretched.txt")"
cmp -s "$DOCUMENT" "$OUT/before.kd5" && fail "the save did not write the changed fit over the document"
[ "$(ls "$OUT/files" | wc -l)" = 1 ] || fail "the save wrote another file: $(ls "$OUT/files")"
drive fit_page_reopen.drive "$DOCUMENT"
grep -q "CVxFrameParts.* fit 3$" "$OUT/probe-reopened.txt" \
  || fail "the reopened document lost 縦横フィット: $(cat "$OUT/probe-reopened.txt")"
for shot in 1-frame-selected 2-fit-page 3-stretched; do
  test -s "$OUT/$shot.png" || fail "no screenshot $shot"
done
echo "fit page passed; screenshots in $OUT"
