#!/usr/bin/env bash
# Inputs that are not what they should be. Two header names that JSON would
# write as one key (the same but for case, the blanks around them, or bytes
# that are not UTF-8) stop the run before any record, naming both columns with
# their numbers; names that JSON writes apart stay two keys. Every case runs
# in a scratch folder, and what is left there is compared.
#
#   odd_inputs.sh BATCH SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$(absolute "$1")
data=$2/tests/data
work=$scratch/work
mkdir -p "$work"
cd "$work" || exit 1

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
