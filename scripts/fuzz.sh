#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into BUILD_DIR (default
# build-fuzz) and runs each for SECONDS (default 60) from its corpus. Any
# finding (a crash, a sanitizer report, a broken promise) fails the run; its
# input is kept in <build>/fuzz/findings/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-fuzz}
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(package bookmark_writer control_writer bindings_reader)

"$top/scripts/setup.sh"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S "$top" -B "$build" -DFD_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers

# Each target's seeds: the templates, their main parts, their bindings parts.
seeds_of() {
  case $1 in
    package) echo package ;;
    bookmark_writer | control_writer) echo document ;;
    bindings_reader) echo bindings ;;
  esac
}
failed=0
for t in "${targets[@]}"; do
  corpus=$build/fuzz/corpus/$t findings=$build/fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  echo "fuzzing $t for ${seconds}s" >&2
  if ! "$build/bin/${t}_fuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
      -artifact_prefix="$findings/" -print_final_stats=1 \
      "$corpus" "$build/fuzz/seeds/$(seeds_of "$t")" >"$build/fuzz/$t.log" 2>&1; then
    echo "FINDING in $t: see $build/fuzz/$t.log and $findings/" >&2
    tail -n 40 "$build/fuzz/$t.log" >&2
    failed=1
  fi
done
exit $failed
