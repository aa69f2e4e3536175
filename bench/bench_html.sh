#!/usr/bin/env bash
# The cost of the HTML report: the same run of NCASES cases (a CSV table of
# 6 levels of 20 trials each, one Normal fit, the Spearman-Kaerber set and
# NBOOT bootstrap samples) without and with WRITEHTML, alternating, REPEATS
# times each. Prints the CPU time of each run and the size of the page.
#
# Usage: bench/bench_html.sh PATH/TO/ogivex [NCASES] [NBOOT] [REPEATS]
set -eu

program=$(realpath "$1")
ncases=${2:-1000}
nboot=${3:-20}
repeats=${4:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$(dirname "$0")/html_bench_data.sh" "$ncases" > "$work/data.csv"
printf 'INFILE data.csv\nOUTFILE !run\nNBOOTSAMPLES %s\n' "$nboot" > "$work/plain.rsp"
cp "$work/plain.rsp" "$work/html.rsp"
echo "WRITEHTML" >> "$work/html.rsp"

cd "$work"
TIMEFORMAT='%U'
for ((r = 1; r <= repeats; r++)); do
  for kind in plain html; do
    cpu=$( { time "$program" -c $kind.rsp < /dev/null > /dev/null; } 2>&1 )
    echo "$kind: $cpu s CPU"
  done
done
echo "page: $(wc -c < run.html) bytes for $ncases cases"
