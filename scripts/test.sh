#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; with clang present,
# also builds the fuzz targets (optimised, with the sanitizers) and replays
# each one's stored corpus plus a fixed number of mutations from a fixed
# seed, so every run gives the same answer. Run through sudo, only the
# packages are installed as root: the build and the tests run as the user
# behind sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sudo-user.sh
if [ -n "$SUDO_USER_BEHIND" ]; then
  bash scripts/install-deps.sh --packages-only
  exec_as_user_behind_sudo bash scripts/test.sh "$@"
fi
bash scripts/install-deps.sh
bash scripts/build.sh build
echo "test: running the tests"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
if command -v clang++ >/dev/null && [ "${KADRI_SKIP_FUZZ:-0}" != 1 ]; then
  echo "test: building the fuzz targets"
  # The build's output is long; it is shown only when the build fails.
  mkdir -p build-fuzz
  if ! CC=clang CXX=clang++ CMAKE_BUILD_TYPE=RelWithDebInfo bash scripts/build.sh build-fuzz -DKADRI_FUZZ=ON \
       -DKADRI_BENCH=OFF -DKADRI_TESTS=OFF >build-fuzz/build.log 2>&1; then
    tail -n 100 build-fuzz/build.log
    df -h . | tail -n 1
    echo "test: the fuzz build failed (its whole output: build-fuzz/build.log)"
    exit 1
  fi
  bash scripts/run-fuzzers.sh build-fuzz
fi
echo "test: all passed"
