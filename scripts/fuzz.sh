#!/usr/bin/env bash
# Explores with the fuzz targets for a while, outside CI: each target runs
# for the given minutes from its stored corpus, several targets at a time.
# New inputs go into build-fuzz/fuzz-explore/<target>/corpus and findings
# (crash-*, timeout-*, oom-*, leak-*) into build-fuzz/fuzz-explore/<target>/
# findings, never into the working tree.
#
# With --merge, what the exploration found is then kept in the stored
# corpora (tests/fuzz/corpus/<target>/): inputs that reach new coverage,
# minimised by libFuzzer's merge, and every finding, so that the CI step
# replays it for ever. Give a finding the name of what it found once its
# fault is mended.
#
# Usage: scripts/fuzz.sh [--merge] [minutes] [targets…]
#   minutes: per target (default 10; 0 only merges what earlier runs found)
#   KADRI_FUZZ_JOBS: targets run at once (default: half the processors)
set -euo pipefail
cd "$(dirname "$0")/.."
MERGE=0
if [ "${1:-}" = --merge ]; then MERGE=1; shift; fi
MINUTES="${1:-10}"
shift || true
BUILD_DIR=build-fuzz
JOBS="${KADRI_FUZZ_JOBS:-$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))}"

# The build's output is long; it is shown only when the build fails.
fuzz_build() {
  if [ ! -d "$BUILD_DIR/tests/fuzz" ]; then
    CC=clang CXX=clang++ CMAKE_BUILD_TYPE=RelWithDebInfo bash scripts/build.sh "$BUILD_DIR" \
      -DKADRI_FUZZ=ON -DKADRI_BENCH=OFF -DKADRI_TESTS=OFF || return 1
  fi
  cmake --build "$BUILD_DIR"
}
mkdir -p "$BUILD_DIR"
if ! fuzz_build >"$BUILD_DIR/build.log" 2>&1; then
  tail -n 100 "$BUILD_DIR/build.log"
  df -h . | tail -n 1
  echo "fuzz: the fuzz build failed (its whole output: $BUILD_DIR/build.log)"
  exit 1
fi

source scripts/fuzz-common.sh
targets=$(fuzz_targets "$BUILD_DIR" "$@")

explore() {
  local target="$1" name stored work
  name=$(basename "$target")
  stored=$(stored_corpus "$target")
  work="$BUILD_DIR/fuzz-explore/$name"
  mkdir -p "$work/corpus" "$work/findings"
  local corpora=("$work/corpus")
  [ -d "$stored" ] && corpora+=("$stored")
  # One worker that goes on past findings, so the whole time is used.
  "$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time=$((MINUTES * 60)) "${FUZZ_OPTIONS[@]}" -artifact_prefix="$work/findings/" \
    "${corpora[@]}" >"$work/log" 2>&1 || true
  local stats execs cov findings
  stats=$(grep -E '^#[0-9]+' "$work/log" | tail -1)
  execs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$stats")
  cov=$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<<"$stats")
  findings=$(find "$work/findings" -type f | wc -l)
  printf 'fuzz: %-26s execs %9s  cov %6s  findings %3d\n' "$name" "${execs:-0}" "${cov:-0}" "$findings"
}

if [ "$MINUTES" -gt 0 ]; then
  export -f explore
  export BUILD_DIR MINUTES
  printf '%s\n' $targets | xargs -P "$JOBS" -I{} bash -c 'source scripts/fuzz-common.sh; explore {}'
fi

if [ "$MERGE" = 1 ]; then
  for target in $targets; do
    name=$(basename "$target")
    stored=$(stored_corpus "$target")
    work="$BUILD_DIR/fuzz-explore/$name"
    [ -d "$work" ] || continue
    mkdir -p "$stored"
    "$target" -merge=1 "${FUZZ_OPTIONS[@]}" -artifact_prefix="$work/findings/" "$stored" "$work/corpus" \
      >"$work/merge.log" 2>&1 || { tail -20 "$work/merge.log"; exit 1; }
    find "$work/findings" -type f -exec cp -n {} "$stored/" \;
    echo "fuzz: $name: stored corpus now $(find "$stored" -type f | wc -l) inputs"
  done
fi
