#!/usr/bin/env bash
# Whole-program benchmark: the default analysis (no control file: one
# Normal(0,1) fit, the Spearman-Kaerber set and 200 bootstrap samples) of a
# yes/no data file of NCASES cases with 6 tested levels of 20 trials each.
# Prints the wall and CPU time (the workers' included), the cases per second
# and the peak memory.
#
# Usage: bench/bench_program.sh [-j WORKERS] [-d DIST] [-b SAMPLES] PATH/TO/ogivex [NCASES] [REPEATS]
#        bench/bench_program.sh -w FILE [NCASES]   (only writes the data file to FILE)
#   -j  the number of bootstrap workers (default: the program's, one per processor)
#   -d  fit this distribution text instead of Normal(0,1) (a control file
#       with NPROBIT 1 and the text is written)
#   -b  bootstrap samples per case instead of 200
#   -w  write the data file to FILE and stop (for a run of another program
#       on the same cases, as bench_vs_r.sh makes)
# Build the program in Release for figures worth comparing.
set -eu

workers=()
dist=
samples=
data_only=
while getopts "j:d:b:w:" opt; do
  case $opt in
    j) workers=(-j "$OPTARG") ;;
    d) dist=$OPTARG ;;
    b) samples=$OPTARG ;;
    w) data_only=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))

# The cases vary in location and spread; every case rises with the stimulus
# (none is pathological), and some reach 0 or 1 at the extreme levels.
write_cases() {
awk -v n="$1" 'BEGIN {
  for (c = 0; c < n; c++) {
    shift = (c % 7) * 0.3 - 0.9
    scale = 0.6 + (c % 5) * 0.25
    line = "0"
    for (i = 1; i <= 6; i++) line = line " " i
    print line " 7"
    less = ""; greater = ""
    for (i = 1; i <= 6; i++) {
      p = 1 / (1 + exp(-(i - 3.5 - shift) / scale))
      k = int(20 * p + 0.5)
      less = less (i > 1 ? " " : "") k
      greater = greater (i > 1 ? " " : "") (20 - k)
    }
    print less
    print greater
    print ""
  }
}'
}

if [ -n "$data_only" ]; then
  write_cases "${1:-100}" > "$data_only"
  exit 0
fi

program=$(realpath "$1")
ncases=${2:-100}
repeats=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
write_cases "$ncases" > "$work/ogivex.dat"

cd "$work"
{
  if [ -n "$dist" ]; then printf 'NPROBIT 1\n%s\n' "$dist"; fi
  if [ -n "$samples" ]; then printf 'NBOOTSAMPLES %s\n' "$samples"; fi
} > ogivex.rsp
for ((r = 1; r <= repeats; r++)); do
  rm -f ogivex.out
  /usr/bin/time -f "%e %U %S %M" -o time.txt "$program" "${workers[@]}" -i ogivex.dat \
    < /dev/null > console.txt 2>&1
  read -r wall user sys peak_kb < time.txt
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
  cases=$(grep -c -- "---- Case" ogivex.out)
  awk -v w="$wall" -v u="$cpu" -v m="$peak_kb" -v c="$cases" 'BEGIN {
    printf "cases %d  wall %.2f s  cpu %.2f s  %.2f cases/s (cpu)  peak memory %.1f MiB\n",
           c, w, u, (u > 0 ? c / u : 0), m / 1024
  }'
done
