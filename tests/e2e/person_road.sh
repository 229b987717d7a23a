#!/usr/bin/env bash
# The person editor's outside roads in the real program under Xvfb, played
# from person_road.drive: the address search from a code that is no
# seven-digit code and an address that names a city only (the search
# dialog opens; a city browsed there lists its towns), and the import of a
# damaged workbook and of a zip renamed .xls, each ending with a message.
# Screenshots of each step go to the output folder.
# Usage: person_road.sh path-to-kadri-drive output-folder document
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
# The address search needs the dictionary the build makes from the postal table.
[ -s "${KADRI_DATA_DIR:-}/POSTAL.DIC" ] || { echo "no postal dictionary: skipped"; exit 77; }
fresh_home
cp "$3" "$OUT/"
DOCUMENT="$OUT/$(basename "$3")"
printf '\320\317\021\340\241\261\032\341' > "$OUT/damaged.xls"
head -c 600 /dev/zero | tr '\0' 'U' >> "$OUT/damaged.xls"
printf 'PK\003\004\024\000\000\000\000\000' > "$OUT/renamed-zip.xls"
head -c 20 /dev/zero >> "$OUT/renamed-zip.xls"
printf 'PK\005\006' >> "$OUT/renamed-zip.xls"
head -c 18 /dev/zero >> "$OUT/renamed-zip.xls"
no_print_server
export KADRI_DRIVE_OUTPUT="$OUT" KADRI_E2E_DAMAGED="$OUT/damaged.xls" KADRI_E2E_ZIP="$OUT/renamed-zip.xls"
drive person_road.drive "$DOCUMENT"
for shot in 1-address-search-opened 2-city-browse 3-damaged-workbook 4-renamed-zip; do
  test -s "$OUT/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done
echo "address search and workbook messages reached"
