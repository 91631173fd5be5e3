#!/usr/bin/env bash
# End-to-end tests of floodfreq-check: the real executable in a scratch folder,
# on the sample data with one planted fault per case. Each case names the file
# it edits, the edit (a sed script), the exit status and the findings expected
# beyond the sample data's own two warnings, each as "FILE:LINE:COLUMN: severity
# [code]" ("FILE:LINE: ..." for a finding about a whole line).
#
#   findings.sh CHECK SOURCE_DIR
. "$(dirname "$0")/../../tests/test_helpers.sh"
check=$(absolute "$1")
source_dir=$2

R=mdregdat.txt
S=velkarratnew.dat
# The warnings the sample data hold on purpose.
baseline="$S:34:129: warning [ratio-one]
$S:168: warning [entries-past-limit]"

# A checker built without Boost.Math does not fit the t values to one Student's
# t distribution, and says so in a note: its cases expect no such finding.
"$check" --data "$source_dir/examples" >/dev/null 2>"$scratch/note"
without_t_fit() {
  if grep -q '^floodfreq-check: note: ' "$scratch/note"; then grep -v 't-values-inconsistent'; else cat; fi
}

# Findings of the checker's text output as "FILE:LINE:COLUMN: severity [code]".
findings_of() {
  sed -n -E 's/^([^:]+(:[0-9]+(:[0-9]+)?)?): (error|warning): .*(\[[a-z-]+\])$/\1: \4 \5/p' "$1"
}

# run_case NAME FILE SED_SCRIPT STATUS EXPECTED_FINDINGS [BASELINE]
# (a SED_SCRIPT of "rm" removes the file)
run_case() {
  local name=$1 file=$2 script=$3 status=$4 expected=$5 base=${6-$baseline}
  local dir="$scratch/$name"
  mkdir -p "$dir"
  cp "$source_dir/examples/$R" "$source_dir/examples/$S" "$dir/"
  if [ "$script" = rm ]; then
    rm "$dir/$file"
  elif [ -n "$script" ]; then
    sed -i -e "$script" "$dir/$file"
  fi
  (cd "$dir" && "$check" >out 2>err)
  local actual=$?
  [ "$actual" = "$status" ] || fail "$name: exit status $actual, expected $status"
  # A checker built without the Student's t fit says so in a note, and only that.
  grep -v '^floodfreq-check: note: ' "$dir/err" >"$dir/err-not-note"
  [ -s "$dir/err-not-note" ] && fail "$name: the error stream holds: $(head -n 3 "$dir/err")"
  printf '%s\n%s\n' "$base" "$expected" | sed '/^$/d' | without_t_fit | sort >"$dir/expected"
  findings_of "$dir/out" | sort >"$dir/actual"
  if ! diff -u "$dir/expected" "$dir/actual" >"$dir/diff"; then
    fail "$name: the findings differ from those expected:"
    cat "$dir/diff"
    cat "$dir/out"
  fi
  grep -v -E '^[0-9]+ errors?, ' "$dir/out" >>"$scratch/all-findings"
  local errors
  errors=$(grep -c ': error \[' "$dir/actual")
  tail -n 1 "$dir/out" | grep -qE "^$errors errors?, [0-9]+ warnings?$" ||
    fail "$name: summary line '$(tail -n 1 "$dir/out")' does not count $errors errors"
}

