#!/usr/bin/env bash
# Runs the built program on every fixture case in tests/e2e/cases and compares
# what it writes with what is expected. Usage: run_e2e.sh PATH/TO/ogivex
#
# A case is one folder holding:
#   in/              files copied into a fresh temporary folder before the run
#   args             the program's arguments, one per line (absent: none)
#   stdin            what the keyboard types (absent: nothing, end of input)
#   exit_code        the expected exit code (absent: 0)
#   expected/        files that must exist afterwards with exactly this content
#   output_contains  lines that must each appear in the console output
#   stdout_contains, stderr_contains
#                    lines that must each appear on that one stream
#   stdout_lacks     lines that must not appear on standard output
#   absent           names of files that must not exist afterwards, one per line
#   present          names of files that must exist afterwards (any content)
#   output_lacks     lines that must not appear in the console output
#   check            a bash script run afterwards in the temporary folder, for
#                    what a fixed file cannot express (random numbers, more
#                    runs); it gets OGIVEX (the program), E2E_TOOLS (the tools
#                    folder) and CASE_DIR (the case folder); non-zero fails
set -u

program=$(realpath "$1")
cases_dir="$(cd "$(dirname "$0")" && pwd)/cases"
tools_dir="$(cd "$(dirname "$0")" && pwd)/tools"
failures=0
count=0

fail() {
  echo "FAIL $case_name: $*"
  failed=1
}

for case_path in "$cases_dir"/*/; do
  case_name=$(basename "$case_path")
  count=$((count + 1))
  failed=0
  work=$(mktemp -d)
  [ -d "$case_path/in" ] && cp -R "$case_path/in/." "$work/"

  args=()
  if [ -f "$case_path/args" ]; then
    mapfile -t args < "$case_path/args"
  fi
  input=/dev/null
  [ -f "$case_path/stdin" ] && input="$case_path/stdin"

  (cd "$work" && "$program" "${args[@]}" < "$input" > "$work/.stdout" 2> "$work/.stderr")
  code=$?
  cat "$work/.stdout" "$work/.stderr" > "$work/.console"

  expected_code=0
  [ -f "$case_path/exit_code" ] && expected_code=$(tr -d '[:space:]' < "$case_path/exit_code")
  [ "$code" = "$expected_code" ] || fail "exit code $code, expected $expected_code"

  if [ -d "$case_path/expected" ]; then
    while IFS= read -r -d '' expected; do
      name=${expected#"$case_path/expected/"}
      written="$work/$name"
      # A report that opens with the provenance of its run (date, command
      # line) is compared from its first case on, unless the expected file
      # shows the block too.
      if [ -f "$written" ] && [[ "$name" == *.out ]] &&
         head -n 1 "$written" | grep -q '^Report of ogivex ' &&
         ! head -n 1 "$expected" | grep -q '^Report of ogivex '; then
        sed '1,/^$/d' "$written" > "$work/.without_provenance"
        written="$work/.without_provenance"
      fi
      if [ ! -f "$work/$name" ]; then
        fail "$name was not written"
      elif ! diff -u "$expected" "$written" > "$work/.diff"; then
        fail "$name differs from the expected file:"
        cat "$work/.diff"
      fi
    done < <(find "$case_path/expected" -type f -print0)
  fi

  if [ -f "$case_path/output_contains" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      [ -z "$line" ] && continue
      grep -qF -- "$line" "$work/.console" || fail "console output lacks: $line"
    done < "$case_path/output_contains"
  fi

  for stream in stdout stderr; do
    [ -f "$case_path/${stream}_contains" ] || continue
    while IFS= read -r line || [ -n "$line" ]; do
      [ -z "$line" ] && continue
      grep -qF -- "$line" "$work/.$stream" || fail "$stream lacks: $line"
    done < "$case_path/${stream}_contains"
  done

  if [ -f "$case_path/stdout_lacks" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      [ -z "$line" ] && continue
      grep -qF -- "$line" "$work/.stdout" && fail "stdout shows: $line"
    done < "$case_path/stdout_lacks"
  fi

  if [ -f "$case_path/output_lacks" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      [ -z "$line" ] && continue
      grep -qF -- "$line" "$work/.console" && fail "console output shows: $line"
    done < "$case_path/output_lacks"
  fi

  if [ -f "$case_path/absent" ]; then
    while IFS= read -r name || [ -n "$name" ]; do
      [ -z "$name" ] && continue
      [ -e "$work/$name" ] && fail "$name should not exist"
    done < "$case_path/absent"
  fi

  if [ -f "$case_path/present" ]; then
    while IFS= read -r name || [ -n "$name" ]; do
      [ -z "$name" ] && continue
      [ -e "$work/$name" ] || fail "$name was not written"
    done < "$case_path/present"
  fi

  if [ -f "$case_path/check" ]; then
    if ! (cd "$work" && OGIVEX="$program" E2E_TOOLS="$tools_dir" CASE_DIR="$case_path" \
          bash "$case_path/check" > "$work/.check" 2>&1); then
      fail "its check failed:"
      cat "$work/.check"
    fi
  fi

  if [ "$failed" = 1 ]; then
    echo "---- standard output of $case_name ----"
    cat "$work/.stdout"
    echo "---- standard error of $case_name ----"
    cat "$work/.stderr"
    echo "----"
    failures=$((failures + 1))
  else
    echo "ok   $case_name"
    # A check that leaves part of its work undone for want of a tool says so
    # in a line that begins with SKIPPED; it shows in the test output.
    if [ -f "$work/.check" ]; then grep '^SKIPPED' "$work/.check" | sed 's/^/     /' || true; fi
  fi
  rm -rf "$work"
done

echo "$((count - failures)) of $count end-to-end cases passed"
[ "$failures" = 0 ] && [ "$count" -gt 0 ]
