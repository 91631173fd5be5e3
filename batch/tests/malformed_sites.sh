#!/usr/bin/env bash
# A sites file with malformed records (a short row, a bad number, a quoted
# number holding a comma, text after a closing quote, a quote inside a field,
# too many fields, unknown or empty regions, cells missing) and sites that the
# equations refuse (region PU below 10 percent impervious area, characteristics
# with no logarithm): each such site gets one error record naming its line and
# the reason, the other sites are estimated (one with a filled cell its region
# does not use, which is passed over), every record repeats the site's fields
# as typed, quoted fields with commas, quotes and line ends come out quoted, and
# the exit status is 2.
#
#   malformed_sites.sh BATCH SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
source_dir=$2

"$batch" --data "$source_dir/tests/data" "$here/fixtures/malformed_sites.csv" \
  >"$scratch/records.csv" 2>"$scratch/stderr"
expect_status "malformed sites" 2 $?
expect_same "the records" "$here/fixtures/malformed_sites.expected.csv" "$scratch/records.csv"
# The run ends with its summary: the sites by outcome, the failures by reason.
expect_text "the error stream" \
  "floodfreq-batch: 20 sites read, 5 estimated, 15 not estimated (4 malformed_row, 1 not_a_number, 1 decimal_comma, 1 unknown_region, 1 region_empty, 1 below_gate, 2 no_logarithm, 1 station_not_a_number, 1 cell_empty, 1 no_such_column, 1 beyond_single_precision: the error field of each record says why); warnings: 2 beyond_observed_data"$'\n' \
  "$scratch/stderr"
finish
