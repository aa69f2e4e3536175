#!/usr/bin/env bash
# Runs every fuzz target for a fixed number of inputs from its seed corpus.
# The fuzzer's seed is fixed, so that a run explores the same inputs on every
# machine and CI cannot turn red by chance.
# Usage: run_fuzz.sh BUILD_DIR [INPUTS_PER_TARGET [TARGET[=INPUTS]...]]
# Without targets it runs those of the three readers for INPUTS_PER_TARGET
# inputs (default 100000) and fit (the fits of every family) for 20000: a
# fit costs milliseconds where a read costs microseconds, and 20000 fits
# take a few minutes.
# New inputs that the fuzzer finds go to a temporary folder, so the corpus in
# the repository stays as it is. A crash, a sanitizer report, an input that
# takes longer than the time limit or a leak fails the run; the input is kept
# in the temporary folder and its path printed.
set -u
build=$(realpath "$1")
runs=${2:-100000}
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
status=0
targets=("${@:3}")
[ ${#targets[@]} = 0 ] && targets=(data_file control_file distribution_text fit=20000)
for named in "${targets[@]}"; do
  target=${named%%=*}
  inputs=$runs
  [ "$named" != "$target" ] && inputs=${named#*=}
  mkdir -p "$work/$target/new" "$work/$target/artifacts"
  echo "fuzzing $target for $inputs inputs"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$build/fuzz_$target" -seed=1 -runs="$inputs" -timeout=20 -rss_limit_mb=2048 \
      -max_len=512 -print_final_stats=1 -artifact_prefix="$work/$target/artifacts/" \
      "$work/$target/new" "$here/corpus/$target" > "$work/$target/log" 2>&1; then
    echo "FAIL fuzz_$target:"
    tail -n 60 "$work/$target/log"
    ls "$work/$target/artifacts"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$work/$target/log" | tail -n 2
  fi
done
[ "$status" = 0 ] && rm -rf "$work"
exit "$status"
