#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. Run through sudo,
# only the packages are installed as root: the build and the program run as
# the user behind sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sudo-user.sh
if [ -n "$SUDO_USER_BEHIND" ]; then
  bash scripts/install-deps.sh --packages-only
  exec_as_user_behind_sudo bash scripts/run.sh "$@"
fi
bash scripts/install-deps.sh
bash scripts/build.sh build
bash scripts/register-desktop.sh build/kadri
echo "run: starting kadri"
exec ./build/kadri "$@"
