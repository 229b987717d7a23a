#!/usr/bin/env bash
# The file page of the picture pane on a folder of camera-sized photos, in
# the real program under Xvfb: a click on a thumbnail, a change of the
# thumbnail size and scrolling while the grid fills (screenshots and the
# time of each step in the output), and the folder's cache written with
# every photo once the last thumbnail is made. One photo is named in CP932
# bytes.
# Usage: thumbnail_fill.sh path-to-kadri output-folder [photos [locale]]
# (the program's data folder in KADRI_DATA_DIR, as the other runs have it)
set -euo pipefail
KADRI="$1"
OUT="$2"
COUNT="${3:-200}"
export LANG="${4:-C.UTF-8}" LC_ALL="${4:-C.UTF-8}"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test "$OUT/disc"
# A small illustration collection for the pane's first page (for a build
# without the drawn collections) and the photo folder the file page
# remembers.
export PHOTOS="$HOME/Photos"
python3 "$HERE/make_picture_fixtures.py" "$OUT/disc" "$OUT/unused"
python3 "$HERE/make_photos.py" "$PHOTOS" "$COUNT"
mkdir -p "$XDG_CONFIG_HOME/kadri"
printf '[File]\nImage=%s\n[ViewerDialog]\nillust_FolderF=%s\nillust_AlbumT=動物\n' "$OUT/disc" "$PHOTOS" \
  > "$XDG_CONFIG_HOME/kadri/kadri.ini"

drive thumbnail_fill.drive
since() { python3 -c 'import os, sys; print("%.2f" % (os.stat(sys.argv[2]).st_mtime - os.stat(sys.argv[1]).st_mtime))' "$OUT/opening.txt" "$1"; }
# When each step came, for the people reading the log (the machine's load
# decides it, so it fails nothing).
echo "after the pane was asked for: shown $(since "$OUT/opened.txt") s, clicked $(since "$OUT/clicked.txt") s," \
  "resized $(since "$OUT/resized.txt") s, scrolled $(since "$OUT/scrolled.txt") s," \
  "cache written $(since "$PHOTOS/VezazeZ.alb") s"
python3 - "$PHOTOS" "$COUNT" <<'PY' || fail "the cache does not hold every photo"
import sys
data = open(sys.argv[1] + "/VezazeZ.alb", "rb").read()
count = int.from_bytes(data[0:2], "little")
sys.exit(0 if count == int(sys.argv[2]) and b"\x95\x5c\x8e\x86.jpg" in data else 1)
PY
echo "thumbnail fill passed under $LANG; screenshots in $OUT"
