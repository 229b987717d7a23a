#!/usr/bin/env bash
# Replays every fuzz target's stored corpus, then runs a fixed number of
# mutations from a fixed seed, so that it gives the same answer on every
# run. Findings go into the build folder.
# Usage: scripts/run-fuzzers.sh build-folder [runs [targets…]]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="$1"
RUNS="${2:-${KADRI_FUZZ_RUNS:-3000}}"
shift $(($# < 2 ? $# : 2))
source scripts/fuzz-common.sh

targets=$(fuzz_targets "$BUILD_DIR" "$@")
for target in $targets; do
  name=$(basename "$target")
  stored=$(stored_corpus "$target")
  work="$(cd "$BUILD_DIR" && pwd)/fuzz-ci/$name"
  rm -rf "$work"
  mkdir -p "$work/new" "$work/findings" "$work/home"
  mkdir -p -m 700 "$work/runtime"
  corpora=("$work/new")
  [ -d "$stored" ] && corpora+=("$stored")
  log="$work/log"
  # The same environment every time: the locale, the folders and even the
  # size of the environment (which moves the stack) take part in a run.
  if ! env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
       QT_QPA_PLATFORM="$QT_QPA_PLATFORM" QT_HASH_SEED="$QT_HASH_SEED" \
       LSAN_OPTIONS="$LSAN_OPTIONS" UBSAN_OPTIONS="$UBSAN_OPTIONS" \
       "${FUZZ_FIXED_ADDRESSES[@]}" "$target" -seed=1 -runs="$RUNS" -reload=0 -use_cmp=0 "${FUZZ_OPTIONS[@]}" -artifact_prefix="$work/findings/" \
       "${corpora[@]}" >"$log" 2>&1; then
    tail -60 "$log"
    echo "fuzz: $name failed; the input is in $work/findings/"
    exit 1
  fi
  stored_count=0
  [ -d "$stored" ] && stored_count=$(find "$stored" -type f | wc -l)
  # "#<runs> DONE cov: <edges> ft: <features> corp: <inputs>/<bytes> ..."
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)
  read -r runs cov ft corp <<<"$(sed -E 's/^#([0-9]+)[[:space:]]+DONE[[:space:]]+cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/\1 \2 \3 \4/' <<<"$done_line")"
  printf 'fuzz: %-26s stored %4d  runs %6d  cov %6d  ft %6d  corpus %5d\n' \
    "$name" "$stored_count" "$runs" "$cov" "$ft" "$corp"
done
