#!/usr/bin/env bash
# Checks the README's example session against the program: the session block
# must be exactly what the program writes, answers echoed as a terminal shows
# them, for the answers in examples/answers.txt on the sample data, and the
# report file must hold the session's report lines.
#
#   readme_test.sh ECHO_PROGRAM SOURCE_DIR
set -eu
program=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$source_dir"/examples/mdregdat.txt "$source_dir"/examples/velkarratnew.dat "$scratch"/

source "$(dirname "$0")/readme_block.sh"
readme_block '<!-- example session -->' "$source_dir/README.md" >"$scratch/want-session"
(cd "$scratch" && "$program" <"$source_dir/examples/answers.txt" | tr -d '\r' >"$scratch/got-session")
if ! diff -u "$scratch/want-session" "$scratch/got-session"; then
  echo "README.md: the example session differs from the program's output (above)"
  exit 1
fi
# The report file holds the session's lines from the report header (its two
# empty lines) to the adjustment line.
awk '/^ Flood frequency estimates for$/ { start = NR - 2 } { line[NR] = $0 }
     END { for (i = start; i < NR - 1; ++i) print line[i] }' "$scratch/got-session" >"$scratch/want-report"
tr -d '\r' <"$scratch/peaks.txt" >"$scratch/got-report"
if ! diff -u "$scratch/want-report" "$scratch/got-report"; then
  echo "README.md: the report file differs from the session's report lines (above)"
  exit 1
fi
