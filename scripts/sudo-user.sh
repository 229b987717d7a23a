# Sourced by the set-up scripts, which install packages as root and do
# everything else (fetching, building, testing, starting the program,
# registering it with the desktop) as the person who ran them, so that
# build/ and that person's files stay theirs.

# The user behind sudo: set when the script runs as root through sudo for
# another user; empty when it runs as that user, or directly as root (a
# container, CI), which keeps doing everything itself.
SUDO_USER_BEHIND=""
if [ "$(id -u)" = 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] && id -u "$SUDO_USER" >/dev/null 2>&1; then
  SUDO_USER_BEHIND="$SUDO_USER"
fi

# Replaces this process with the command given, run as the user behind
# sudo in their own home, with their session's runtime folder when they have
# one; the display and its authority (kept by sudo) stay.
exec_as_user_behind_sudo() {
  local uid
  uid="$(id -u "$SUDO_USER_BEHIND")"
  local runtime=()
  if [ -d "/run/user/$uid" ]; then runtime=("XDG_RUNTIME_DIR=/run/user/$uid"); fi
  exec runuser -u "$SUDO_USER_BEHIND" -- env -u XDG_RUNTIME_DIR "${runtime[@]}" "$@"
}
