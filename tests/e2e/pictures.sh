#!/usr/bin/env bash
# Pictures in the real program under Xvfb: a document whose picture files
# are gone opens with one message and shows the shipped stand-in; the
# picture tool inserts a Photo CD picture after its dialog asks the size.
# Usage: pictures.sh path-to-kadri-drive output-folder document.kd5
set -euo pipefail
KADRI="$1"
OUT="$2"
DOCUMENT="$3"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test "$OUT/files"
export KADRI_E2E_PCD="$OUT/files/img0001.pcd"
cp "$DOCUMENT" "$OUT/files/"
# The picture pane opens the illustration collection: a small one on a
# "disc" that the profile names; the file page remembers the folder of the
# Photo CD pack.
python3 "$HERE/make_picture_fixtures.py" "$OUT/disc" "$OUT/photos"
mkdir -p "$XDG_CONFIG_HOME/kadri"
printf '[File]\nImage=%s\n[ViewerDialog]\nillust_FolderF=%s\n' "$OUT/disc" "$OUT/files" > "$XDG_CONFIG_HOME/kadri/kadri.ini"
# A Photo CD pack of the three base pictures, all dark.
python3 -c '
import sys
pack = bytearray(0x30000 + 768 * 512 * 3 // 2)
pack[0x800:0x807] = b"PCD_IPI"
open(sys.argv[1], "wb").write(pack)' "$KADRI_E2E_PCD"

# SANE's test scanners only: a private configuration folder (no trailing
# colon, so the system's is not read).
mkdir -p "$OUT/sane"
echo test > "$OUT/sane/dll.conf"
printf 'number_of_devices 2\ntest-picture "Color pattern"\nresolution 75\n' > "$OUT/sane/test.conf"
export SANE_CONFIG_DIR="$OUT/sane"

drive pictures.drive "$OUT/files/$(basename "$DOCUMENT")"
[ "$(grep -c CVxImageParts "$OUT/stand-ins.txt")" = 3 ] || fail "the stand-ins are not on the card: $(cat "$OUT/stand-ins.txt")"
[ "$(grep -c CVxImageParts "$OUT/inserted.txt")" = 4 ] || fail "the Photo CD picture was not inserted: $(cat "$OUT/inserted.txt")"
[ "$(grep -c CVxImageParts "$OUT/scanned.txt")" = 5 ] || fail "the scanned page was not inserted: $(cat "$OUT/scanned.txt")"
