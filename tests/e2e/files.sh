#!/usr/bin/env bash
# Recent and dropped files in the real program under Xvfb, with an empty
# profile and user data folder. First run: a document of the command line
# saved under a new name; the profile then lists both files. Second run, a
# fresh process: the saved file opens from the file menu's recent files; a
# dropped text file is refused with a message and the document stays; a
# dropped document opens; help opens from the menu and from F1; the
# person editor's picture button previews a Photo CD picture.
# Usage: files.sh path-to-kadri-drive output-folder document.kd5
set -euo pipefail
KADRI="$1"
OUT="$2"
DOCUMENT="$3"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
fresh_home "$OUT/files"
no_print_server
export KADRI_DRIVE_OUTPUT="$OUT" KADRI_E2E_SAVED="$OUT/files/saved.kd5"
export KADRI_E2E_TEXT="$OUT/files/notes.txt" KADRI_E2E_DROPPED="$OUT/files/dropped.kd5"
cp "$DOCUMENT" "$OUT/files/first.kd5"
cp "$DOCUMENT" "$KADRI_E2E_DROPPED"
echo "not a document" > "$KADRI_E2E_TEXT"
# A Photo CD pack: the signature and three base pictures of one colour.
export KADRI_E2E_PCD="$OUT/files/photo.pcd"
python3 -c "
import sys
pack = bytearray(0x2000) + bytearray([90]) * (0x30000 + 768 * 512 * 3 // 2 - 0x2000)
pack[0x800:0x807] = b'PCD_IPI'
open(sys.argv[1], 'wb').write(pack)" "$KADRI_E2E_PCD"

drive files_save.drive "$OUT/files/first.kd5"
profile=$(find "$XDG_CONFIG_HOME" -name '*.ini' | head -1)
grep -q "^File1=$KADRI_E2E_SAVED\$" "$profile" || fail "the saved file does not head the recent files: $(cat "$profile")"
grep -q "^File2=$OUT/files/first.kd5\$" "$profile" || fail "the opened file is not second: $(cat "$profile")"

# The person editor's picture dialog starts in the folder of the pack.
printf '\n[Inport]\nImageFileDirectory=%s\n' "$OUT/files" >> "$profile"
drive files_reopen.drive "$OUT/files/first.kd5"
grep -q "^File1=$KADRI_E2E_DROPPED\$" "$profile" || fail "the dropped document does not head the recent files"
grep -q "notes.txt" "$profile" && fail "the refused text file was listed"
echo "recent and dropped files passed; screenshots in $OUT"