# The sample data hold no fault; each case below plants one. A case with a last
# argument "" edits away the lines of the sample data's own warnings.
# name                  file edit                                status findings
run_case sample_data      "$R" ""                                  0 ""
run_case count_too_small  "$R" '1s/46/45/'                         1 "$R:1:4: error [count-mismatch]
$R:48: error [load-fails]"
run_case count_too_large  "$R" '1s/46/47/'                         1 "$R:1:4: error [count-mismatch]
$R:48: error [load-fails]"
run_case count_not_number "$R" '48s/46/4x/'                        1 "$R:48:4: error [count-not-a-number]"
run_case section_missing  "$R" '247,$d'                            1 "$R:246: error [section-missing]"
run_case section_repeated "$R" '247s/^EC/WC/'                      1 "$R:247:1: warning [section-repeated]
$R:304: error [section-missing]"
run_case section_unknown  "$R" '95s/^PR/pr/'                       1 "$R:95:1: warning [section-unknown]
$R:304: error [section-missing]"
run_case header_comment   "$R" '1s/$/ region A/'                   0 "$R:1:7: warning [left-over]"
run_case file_ends_inside "$R" '304d'                              1 "$R:247:4: error [count-mismatch]
$R:303: error [section-cut-short]"
run_case section_short    "$R" '47d'                               1 "$R:1:4: error [count-mismatch]
$R:47:1: error [section-cut-short]"
run_case not_a_number     "$R" '20s/E-02/x-02/'                    1 "$R:20:1: error [not-a-number]"
run_case value_unset      "$R" '4s/ 6.316077E-01 /,,/'             1 "$R:4:14: error [value-unset]
$R:4:1: warning [discharge-curve-bent]
$R:5:1: warning [discharge-not-rising]"
run_case slash_ends_read  "$R" '5s/ 6.349362E-01 / \/ 6.349362E-01 /' 1 "$R:5:14: error [value-unset]
$R:5:14: error [value-unset]
$R:5:16: warning [left-over]
$R:5:1: warning [discharge-not-rising]
$R:6:1: warning [discharge-not-rising]"
run_case not_finite       "$R" '2s/0.681178/1e39/'                 1 "$R:2:1: error [not-finite]"
run_case error_squares_to_inf "$R" '3s/0.146816/1e20/'              1 "$R:3:1: error [not-finite]
$R:4:1: error [estimate-fails]"
run_case error_squares_to_0 "$R" '3s/0.146816/1e-30/'              0 "$R:3:1: warning [variance-not-positive]"
run_case t_not_positive   "$R" '2s/0.681178/-0.681178/'            1 "$R:2:1: error [not-positive]"
run_case t_not_increasing "$R" '2s/0.987110/0.5/'                  1 "$R:2:10: error [t-not-increasing]
$R:2:10: warning [t-values-inconsistent]"
run_case t_inconsistent   "$R" '2s/1.687094/1.787094/'             0 "$R:2:19: warning [t-values-inconsistent]"
run_case error_not_positive "$R" '3s/0.146816/0/'                  1 "$R:3:1: error [not-positive]"
run_case asymmetric       "$R" '15s/-1.461513E-03/-1.471513E-03/'  1 "$R:16:1: error [covariance-asymmetric]"
run_case within_tolerance "$R" '15s/-1.461513E-03/-1.461613E-03/'  0 ""
run_case not_semidefinite "$R" '15s/^2.171305E-02/2.171305E-04/'   1 "$R:15:1: error [covariance-not-psd]
$R:15:1: warning [variance-jump]"
run_case variance_typo    "$R" '16s/2.367136E-03/2.367136E-02/'    0 "$R:16:15: warning [variance-jump]"
run_case standard_error_typo "$R" '3s/0.158850/1.58850/'           0 "$R:3:37: warning [variance-jump]"
run_case variance_zero    "$R" '15s/^2.171305E-02/0/'              1 "$R:15:1: warning [variance-not-positive]
$R:15:1: error [covariance-not-psd]"
run_case values_left_over "$R" '47s/$/ 9/'                         0 "$R:47:40: warning [left-over]"
run_case one_value_too_many "$R" '5s/$/ 1.5/'                      0 "$R:5:40: warning [left-over]"
run_case lines_left_over  "$R" $'1s/46/47/\n47a 1.0 2.0'           0 "$R:48: warning [left-over]"
run_case value_deleted    "$R" '47s/ 5.550133E-02$//'              1 "$R:47:26: error [value-missing]"
run_case decimal_comma    "$R" '5s/2.275913E+00/2,275913E+00/'     1 "$R:5:1: error [decimal-comma]
$R:5:27: warning [left-over]
$R:5:1: warning [discharge-not-rising]
$R:5:1: warning [discharge-out-of-range]
$R:6:1: warning [discharge-not-rising]"
run_case exponent_typo    "$R" '5s/2.275913E+00/2.275913E+01/'     0 "$R:5:1: warning [discharge-out-of-range]
$R:6:1: warning [discharge-not-rising]"
run_case exponent_typo_first "$R" '4s/2.149912E+00/2.149912E-01/'  0 "$R:4:1: warning [discharge-curve-bent]"
run_case byte_order_mark  "$R" '1s/^/\xef\xbb\xbf/'                1 "$R:1:1: error [byte-order-mark]
$R:1:1: error [before-first-section]
$R:1: error [section-missing]
$R:1: error [load-fails]"
run_case before_first     "$R" '1i 0.5'                            1 "$R:1:1: error [before-first-section]"
run_case region_unknown   "$S" "1s/'EC'/'XC'/"                     1 "$S:1:1: error [region-unknown]"
run_case area_negative    "$S" '1s/ 19.70 / -19.70 /'              1 "$S:1:15: error [not-positive]"
run_case ratio_not_finite "$S" '1s/ 0.9268 / 1e40 /'               1 "$S:1:21: error [not-finite]"
run_case area_not_finite  "$S" '1s/ 19.70 / 1e39 /'                1 "$S:1:15: error [not-finite]"
run_case years_not_finite "$S" '1s/ 62.8 / 1e39 /'                 1 "$S:1:28: error [not-finite]"
run_case ratio_zero       "$S" '1s/ 0.9268 / 0 /'                  1 "$S:1:21: error [not-positive]"
run_case years_zero       "$S" '1s/ 62.8 / 0 /'                    1 "$S:1:28: error [not-positive]"
run_case ratio_one        "$S" '1s/ 0.9268 / 1 /'                  0 "$S:1:21: warning [ratio-one]"
run_case ratio_implausible "$S" '1s/ 0.9268 / 9.268 /'             0 "$S:1:21: warning [ratio-out-of-range]"
run_case years_implausible "$S" '1s/ 62.8 / 628 /'                 0 "$S:1:28: warning [years-out-of-range]"
run_case station_repeated "$S" $'1p\n2d'                           0 "$S:2:6: warning [station-repeated]"
run_case duplicate_station "$S" '2s/01483220/01483200/'            0 "$S:2:6: warning [station-repeated]"
run_case station_unset    "$S" '2s/ 29.90 /,,/'                    0 "$S:2:15: warning [value-unset]"
run_case first_entry_unset "$S" '1s/ 19.70 /,,/'                  1 "$S:1:15: warning [value-unset]
$S:1:15: error [not-positive]"
run_case entry_not_number "$S" '3s/ 77.3 / 7x.3 /'                 1 "$S:3:28: error [not-a-number]"
run_case stray_value      "$S" '1s/$/ 9.9/'                        0 "$S:1:153: warning [left-over]"
# (The entry that fails takes line 3 with it, so the 168th entry is at line 169.)
run_case entry_value_deleted "$S" '2s/ 40.3$//'                    1 "$S:2:147: error [value-missing]
$S:34:129: warning [ratio-one]
$S:169: warning [entries-past-limit]" ""
run_case entry_runs_over  "$S" $'2s/ 0.9834 40.3$//\n3s/^/0.9834 40.3 /' 1 "$S:2:140: error [value-missing]
$S:34:129: warning [ratio-one]
$S:169: warning [entries-past-limit]" ""
run_case station_bom      "$S" '1s/^/\xef\xbb\xbf/'                1 "$S:1:1: error [byte-order-mark]
$S:1:1: error [region-unknown]"
run_case station_decimal_comma "$S" '1s/ 0.9268 / 0,9268 /'        1 "$S:1:21: error [decimal-comma]
$S:1:21: error [not-positive]
$S:1:23: warning [years-out-of-range]
$S:1:28: warning [ratio-out-of-range]
$S:1:148: warning [left-over]"
run_case no_regression_file "$R" rm                              2 "$R: error [unreadable]"
run_case empty_station_file "$S" '1,$d'                            1 "$S: error [no-entries]" ""
run_case entry_cut_short  "$S" $'4,$d\n3s/ [0-9.]* [0-9.]*$//'     1 "$S:3:140: error [entry-cut-short]" ""

