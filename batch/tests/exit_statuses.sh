#!/usr/bin/env bash
# The exit statuses and failure messages of the batch: 0 when every site was
# estimated, 2 when some were not, 1 (with one line naming the file, and its
# line where one is to blame) when the sites file or a data file cannot be
# read, the output cannot be written or the command line is wrong.
#
#   exit_statuses.sh BATCH SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
source_dir=$2
data=$source_dir/tests/data
sites=$here/fixtures/transcript_sites.csv

# run_case NAME STATUS EXPECTED_STDERR ARGUMENT...: stdout goes to $scratch/out.
run_case() {
  local name=$1 status=$2 stderr=$3
  shift 3
  "$batch" "$@" >"$scratch/out" 2>"$scratch/err"
  expect_status "$name" "$status" $?
  expect_text "$name: the error stream" "$stderr" "$scratch/err"
}

run_case "every site estimated" 0 "" --data "$data" "$sites"
run_case "some sites not estimated" 2 \
  "floodfreq-batch: 20 sites read, 5 estimated, 15 not estimated (4 malformed_row, 1 not_a_number, 1 decimal_comma, 1 unknown_region, 1 region_empty, 1 below_gate, 2 no_logarithm, 1 station_not_a_number, 1 cell_empty, 1 no_such_column, 1 beyond_single_precision: the error field of each record says why); warnings: 2 beyond_observed_data"$'\n' \
  --data "$data" "$here/fixtures/malformed_sites.csv"
# --quiet: the summary alone, and the same exit status.
run_case "some sites not estimated, --quiet" 2 "$(cat "$scratch/err")"$'\n' \
  --quiet --data "$data" "$here/fixtures/malformed_sites.csv"
printf 'site,region,drainage_area\r\n' >"$scratch/header-only.csv"
run_case "a header and no site" 0 "" --data "$data" "$scratch/header-only.csv"
expect_text "no site: the records" \
  "site,region,drainage_area,$(head -n 1 "$here/fixtures/malformed_sites.expected.csv" | cut -d, -f8-)"$'\n' \
  "$scratch/out"

# The sites file.
run_case "missing sites file" 1 \
  "floodfreq-batch: $scratch/none.csv: cannot open the file (No such file or directory)"$'\n' \
  --data "$data" "$scratch/none.csv"
run_case "sites file is a folder" 1 \
  "floodfreq-batch: $scratch: cannot read the file (Is a directory)"$'\n' --data "$data" "$scratch"
: >"$scratch/empty.csv"
run_case "empty sites file" 1 \
  "floodfreq-batch: $scratch/empty.csv, line 1: no header row (the file is empty)"$'\n' \
  --data "$data" "$scratch/empty.csv"
printf '\n\nsite,drainage_area,land_slope\na,10,0.1\n' >"$scratch/no-region.csv"
run_case "no region column" 1 \
  "floodfreq-batch: $scratch/no-region.csv, line 3: the header has no column region"$'\n' \
  --data "$data" "$scratch/no-region.csv"
printf 'site,Region,drainage_area, region \n' >"$scratch/twice.csv"
run_case "a column twice" 1 \
  "floodfreq-batch: $scratch/twice.csv, line 1: columns 2 (\"Region\") and 4 (\" region \") have the same name; give each column a name of its own"$'\n' \
  --data "$data" "$scratch/twice.csv"
printf 'site,region,drainage_area,land_slope\na,A,10,0.1\n"b,A,10,0.1\nc,A,10,0.1\n' >"$scratch/open-quote.csv"
run_case "a quote never closed" 1 \
  "floodfreq-batch: $scratch/open-quote.csv, line 3: the quoted field 1 is never closed"$'\n' \
  --data "$data" "$scratch/open-quote.csv"

# The data files: each message ends with the hint to run the checker.
hint() { echo "; to find every fault of the data files, run floodfreq-check --data $1"; }
no_model=$(data_folder "$data") && rm "$no_model/mdregdat.txt"
run_case "missing regression data file" 1 \
  "floodfreq-batch: $no_model/mdregdat.txt: severe (29): file not found$(hint "$no_model")"$'\n' \
  --data "$no_model" "$sites"
no_stations=$(data_folder "$data") && rm "$no_stations/velkarratnew.dat"
run_case "missing station file" 1 \
  "floodfreq-batch: $no_stations/velkarratnew.dat: severe (29): file not found$(hint "$no_stations")"$'\n' \
  --data "$no_stations" "$sites"
bad_model=$(data_folder "$data") && sed -i '3s/0.2080/0.2O80/' "$bad_model/mdregdat.txt"
run_case "a bad number in the regression data" 1 \
  "floodfreq-batch: $bad_model/mdregdat.txt, line 3: severe (59): syntax error in a free-form value$(hint "$bad_model")"$'\n' \
  --data "$bad_model" "$sites"
only_a=$(data_folder "$data") && sed -i '48,$d' "$only_a/mdregdat.txt"
run_case "a region missing from the regression data" 1 \
  "floodfreq-batch: $only_a/mdregdat.txt, line 47: severe (24): end-of-file during read$(hint "$only_a")"$'\n' \
  --data "$only_a" "$sites"
run_case "regions the sites do not use need no section" 0 "" \
  --data "$only_a" "$here/fixtures/negative_leverage_sites.csv"
bad_station=$(data_folder "$data") && sed -i '2s/ 50.00 / 5O.00 /' "$bad_station/velkarratnew.dat"
run_case "a bad number in the station file" 1 \
  "floodfreq-batch: $bad_station/velkarratnew.dat, line 2: severe (59): syntax error in a free-form value$(hint "$bad_station")"$'\n' \
  --data "$bad_station" "$sites"
cut_station=$(data_folder "$data") && sed -i '8s/ 1.0000 62.0$//' "$cut_station/velkarratnew.dat"
run_case "an entry cut short in the station file" 1 \
  "floodfreq-batch: $cut_station/velkarratnew.dat, line 8: severe (24): end-of-file during read$(hint "$cut_station")"$'\n' \
  --data "$cut_station" "$sites"

# The output.
: >"$scratch/a-file"
run_case "plot folder inside a file" 1 \
  "floodfreq-batch: $scratch/a-file/plots: cannot create the plot folder (Not a directory)"$'\n' \
  --data "$data" --plot "$scratch/a-file/plots" "$sites"
"$batch" --data "$data" "$sites" >/dev/full 2>"$scratch/err"
expect_status "a full output" 1 $?
expect_text "a full output: the error stream" \
  "floodfreq-batch: standard output: cannot write (No space left on device)"$'\n' "$scratch/err"

# The command line.
run_case "no sites file named" 1 $'SITES.csv is required\nRun with --help for more information.\n'
run_case "an unknown format" 1 \
  $'--format: xml not in {csv,json,jsonl,geojson}\nRun with --help for more information.\n' --format xml "$sites"
run_case "an empty plot folder" 1 \
  $'--plot: the folder name is empty\nRun with --help for more information.\n' --plot "" "$sites"
run_case "an unknown option" 1 \
  $'The following argument was not expected: --fast\nRun with --help for more information.\n' \
  --fast "$sites"
finish
