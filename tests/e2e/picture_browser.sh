#!/usr/bin/env bash
# The picture pane's browsers in the real program under Xvfb: the
# illustration collection opens its first album, a double click inserts an
# illustration; the file page lists the remembered photo folder and makes
# its thumbnail cache, and a double click inserts a photo; the favourites
# page keeps a picture added from the browser.
# Usage: picture_browser.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test "$OUT/disc"
# A small illustration collection on a "disc" that the profile names (for a
# build without the drawn collections), the album and the photo folder the
# pages remember.
PHOTOS="$HOME/Documents/Photos"
python3 "$HERE/make_picture_fixtures.py" "$OUT/disc" "$PHOTOS"
mkdir -p "$XDG_CONFIG_HOME/kadri"
printf '[File]\nImage=%s\n[ViewerDialog]\nillust_FolderF=%s\nillust_AlbumT=動物\n' "$OUT/disc" "$PHOTOS" \
  > "$XDG_CONFIG_HOME/kadri/kadri.ini"

drive picture_browser.drive
grep -q "1 objects\|1 object" "$OUT/illustration.txt" || fail "no illustration on the card: $(cat "$OUT/illustration.txt")"
grep -q "2 objects" "$OUT/photo.txt" || fail "no photo on the card: $(cat "$OUT/photo.txt")"
[ -s "$PHOTOS/VezazeZ.alb" ] || fail "the photo folder got no thumbnail cache"
[ -s "$HOME/data/kadri/FavorIllust.al1" ] || [ -n "$(find "$HOME" -name FavorIllust.al1 -size +2c)" ] \
  || fail "the favourite was not written"
echo "picture browser passed; screenshots in $OUT"
