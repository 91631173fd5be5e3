#!/usr/bin/env bash
# Inputs that are not what they should be. Data files that are not regular
# files (a FIFO, a device like /dev/zero, a folder) are refused before they are
# read or digested. Two header names that JSON would write as one key (the
# same but for case, the blanks around them, or bytes that are not UTF-8) stop
# the run before any record, naming both columns with their numbers; names
# that JSON writes apart stay two keys. A JSON output that a failure cut short
# ends saying so ("complete": false and the failure), JSON lines with a last
# line of it; a complete one has neither, and -o keeps the earlier file. Every
# case runs in a scratch folder, and what is left there is compared.
#
#   odd_inputs.sh BATCH SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$(absolute "$1")
data=$2/tests/data
work=$scratch/work
mkdir -p "$work"
cd "$work" || exit 1

printf 'site,region,drainage_area,land_slope\na1,A,8,0.12\n' >one.csv
hint() { echo "; to find every fault of the data files, run floodfreq-check --data $1"; }

# Data files that are not regular files: refused at once (a FIFO without a
# writer would keep the batch waiting, a device like /dev/zero reading), the
# message naming the file and what it is; nothing is left of -o.
for file in mdregdat.txt velkarratnew.dat; do
  for kind in fifo device folder; do
    folder=$(data_folder "$data")
    rm "$folder/$file"
    case $kind in
      fifo) mkfifo "$folder/$file" && words="a FIFO" ;;
      device) mknod "$folder/$file" c 1 5 2>/dev/null || continue; words="a character device" ;;
      folder) mkdir "$folder/$file" && words="a folder" ;;
    esac
    echo "the records of an earlier run" >out.csv
    timeout 10 "$batch" --data "$folder" -o out.csv one.csv >"$scratch/out" 2>"$scratch/err"
    expect_status "$file as $words" 1 $?
    expect_text "$file as $words: the error stream" \
      "floodfreq-batch: $folder/$file: severe (30): open failure (not a regular file but $words)$(hint "$folder")"$'\n' \
      "$scratch/err"
    expect_text "$file as $words: the earlier output" "the records of an earlier run"$'\n' out.csv
    expect_text "$file as $words: the files left" $'one.csv\nout.csv\n' <(ls -A)
  done
done

# A JSON output that a failure cut short (a region of the second site has no
# section in the regression data file): the sites before it, then the
# failure; -o leaves the earlier file as it was.
only_a=$(data_folder "$data") && sed -i '48,$d' "$only_a/mdregdat.txt"
printf 'site,region,drainage_area,land_slope,limestone,basin_relief,lat,lon\n' >a-then-b.csv
printf 'a1,A,8,0.12,,,39.6,-78.7\nb1,B,25,,12,800,39.7,-77.7\na2,A,9,0.1,,,39.6,-78.9\n' \
  >>a-then-b.csv
failure="$only_a/mdregdat.txt, line 47: severe (24): end-of-file during read$(hint "$only_a")"
for format in json jsonl geojson; do
  "$batch" --data "$only_a" --format $format a-then-b.csv >"cut.$format" 2>"$scratch/err"
  expect_status "a run cut short ($format)" 1 $?
  expect_text "a run cut short ($format): the error stream" "floodfreq-batch: $failure"$'\n' \
    "$scratch/err"
  grep -q '"a1"' "cut.$format" || fail "a run cut short ($format): the first site is missing"
  grep -q '"a2"' "cut.$format" && fail "a run cut short ($format): a site after the failure"
  echo "the records of an earlier run" >out.$format
  "$batch" --data "$only_a" --format $format -o out.$format a-then-b.csv 2>/dev/null
  expect_text "a run cut short ($format): the earlier output" "the records of an earlier run"$'\n' \
    out.$format
  "$batch" --data "$data" --format $format a-then-b.csv >"whole.$format"
  grep -q '"complete"' "whole.$format" && fail "a complete run ($format) says it is not"
done
expect_text "a JSON document cut short: its end" \
  "],\"complete\":false,\"failure\":\"$failure\"}"$'\n' <(tail -n 1 cut.json)
expect_text "JSON lines cut short: the last line" \
  "{\"complete\":false,\"failure\":\"$failure\"}"$'\n' <(tail -n 1 cut.jsonl)
[ "$(wc -l <cut.jsonl)" -eq 2 ] || fail "JSON lines cut short: $(wc -l <cut.jsonl) lines"
expect_text "a GeoJSON collection cut short: its end" \
  "],\"complete\":false,\"failure\":\"$failure\"}"$'\n' <(tail -n 1 cut.geojson)
rm -f cut.* whole.* out.* a-then-b.csv one.csv

own="; give each column a name of its own"
# same_names NAME HEADER MESSAGE: the header stops every format with status 1
# and MESSAGE, and -o out leaves no file at all.
same_names() {
  local name=$1 header=$2 message=$3
  printf '%s\na,A,8,0.12,x,y\n' "$header" >sites.csv
  for format in csv json jsonl geojson; do
    "$batch" --data "$data" --format $format -o out sites.csv 2>"$scratch/err"
    expect_status "$name ($format)" 1 $?
    expect_text "$name ($format): the error stream" \
      "floodfreq-batch: sites.csv, line 1: $message$own"$'\n' "$scratch/err"
  done
  expect_text "$name: the files left" "sites.csv"$'\n' <(ls -A)
}

same_names "names that differ in case" "site,region,drainage_area,land_slope,Note,NOTE" \
  'columns 5 ("Note") and 6 ("NOTE") have the same name'
same_names "names that differ in bytes that are not UTF-8" \
  "$(printf 'site,region,drainage_area,land_slope,lat,n\xff,n\xfe')" \
  'columns 6 ("n\xFF") and 7 ("n\xFE") have the same name once their bytes that are not UTF-8 are replaced'
same_names "a name that is a replacement character as typed" \
  "$(printf 'site,region,drainage_area,land_slope,lat,n\xef\xbf\xbd,N\xc0')" \
  "$(printf 'columns 6 ("n\xef\xbf\xbd") and 7 ("N\\xC0") have the same name once their bytes that are not UTF-8 are replaced')"

# Names that JSON writes apart: every column is a key of its own, in JSON and
# in GeoJSON, its cell as typed but for the bytes that are not UTF-8.
printf 'site,region,drainage_area,land_slope,lat,lon,n\xff,n\xff\xff,caf\xc3\xa9,cafe\n' >apart.csv
printf 'a,A,8,0.12,39.6,-78.7,one,two,three,four\n' >>apart.csv
"$batch" --data "$data" --format json apart.csv >apart.json 2>"$scratch/err"
expect_status "names apart" 0 $?
expect_contains "names apart: the JSON inputs" \
  "$(printf '"n\xef\xbf\xbd":"one","n\xef\xbf\xbd\xef\xbf\xbd":"two","caf\xc3\xa9":"three","cafe":"four"')" \
  apart.json
"$batch" --data "$data" --format geojson apart.csv >apart.geojson 2>"$scratch/err"
expect_status "names apart (GeoJSON)" 0 $?
expect_contains "names apart: the GeoJSON properties" \
  "$(printf '"n\xef\xbf\xbd":"one","n\xef\xbf\xbd\xef\xbf\xbd":"two","caf\xc3\xa9":"three","cafe":"four"')" \
  apart.geojson
finish
