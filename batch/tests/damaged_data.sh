#!/usr/bin/env bash
# End-to-end test: regression data damaged as in floodfreq-check's table of
# planted faults (check/tests/findings.sh), where the equations then give
# discharges that are not finite or do not rise with the return period, or
# intervals that do not hold the discharge or the narrower intervals: the
# batch reports those sites as errors, never as estimates, and ends with
# status 2; the other regions' sites are estimated as with the sound file.
#
#   damaged_data.sh BATCH SOURCE_DIR
. "$(dirname "$0")/lib.sh"
batch=$(absolute "$1")
examples=$2/examples
sites=$examples/sites.csv

"$batch" --data "$examples" "$sites" >"$scratch/sound.csv" 2>/dev/null ||
  fail "the sample data: not every site estimated"
[ "$(grep -c $',true,combined,[a-z]*\r$' "$scratch/sound.csv")" -eq 66 ] ||
  fail "the sample data are not marked"

# run_case NAME SED_SCRIPT ERROR: the region A site of the sample sites gets
# ERROR, its only record; every other site's records are those of the sound file,
# but for their sample_data field: the damaged data are no longer the sample data.
run_case() {
  local name=$1 script=$2 error=$3
  local dir="$scratch/$name"
  mkdir -p "$dir"
  cp "$examples/mdregdat.txt" "$examples/velkarratnew.dat" "$dir/"
  sed -i -e "$script" "$dir/mdregdat.txt"
  "$batch" --data "$dir" "$sites" >"$dir/out.csv" 2>"$dir/err"
  expect_status "$name" 2 $?
  expect_text "$name: the error stream" \
    "floodfreq-batch: 6 sites read, 5 estimated, 1 not estimated (1 result_not_valid: the error field of each record says why)"$'\n' \
    "$dir/err"
  grep -v '^Bridge 7 on the ridge road,' "$scratch/sound.csv" | sed -E 's/,true(,combined,[a-z]+\r)$/,false\1/' \
    >"$dir/others-expected"
  grep -v '^Bridge 7 on the ridge road,' "$dir/out.csv" >"$dir/others"
  expect_same "$name: the other sites' records" "$dir/others-expected" "$dir/others"
  grep '^Bridge 7 on the ridge road,' "$dir/out.csv" >"$dir/site"
  [ "$(wc -l <"$dir/site")" -eq 1 ] || fail "$name: the site has records of estimates"
  expect_contains "$name: the site's error" "$error" "$dir/site"
  # The JSON form: the same error, no estimates.
  "$batch" --data "$dir" --format jsonl "$sites" 2>/dev/null | head -n 1 >"$dir/site.json"
  expect_contains "$name: the JSON record's error" "\"error\":\"$error\"" "$dir/site.json"
  expect_contains "$name: the JSON record's estimates" '"estimates":[]}' "$dir/site.json"
}

# An exponent typed one too high in the 1.5-year intercept.
run_case exponent_typo '5s/2.275913E+00/2.275913E+01/' \
  'the estimate is not reported: the 1.75-year discharge, 380.8 cfs, is not above the 1.5-year one, 4.555e+22 cfs'
# A decimal comma: the 1.5-year intercept is read as 2 and its slope
# coefficient as 275913.
run_case decimal_comma '5s/2.275913E+00/2,275913E+00/' \
  'the estimate is not reported: the 1.5-year discharge is not a finite number (inf)'
# A slash that ends the read of the 1.5-year coefficients after the intercept.
run_case slash_ends_read '5s/ 6.349362E-01 / \/ 6.349362E-01 /' \
  'the estimate is not reported: the 1.5-year discharge, 172.6 cfs, is not above the 1.25-year one, 276 cfs'
# Region A's 50 percent t value typed negative: its intervals turn inside out.
run_case t_negative '2s/0.681178/-0.681178/' \
  'the estimate is not reported: the lower bound of the 1.25-year 50 percent interval, 293.2 cfs, is above the 1.25-year discharge, 276 cfs'
# Its 67 percent t value below the 50 percent one: the 67 percent interval
# lies within the 50 percent one.
run_case t_not_increasing '2s/0.987110/0.5/' \
  'the estimate is not reported: the lower bound of the 1.25-year 67 percent interval, 264 cfs, is above that of the 1.25-year 50 percent interval, 259.8 cfs'

finish
