#!/usr/bin/env bash
# Configures and builds the program, the tests and the benchmarks.
# Usage: scripts/build.sh [build-folder] [extra cmake options…]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
shift || true
echo "build: configuring $BUILD_DIR"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" "$@"
echo "build: compiling"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
