#!/usr/bin/env bash
# Made-up sites of all six regions, a quarter of them with a station, typed
# into the console program one after another, give the same report numbers and
# closing lines as the batch gives for the sites file.
#
#   matches_console.sh BATCH CHECK GENERATOR CONSOLE SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$(absolute "$1")
check=$(absolute "$2")
generator=$(absolute "$3")
console=$(absolute "$4")
source_dir=$5
work=$scratch/work
mkdir -p "$work"
cp "$source_dir/examples/mdregdat.txt" "$source_dir/examples/velkarratnew.dat" "$work/"
cd "$work" || exit 1

"$generator" 300 20240601 velkarratnew.dat >sites.csv
"$check" answers sites.csv >answers.txt
"$console" <answers.txt >console.txt 2>console.err
expect_status "console program" 0 $?
"$batch" sites.csv >records.csv
expect_status "batch" 0 $?
"$check" compare records.csv report.txt || fail "the records differ from the console program's report"
finish
