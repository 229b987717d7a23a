#!/usr/bin/env bash
# A document whose name is CP932 bytes (カドリ.kd5 as 83 4A 83 68 83 8A),
# opened from the command line in the real program under Xvfb, edited and
# saved with Ctrl+S: the file itself is replaced, no file of another name
# appears, and the lock beside it goes with the program. Run under the
# locale given (C.UTF-8 when none).
# Usage: byte_names.sh path-to-kadri-drive output-folder document.kd5 [locale]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_document_test "$@"
NAME=$'\x83\x4A\x83\x68\x83\x8A.kd5'
cp "$DOCUMENT" "$FOLDER/$NAME"
echo "before:"; ls -ab "$FOLDER" | tee "$OUT/before.txt"
drive byte_names.drive "$FOLDER/$NAME"
echo "after:"; ls -ab "$FOLDER" | tee "$OUT/after.txt"
diff -u "$OUT/before.txt" "$OUT/after.txt" || fail "the save made or left another file"
cmp -s "$DOCUMENT" "$FOLDER/$NAME" && fail "the document was not saved over itself"
echo "the CP932-named document saved over itself under $LANG; screenshots in $OUT"
