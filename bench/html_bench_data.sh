#!/usr/bin/env bash
# The CSV table of the HTML benchmarks: NCASES cases of 6 levels of 20
# trials each, logistic observers of 7 thresholds and 5 spreads.
# Usage: bench/html_bench_data.sh [NCASES] > data.csv
awk -v n="${1:-1000}" 'BEGIN {
  print "case,level,trials,less"
  for (c = 0; c < n; c++) {
    shift = (c % 7) * 0.3 - 0.9
    scale = 0.6 + (c % 5) * 0.25
    for (i = 1; i <= 6; i++) {
      p = 1 / (1 + exp(-(i - 3.5 - shift) / scale))
      print "c" c "," i ",20," int(20 * p + 0.5)
    }
  }
}'
