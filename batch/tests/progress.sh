#!/usr/bin/env bash
# A progress bar goes to the error stream when it is a terminal and the batch
# has more than 500 sites; otherwise the error stream stays empty. The
# terminal is a pseudo-terminal that script(1) gives the batch.
#
#   progress.sh BATCH GENERATOR SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$(absolute "$1")
generator=$(absolute "$2")
data=$3/examples
command -v script >/dev/null || { echo "FAILED: script(1) is not installed"; exit 1; }

"$generator" 501 11 "$data/velkarratnew.dat" >"$scratch/large.csv"
"$generator" 500 11 "$data/velkarratnew.dat" >"$scratch/small.csv"

# on_terminal SITES: runs the batch with its error stream on a terminal; the
# terminal's output goes to $scratch/terminal, the records to $scratch/records.
on_terminal() {
  script -qec "'$batch' --data '$data' '$1' >'$scratch/records'; echo status=\$?" /dev/null \
    </dev/null >"$scratch/terminal"
}

on_terminal "$scratch/large.csv"
expect_contains "large batch on a terminal" "status=0" "$scratch/terminal"
expect_contains "the bar at its end" "] 100%  501/501 sites" "$scratch/terminal"
expect_contains "the bar on its way" "[####################                    ]  50%  251/501 sites" "$scratch/terminal"
[ "$(wc -l <"$scratch/records")" -eq $((501 * 11 + 1)) ] || fail "the records of the large batch"
"$batch" --data "$data" "$scratch/large.csv" >/dev/null 2>"$scratch/stderr"
expect_text "large batch, error stream not a terminal" "$sample_data_note"$'\n' "$scratch/stderr"

on_terminal "$scratch/small.csv"
expect_contains "small batch on a terminal" "status=0" "$scratch/terminal"
grep -q "sites" "$scratch/terminal" && fail "a batch of 500 sites shows a progress bar"
finish
