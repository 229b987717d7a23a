#!/usr/bin/env bash
# Registers the program with the desktop of the user who runs it (the user
# behind sudo when run through sudo, as that user): a menu entry that opens
# ".kd5" files and the MIME type of those files, in the user's XDG data
# folder. The program itself stays where it was built.
# Usage: scripts/register-desktop.sh path-to-kadri
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sudo-user.sh
if [ -n "$SUDO_USER_BEHIND" ]; then
  exec_as_user_behind_sudo bash scripts/register-desktop.sh "$@"
fi
KADRI="$(realpath "$1")"
DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$DATA_HOME/applications" "$DATA_HOME/mime/packages"
sed "s|@KADRI@|$KADRI|" resources/desktop/kadri.desktop.in > "$DATA_HOME/applications/kadri.desktop"
cp resources/desktop/kadri-mime.xml "$DATA_HOME/mime/packages/kadri.xml"
if command -v update-mime-database >/dev/null; then update-mime-database "$DATA_HOME/mime" || true; fi
if command -v update-desktop-database >/dev/null; then update-desktop-database "$DATA_HOME/applications" || true; fi
echo "register-desktop: .kd5 files open with $KADRI for $(id -un)"
