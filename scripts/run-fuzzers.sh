#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a few seconds each.
# Usage: scripts/run-fuzzers.sh build-folder seconds
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="$1"
SECONDS_EACH="$2"
export QT_QPA_PLATFORM=offscreen
# Undefined behaviour is a fault like any other: stop and report it.
# Leaks inside outside libraries are left out (tests/fuzz/lsan.supp).
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
for target in "$BUILD_DIR"/tests/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$BUILD_DIR/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds="tests/fuzz/corpus/${name#fuzz_}"
  echo "fuzz: $name for ${SECONDS_EACH}s"
  if [ -d "$seeds" ]; then
    "$target" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -detect_leaks=1 "$corpus" "$seeds" 2>"$BUILD_DIR/$name.log" \
      || { tail -50 "$BUILD_DIR/$name.log"; exit 1; }
  else
    "$target" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -detect_leaks=1 "$corpus" 2>"$BUILD_DIR/$name.log" \
      || { tail -50 "$BUILD_DIR/$name.log"; exit 1; }
  fi
done
