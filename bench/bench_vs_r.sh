#!/usr/bin/env bash
# ogivex beside what a user would run in R instead, in one sitting:
#   1. the default analysis of 100 yes/no cases (one Normal fit, the
#      Spearman-Kaerber set, 200 bootstrap samples; bench_program.sh's cases)
#      with 1 and with 2 workers, against R's probit glm with 200 bootstrap
#      refits per case (r_default_probit.R);
#   2. the 2AFC study: Weibull(1,2,0) RRF, 2AFC, 1000 bootstrap samples, no
#      Spearman-Kaerber set, one worker, against glm with psyphy's
#      mafc.weib(2) link and 1000 bootstrap refits (r_2afc_weibull.R).
# Prints the CPU and wall seconds of each and the ratios R / ogivex (CPU for
# one worker, wall for two: two workers shorten the wait, not the work).
#
# Usage: bench/bench_vs_r.sh PATH/TO/ogivex [STUDY.csv]
#   STUDY.csv: the 2AFC study table (columns observer, condition, level,
#   trials, less); default ../shared/data/2afc_study.csv from the source tree.
# Needs Rscript with the psyphy package (Debian: r-base-core, r-cran-psyphy).
# Build ogivex in Release for figures worth comparing.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
study=$(realpath "${2:-$here/../../shared/data/2afc_study.csv}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the command after "--" in $work; leaves "cpu wall" in the variable
# named by $1.
timed() {
  local into=$1
  shift 2
  (cd "$work" && /usr/bin/time -f "%U %S %e" -o time.txt "$@" < /dev/null > /dev/null 2>&1)
  local user sys wall
  read -r user sys wall < "$work/time.txt"
  printf -v "$into" '%s %s' "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" "$wall"
}
show() {  # label "cpu wall"
  local cpu wall
  read -r cpu wall <<< "$2"
  printf '%-44s cpu %7.2f s  wall %7.2f s\n' "$1" "$cpu" "$wall"
}
ratio() {  # label numerator denominator
  printf '%-44s %.2f\n' "$1" "$(awk -v a="$2" -v b="$3" 'BEGIN { print (b > 0 ? a / b : 0) }')"
}

bash "$here/bench_program.sh" -w "$work/default.dat" 100
cp "$study" "$work/study.csv"
printf '2AFC\nNPROBIT 1\nWeibull(1,2,0) RRF\nNBOOTSAMPLES 1000\nNOCOMPUTESPEAR\nEND\n' \
  > "$work/study.rsp"
: > "$work/default.rsp"

timed d1 -- "$program" -j 1 -c default.rsp -i default.dat -o d1
timed d2 -- "$program" -j 2 -c default.rsp -i default.dat -o d2
timed dr -- Rscript "$here/r_default_probit.R" default.dat 200
timed s1 -- "$program" -j 1 -c study.rsp -i study.csv -o s1
timed sr -- Rscript "$here/r_2afc_weibull.R" study.csv 1000

show "default, 100 cases, ogivex -j 1" "$d1"
show "default, 100 cases, ogivex -j 2" "$d2"
show "default, 100 cases, R probit glm" "$dr"
show "2AFC study, ogivex -j 1" "$s1"
show "2AFC study, R glm + psyphy mafc.weib(2)" "$sr"
read -r d1cpu _ <<< "$d1"
read -r _ d2wall <<< "$d2"
read -r drcpu drwall <<< "$dr"
read -r s1cpu _ <<< "$s1"
read -r srcpu _ <<< "$sr"
ratio "default: R / ogivex -j 1 (cpu)" "$drcpu" "$d1cpu"
ratio "default: R / ogivex -j 2 (wall)" "$drwall" "$d2wall"
ratio "2AFC study: R / ogivex -j 1 (cpu)" "$srcpu" "$s1cpu"
