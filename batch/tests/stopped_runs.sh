#!/usr/bin/env bash
# A run that stops part way (a quote never closed, a region's model missing or
# a data file value that is not a finite number) ends with status 1 and one
# line on the error stream saying why, and leaves well-formed output: the
# records of the sites before it whole, and the JSON array closed.
#
#   stopped_runs.sh BATCH CHECK SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
check=$2
data=$3/tests/data

# stops NAME DATA SITES RECORDS MESSAGE: the run stops with MESSAGE after
# RECORDS whole records, in both formats.
stops() {
  local name=$1 folder=$2 sites=$3 records=$4 message=$5
  for format in csv json; do
    "$batch" --data "$folder" --format $format "$sites" >"$scratch/out.$format" 2>"$scratch/err"
    expect_status "$name ($format)" 1 $?
    expect_text "$name ($format): the error stream" "floodfreq-batch: $message"$'\n' "$scratch/err"
  done
  [ "$(wc -l <"$scratch/out.csv")" -eq $((records + 1)) ] ||
    fail "$name: $(wc -l <"$scratch/out.csv") CSV lines, expected $((records + 1))"
  "$check" same-records "$scratch/out.json" "$scratch/out.csv" ||
    fail "$name: the JSON records are not whole or not closed"
}

header="site,region,drainage_area,land_slope,limestone,basin_relief"
printf '%s\na1,A,8,0.12,,\na2,A,9,0.1,,\n"open,A,8,0.12,,\na3,A,8,0.12,,\n' "$header" \
  >"$scratch/open-quote.csv"
stops "a quote never closed" "$data" "$scratch/open-quote.csv" 22 \
  "$scratch/open-quote.csv, line 4: the quoted field 1 is never closed"

only_a=$(data_folder "$data") && sed -i '48,$d' "$only_a/mdregdat.txt"
printf '%s\na1,A,8,0.12,,\nb1,B,25,,12,800\na2,A,9,0.1,,\n' "$header" >"$scratch/a-then-b.csv"
stops "a region missing from the regression data" "$only_a" "$scratch/a-then-b.csv" 11 \
  "$only_a/mdregdat.txt, line 47: severe (24): end-of-file during read; to find every fault of the data files, run floodfreq-check --data $only_a"

# Values of the data files that are not finite numbers: FILE:EDIT:MESSAGE.
for case in \
  "velkarratnew.dat:1s/ 12.00 / 1e39 /:line 1: a drainage area is not a finite number (inf)" \
  "velkarratnew.dat:2s/ 0.9800 / -1e39 /:line 2: a ratio is not a finite number (-inf)" \
  "velkarratnew.dat:3s/ 38.0 / 1e39 /:line 3: a years of record is not a finite number (inf)" \
  "mdregdat.txt:2s/0.6779/1e39/:line 2: a t value is not a finite number (inf)" \
  "mdregdat.txt:3s/0.2000/1e20/:line 3: a standard error (squared) is not a finite number (inf)" \
  "mdregdat.txt:4s/2.28226/1e39/:line 4: a regression coefficient is not a finite number (inf)"; do
  IFS=: read -r file edit message <<<"$case"
  folder=$(data_folder "$data") && sed -i "$edit" "$folder/$file"
  cmp -s "$data/$file" "$folder/$file" && fail "$file: the edit $edit changed nothing"
  "$batch" --data "$folder" "$here/fixtures/transcript_sites.csv" >/dev/null 2>"$scratch/err"
  expect_status "$file: $message" 1 $?
  expect_text "$file: $message" "floodfreq-batch: $folder/$file, $message; to find every fault of the data files, run floodfreq-check --data $folder"$'\n' "$scratch/err"
done
finish
