#!/usr/bin/env bash
# Analyses the three example experiments with the program given as the first
# argument (default build/ogivex) and writes their reports to build/examples.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(cd "$(dirname "${1:-build/ogivex}")" && pwd)/$(basename "${1:-build/ogivex}")"
out="$(dirname "$program")/examples"
mkdir -p "$out"
cd "$out"
# A leading "!" on the output root overwrites the reports of an earlier run.
"$program" -c "$here/example.rsp" -i "$here/example.dat" -o '!example'
"$program" -c "$here/2afc.rsp" -i "$here/2afc.dat" -o '!2afc'
"$program" -c "$here/observers.rsp" -i "$here/observers.csv" -o '!thresholds'
echo
echo "Yes/no experiment:  $out/example.out"
echo "2AFC experiment:    $out/2afc.out and $out/2afc.mtb"
echo "CSV table in and out: $out/thresholds.out, $out/thresholds.csv and $out/thresholds.html"
