#!/usr/bin/env bash
# The sites file's line ends and limits: CR, LF and CR LF all end a record
# outside quotes (a mix of them too); a record longer than 1 MiB or with more
# than 1,000 fields is an error record for its site, and a header beyond
# either limit stops the run (status 1).
#
#   line_ends_and_limits.sh BATCH SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
data=$2/tests/data

header="site,region,drainage_area,land_slope"
printf '%s\ns1,A,8,0.12\n"s 2",A,10,0.1\n' "$header" >"$scratch/lf.csv"
"$batch" --data "$data" "$scratch/lf.csv" >"$scratch/lf.out"
expect_status "LF line ends" 0 $?
[ "$(wc -l <"$scratch/lf.out")" -eq 23 ] || fail "LF line ends: not 22 records"
for case in "cr:\r:\r:\r" "crlf:\r\n:\r\n:\r\n" "mixed:\r:\r\n:" "blank-lines:\r\r:\n\r\n\r:\r\r"; do
  IFS=: read -r name first second third <<<"$case"
  printf "%s$first\$s1,A,8,0.12$second\"s 2\",A,10,0.1$third" "$header" |
    sed 's/\$//' >"$scratch/$name.csv"
  "$batch" --data "$data" "$scratch/$name.csv" >"$scratch/$name.out" 2>"$scratch/err"
  expect_status "$name line ends" 0 $?
  expect_text "$name line ends: the error stream" "" "$scratch/err"
  # The records but their line numbers (after the four input fields), which
  # blank lines move.
  expect_same "$name line ends: the records" <(cut -d, -f1-4,6- "$scratch/lf.out") \
    <(cut -d, -f1-4,6- "$scratch/$name.out")
done
expect_same "CR line ends: the lines" "$scratch/lf.out" "$scratch/cr.out"

# A record beyond a limit is an error record; the site after it is estimated.
long=$(head -c 1048600 /dev/zero | tr '\0' x)
many=$(printf ',%.0s' $(seq 1000))
printf '%s\nbig,A,8,0.12%s\nwide,A,8,0.12%s\nafter,A,8,0.12\n' "$header" "$long" "$many" \
  >"$scratch/limits.csv"
"$batch" --data "$data" "$scratch/limits.csv" >"$scratch/limits.out" 2>"$scratch/err"
expect_status "records beyond the limits" 2 $?
expect_contains "a record too long" \
  'big,A,8,,2,,,,,,,,,,,,,,,,the record is longer than 1 MiB (1048576 bytes)' "$scratch/limits.out"
expect_contains "a record of too many fields" \
  'wide,A,8,0.12,3,,,,,,,,,,,,,,,,the record has more than 1000 fields' "$scratch/limits.out"
[ "$(grep -c '^after,A,8,0.12,4,' "$scratch/limits.out")" -eq 11 ] || fail "the site after the limits"

# A header beyond a limit stops the run.
printf '%s%s\ns1,A,8,0.12\n' "$header" "$many" >"$scratch/wide-header.csv"
"$batch" --data "$data" "$scratch/wide-header.csv" >/dev/null 2>"$scratch/err"
expect_status "a header of too many fields" 1 $?
expect_text "a header of too many fields: the error stream" \
  "floodfreq-batch: $scratch/wide-header.csv, line 1: the header is malformed: the record has more than 1000 fields"$'\n' \
  "$scratch/err"
printf '%s,%s\ns1,A,8,0.12\n' "$header" "$long" >"$scratch/long-header.csv"
"$batch" --data "$data" "$scratch/long-header.csv" >/dev/null 2>"$scratch/err"
expect_status "a header too long" 1 $?
expect_text "a header too long: the error stream" \
  "floodfreq-batch: $scratch/long-header.csv, line 1: the header is malformed: the record is longer than 1 MiB (1048576 bytes)"$'\n' \
  "$scratch/err"
finish
