#!/usr/bin/env bash
# The batch gives, field by field, the numbers and closing lines of the console
# program's reports in the transcript tests, for the same sites and data. The
# site identifiers of each fixture name the transcript whose report holds the
# site ("b_sites/3": the third site of transcript b_sites).
#
#   matches_transcripts.sh BATCH CHECK SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
check=$2
source_dir=$3
transcripts=$source_dir/tests/transcripts

# compare_with_transcripts SITES DATA_DIR FORMAT_CHECK
compare_with_transcripts() {
  local sites=$1 data=$2 name
  name=$(basename "$sites" .csv)
  "$batch" --data "$data" "$sites" >"$scratch/$name.csv"
  expect_status "$name" 0 $?
  local site_column reports=()
  site_column=$(head -n 1 "$sites" | tr -d '\r' | tr ',' '\n' | grep -nx site | cut -d: -f1)
  for case_name in $(tail -n +2 "$sites" | cut -d, -f"$site_column" | cut -d/ -f1 | uniq); do
    reports+=("$transcripts/$case_name/expected/files/report.txt")
  done
  "$check" compare "$scratch/$name.csv" "${reports[@]}" || fail "$name: the records differ from the reports"
  # The JSON records hold the same values as the CSV ones.
  "$batch" --data "$data" --format json "$sites" >"$scratch/$name.json"
  expect_status "$name as JSON" 0 $?
  "$check" same-records "$scratch/$name.json" "$scratch/$name.csv" ||
    fail "$name: the JSON records differ from the CSV ones"
}

compare_with_transcripts "$here/fixtures/transcript_sites.csv" "$source_dir/tests/data"
compare_with_transcripts "$here/fixtures/negative_leverage_sites.csv" \
  "$(data_folder "$source_dir/tests/data" "$transcripts/a_negative_leverage/files")"
finish
