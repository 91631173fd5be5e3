#!/usr/bin/env bash
# The batch streams: it writes the records of the sites it has read while its
# input is still open, instead of reading the whole sites file first. The
# sites come through a FIFO that stays open until the records have appeared.
#
#   streaming.sh BATCH GENERATOR SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
generator=$2
data=$3/examples

"$generator" 3000 7 "$data/velkarratnew.dat" >"$scratch/sites.csv"
mkfifo "$scratch/sites.fifo"
timeout 60 "$batch" --data "$data" "$scratch/sites.fifo" >"$scratch/records" 2>"$scratch/err" &
batch_pid=$!
exec 3>"$scratch/sites.fifo"
cat "$scratch/sites.csv" >&3
# All 3,000 sites are in; the records of all but the last block of output
# must come out before the input ends.
for _ in $(seq 200); do
  [ "$(wc -l <"$scratch/records")" -ge 25000 ] && break
  sleep 0.1
done
before_end=$(wc -l <"$scratch/records")
exec 3>&-
wait "$batch_pid"
status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 2 ] || fail "the batch ended with status $status"
[ "$before_end" -ge 25000 ] ||
  fail "$before_end lines of records before the input ended: the batch waits for the end"
"$batch" --data "$data" "$scratch/sites.csv" >"$scratch/from-file"
expect_same "the records read through a FIFO" "$scratch/from-file" "$scratch/records"
finish
