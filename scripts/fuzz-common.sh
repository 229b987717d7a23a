# Shared by the fuzz scripts: the environment every fuzz target runs in.
# Sourced, not run.
export QT_QPA_PLATFORM=offscreen
# Qt's hashes take a fixed seed, so a target runs the same way every time.
export QT_HASH_SEED=0
# Undefined behaviour is a fault like any other: stop and report it.
# Leaks inside outside libraries are left out (scripts/lsan.supp), as they
# are for the build's generators and the tests of a sanitized build.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# Addresses take part in what the targets compare (and so in what libFuzzer
# mutates towards): with address randomisation off, a run from a fixed seed
# is the same every time.
if setarch "$(uname -m)" -R true 2>/dev/null; then
  FUZZ_FIXED_ADDRESSES=(setarch "$(uname -m)" -R)
else
  echo "fuzz: address randomisation cannot be turned off here; runs may differ" >&2
  FUZZ_FIXED_ADDRESSES=()
fi

# A drawing or reading that takes longer than this many seconds for one
# input is a finding like a crash.
FUZZ_TIMEOUT=10
FUZZ_OPTIONS=(-timeout=$FUZZ_TIMEOUT -rss_limit_mb=2048 -detect_leaks=1)

# The fuzz targets of a build folder, one path a line; all of them, or those
# named (with or without the fuzz_ prefix).
fuzz_targets() {
  local build_dir="$1"; shift
  if [ $# -eq 0 ]; then
    for target in "$build_dir"/tests/fuzz/fuzz_*; do
      [ -f "$target" ] && [ -x "$target" ] && echo "$target"
    done
    return 0
  fi
  for name in "$@"; do
    local target="$build_dir/tests/fuzz/fuzz_${name#fuzz_}"
    [ -x "$target" ] || { echo "fuzz: no target $name in $build_dir" >&2; return 1; }
    echo "$target"
  done
}

# The stored corpus of a target: its seeds, what exploration kept, and
# every input that ever made it fail.
stored_corpus() { echo "tests/fuzz/corpus/$(basename "$1" | sed 's/^fuzz_//')"; }