# The whole output for the sample data, in both forms, with --data.
expect_output() {
  local name=$1 expected_status=$2 expected=$3
  shift 3
  "$check" "$@" >"$scratch/out" 2>"$scratch/err"
  local actual=$?
  [ "$actual" = "$expected_status" ] || fail "$name: exit status $actual, expected $expected_status"
  printf '%s' "$expected" >"$scratch/expected"
  diff -u "$scratch/expected" "$scratch/out" || fail "$name: the output differs"
}
ratio_one="the ratio of station 1502400 is exactly 1 for the 200-year return period: the years \
increment takes its limit form, (1 - d / (0.5 A)) (Y - E), instead of 0 / 0"
past_limit="19 entries from this line on come after the 167th: lookups stop reading after line \
167 and never find them"
examples=$source_dir/examples
expect_output "text form" 0 "$examples/$S:34:129: warning: $ratio_one [ratio-one]
$examples/$S:168: warning: $past_limit [entries-past-limit]
0 errors, 2 warnings
" --data "$examples"
expect_output "json form" 0 "[
  {\"file\": \"$examples/$S\", \"line\": 34, \"column\": 129, \"severity\": \"warning\", \"code\": \"ratio-one\", \"message\": \"$ratio_one\"},
  {\"file\": \"$examples/$S\", \"line\": 168, \"column\": 0, \"severity\": \"warning\", \"code\": \"entries-past-limit\", \"message\": \"$past_limit\"}
]
" --format=json --data="$examples/"

# Files that cannot be read at all: status 2, and the other file is still checked.
mkdir -p "$scratch/unreadable/$R"
cp "$examples/$S" "$scratch/unreadable/"
expect_output "a folder in place of the regression data file" 2 \
  "$scratch/unreadable/$R: error: the file cannot be read: error 30 (open failure) [unreadable]
$scratch/unreadable/$S:34:129: warning: $ratio_one [ratio-one]
$scratch/unreadable/$S:168: warning: $past_limit [entries-past-limit]
1 error, 2 warnings
" --data "$scratch/unreadable"
expect_output "no data files" 2 "$scratch/none/$R: error: the file cannot be read: error 29 (file not found) [unreadable]
$scratch/none/$S: error: the file cannot be read: error 29 (file not found) [unreadable]
2 errors, 0 warnings
" --data "$scratch/none"
mkdir -p "$scratch/empty" && : >"$scratch/empty/$R" && : >"$scratch/empty/$S"
"$check" --data "$scratch/empty" >"$scratch/out"
[ $? = 1 ] && [ "$(grep -c 'section-missing' "$scratch/out")" = 6 ] ||
  fail "empty data files: not six missing sections and status 1"

# The command line.
"$check" --help >"$scratch/out" 2>&1
[ $? = 0 ] && grep -q 'relative tolerance of 1e-4' "$scratch/out" ||
  fail "--help: status 0 and the symmetry tolerance expected"
# The help, the README and the manual page give the form of the findings above,
# with the column.
grep -qF 'FILE:LINE:COLUMN: error|warning: message [code]' "$scratch/out" ||
  fail "--help: the findings' form FILE:LINE:COLUMN expected"
grep -qF '`FILE:LINE:COLUMN: error|warning: message [code]`' "$source_dir/README.md" ||
  fail "README.md: the findings' form FILE:LINE:COLUMN expected"
grep -qF '.IB FILE : LINE : COLUMN : " error" | warning : " message"' \
  "$source_dir/packaging/floodfreq-check.1.in" ||
  fail "the manual page: the findings' form FILE:LINE:COLUMN expected"
for arguments in "--bogus" "--data" "--format xml" "--format" "extra"; do
  # shellcheck disable=SC2086
  "$check" $arguments >"$scratch/out" 2>"$scratch/err"
  status=$?
  [ "$status" = 2 ] || fail "'$arguments': exit status $status, expected 2"
  [ -s "$scratch/out" ] && fail "'$arguments': something on the output"
  grep -q '^Usage: floodfreq-check' "$scratch/err" || fail "'$arguments': no usage on the error stream"
done

# The README shows the sample data's findings as they are, and examples of
# findings that the cases above give, one of every code they give.
source "$source_dir/tests/readme_block.sh"
readme_block '<!-- check sample -->' "$source_dir/README.md" >"$scratch/readme-sample"
(cd "$source_dir" && "$check" --data examples) >"$scratch/sample-output"
diff -u "$scratch/readme-sample" "$scratch/sample-output" || fail "the README's sample findings differ"
readme_block '<!-- check findings -->' "$source_dir/README.md" >"$scratch/readme-findings"
[ -s "$scratch/readme-findings" ] || fail "the README shows no example findings"
while IFS= read -r line; do
  grep -qxF -- "$line" "$scratch/all-findings" ||
    fail "the README shows a finding that no case gives: $line"
done < <(without_t_fit <"$scratch/readme-findings")
codes_of() { sed -n -E 's/.*\[([a-z-]+)\]$/\1/p' "$@" | sort -u; }
codes_of "$scratch/all-findings" >"$scratch/codes-given"
codes_of "$scratch/readme-findings" "$scratch/readme-sample" | without_t_fit >"$scratch/codes-shown"
diff -u "$scratch/codes-given" "$scratch/codes-shown" ||
  fail "the README's examples (+) and the codes the cases give (-) differ"

finish
