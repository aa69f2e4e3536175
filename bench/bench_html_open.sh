#!/usr/bin/env bash
# How long headless Chromium takes to open the HTML page of a 1000-case run
# (the table of html_bench_data.sh, one Normal fit, the Spearman-Kaerber
# set, 20 bootstrap samples). Each PROGRAM writes its page from the same
# data; html_in_browser.py then opens the pages in turn, RUNS times each.
# Give two builds (before and after a change) to compare them in one sitting.
#
# Needs Debian's chromium (apt-get install chromium).
# Usage: bench/bench_html_open.sh PROGRAM [PROGRAM ...]   (env: NCASES, RUNS)
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench/html_bench_data.sh" "${NCASES:-1000}" > "$work/data.csv"
printf 'INFILE ../data.csv\nOUTFILE !run\nNBOOTSAMPLES 20\nWRITEHTML\n' > "$work/html.rsp"
pages=()
n=0
for program in "$@"; do
  n=$((n + 1))
  mkdir "$work/$n"
  binary=$(realpath "$program")
  (cd "$work/$n" && "$binary" -c ../html.rsp < /dev/null > /dev/null 2>&1)
  pages+=("$work/$n/run.html")
  echo "$work/$n/run.html: $program"
done
python3 "$bench/html_in_browser.py" open-time --runs "${RUNS:-5}" "${pages[@]}"
