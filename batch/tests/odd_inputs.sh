#!/usr/bin/env bash
# Inputs that are not what they should be. Data files that are not regular
# files (a FIFO, a device like /dev/zero, a folder) are refused before they are
# read or digested. Two header names that JSON would write as one key (the
# same but for case or the blanks around them) stop the run before any
# record, naming both columns with their numbers; a file that is not UTF-8 is
# read as Windows-1252, its names apart, or with --encoding utf-8 refused at
# the line of its first such byte. A JSON output that a failure cut short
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
# Bytes that are not UTF-8 are never replaced: a sites file that is not valid
# UTF-8 is read as Windows-1252 (a note says so), where every byte is a
# character, so names that differ in such bytes stay apart; with --encoding
# utf-8 the run stops at the first such byte, naming its line.
note="floodfreq-batch: note: sites.csv, line 1: not valid UTF-8; the file is read as Windows-1252 (--encoding names another)"
printf 'site,region,drainage_area,land_slope,lat,lon,n\xff,n\xfe,n\xef\xbf\xbd,N\xc0,caf\xc3\xa9,cafe\n' >sites.csv
printf 'a,A,8,0.12,39.6,-78.7,one,two,three,four,five,six\n' >>sites.csv
for format in json geojson; do
  "$batch" --data "$data" --format $format sites.csv >apart.$format 2>"$scratch/err"
  expect_status "names apart ($format)" 0 $?
  expect_text "names apart ($format): the error stream" "$note"$'\n' "$scratch/err"
  expect_contains "names apart ($format): the keys and cells in Windows-1252" \
    "$(printf '"n\xc3\xbf":"one","n\xc3\xbe":"two","n\xc3\xaf\xc2\xbf\xc2\xbd":"three","N\xc3\x80":"four","caf\xc3\x83\xc2\xa9":"five","cafe":"six"')" \
    apart.$format
done
"$batch" --data "$data" --encoding utf-8 -o out sites.csv 2>"$scratch/err"
expect_status "not UTF-8, --encoding utf-8" 1 $?
expect_text "not UTF-8, --encoding utf-8: the error stream" \
  'floodfreq-batch: sites.csv, line 1: not valid UTF-8: \xFF after "rea,land_slope,lat,lon,n"; name the file'"'"'s encoding with --encoding (cp1252 for Windows-1252)'$'\n' \
  "$scratch/err"
rm -f apart.*
expect_text "not UTF-8: the files left" "sites.csv"$'\n' <(ls -A)
finish
