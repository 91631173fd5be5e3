#!/usr/bin/env bash
# --help describes the command and the sites file; --version names the
# program and its version; --format json writes one JSON object.
#
#   command_line.sh BATCH VERSION SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
version=$2
source_dir=$3

"$batch" --help >"$scratch/help" 2>"$scratch/err"
expect_status "--help" 0 $?
expect_text "--help: the error stream" "" "$scratch/err"
for text in "Usage: floodfreq-batch [OPTIONS] SITES.csv" "--data DIR" "--format csv|json|jsonl|geojson" \
  "--delimiter ,|;|tab" "-o,--output FILE" \
  "--plot DIR" "--version" "drainage_area    square miles" "station          optional" \
  "Exit status: 0 when every site was estimated, 2 when some sites were not"; do
  expect_contains "--help" "$text" "$scratch/help"
done

"$batch" --version >"$scratch/version" 2>"$scratch/err"
expect_status "--version" 0 $?
expect_text "--version" "floodfreq-batch $version"$'\n' "$scratch/version"

# Help and version text that cannot be written is a failure.
for option in --help --version; do
  "$batch" $option >/dev/full 2>"$scratch/err"
  expect_status "$option to a full device" 1 $?
  expect_text "$option to a full device: the error stream" \
    "floodfreq-batch: standard output: cannot write"$'\n' "$scratch/err"
done

# The data folder defaults to the working folder.
cp "$source_dir/tests/data/mdregdat.txt" "$source_dir/tests/data/velkarratnew.dat" "$scratch/"
(cd "$scratch" && "$batch" "$here/fixtures/negative_leverage_sites.csv" >"$scratch/here.csv")
expect_status "data in the working folder" 0 $?
"$batch" --data "$source_dir/tests/data" "$here/fixtures/negative_leverage_sites.csv" >"$scratch/there.csv"
expect_same "data in the working folder" "$scratch/there.csv" "$scratch/here.csv"

"$batch" --data "$source_dir/tests/data" --format json "$here/fixtures/transcript_sites.csv" \
  >"$scratch/records.json"
expect_status "--format json" 0 $?
head -c 11 "$scratch/records.json" | cmp -s - <(printf '{"program":') || fail "the JSON does not open an object"
tail -c 4 "$scratch/records.json" | cmp -s - <(printf '\n]}\n') || fail "the JSON does not close its array of sites"
[ "$(grep -c '^{"site":' "$scratch/records.json")" -eq 36 ] || fail "not one JSON site object a line"
finish
