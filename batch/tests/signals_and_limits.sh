#!/usr/bin/env bash
# Signals and limits. SIGINT, SIGTERM and SIGHUP, also while the batch waits
# for sites on a FIFO, remove every temporary file (the records' and the
# plots'), leave the earlier -o file as it was and end the batch by the signal
# (status 128 + its number); a signal ignored at the start stays ignored. A
# write beyond the file size limit ends the run with status 1 and a message
# that names the limit, the earlier -o file as it was. The progress bar of a
# sites file that grows while it is read stays at 100% at most and counts the
# sites done; it never shows when the records go to the terminal too. Every
# case runs in a scratch folder.
#
#   signals_and_limits.sh BATCH GENERATOR SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$(absolute "$1")
generator=$(absolute "$2")
data=$3/tests/data
work=$scratch/work
mkdir -p "$work"
cd "$work" || exit 1
# Job control, so that the batches started in the background do not ignore
# SIGINT, as a non-interactive shell makes them.
set -m
# The batches this script started, ended should a check leave one waiting.
started=()
trap 'for p in "${started[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$scratch"' EXIT

header="site,region,drainage_area,land_slope"

# wait_for FILE: waits up to 20 s for FILE to exist.
wait_for() {
  for _ in $(seq 400); do
    [ -e "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# The temporary files left in the folder and the plot folders: every hidden
# file, whatever its name.
temporaries() {
  find . -mindepth 1 -name '.*' | sort
}

# stopped_by SIGNAL NUMBER: a batch with its records going to -o out.csv and
# its plots to plots/ has written the plots of the sites sent so far and waits
# on the FIFO for more when SIGNAL comes.
stopped_by() {
  local signal=$1 number=$2
  rm -rf plots sites.fifo && mkfifo sites.fifo
  echo "the records of an earlier run" >out.csv && chmod 640 out.csv
  "$batch" --data "$data" -o out.csv --plot plots sites.fifo 2>"$scratch/err" &
  local pid=$!
  started+=("$pid")
  exec 3>sites.fifo
  printf '%s\nfirst,A,8,0.12\nsecond,A,9,0.1\n' "$header" >&3
  wait_for plots/second.svg || fail "$signal: the plots of the sites sent are not written"
  [ "$(temporaries)" = "./.floodfreq-$pid-1" ] ||
    fail "$signal: the records' temporary file is not there before the signal: $(temporaries)"
  kill -s "$signal" "$pid"
  wait "$pid" 2>/dev/null
  expect_status "$signal while waiting for sites" $((128 + number)) $?
  exec 3>&-
  expect_text "$signal: temporary files left" "" <(temporaries)
  expect_text "$signal: the earlier output" "the records of an earlier run"$'\n' out.csv
  expect_text "$signal: its mode" "640"$'\n' <(stat -c %a out.csv)
  expect_text "$signal: the plots written before" $'first.svg\nsecond.svg\n' <(ls -A plots)
  expect_text "$signal: the error stream" "" "$scratch/err"
}

stopped_by INT 2
stopped_by TERM 15
stopped_by HUP 1

# A signal while plots are being written: whatever plot's temporary file is
# there goes too.
"$generator" 3000 1 "$data/velkarratnew.dat" >many.csv
echo "the records of an earlier run" >out.csv
"$batch" --data "$data" -o out.csv --plot many-plots many.csv 2>"$scratch/err" &
pid=$!
started+=("$pid")
wait_for many-plots/site-000010.svg || fail "TERM while plotting: no plot written"
kill -s TERM "$pid"
wait "$pid" 2>/dev/null
expect_status "TERM while plotting" 143 $?
expect_text "TERM while plotting: temporary files left" "" <(temporaries)
expect_text "TERM while plotting: the earlier output" "the records of an earlier run"$'\n' out.csv

# A hang-up ignored when the batch starts (as under nohup) stays ignored.
rm -rf plots sites.fifo && mkfifo sites.fifo
echo "the records of an earlier run" >out.csv
(trap '' HUP && exec "$batch" --data "$data" -o out.csv sites.fifo 2>"$scratch/err") &
pid=$!
started+=("$pid")
exec 3>sites.fifo
printf '%s\nfirst,A,8,0.12\n' "$header" >&3
wait_for ".floodfreq-$pid-1" || fail "the batch under nohup did not start its records"
kill -s HUP "$pid"
printf 'second,A,9,0.1\n' >&3
exec 3>&-
wait "$pid" 2>/dev/null
expect_status "HUP ignored from the start" 0 $?
[ "$(grep -c '^second,' out.csv)" -eq 11 ] || fail "HUP ignored: the records are not complete"
expect_text "HUP ignored: temporary files left" "" <(temporaries)

# The file size limit (8 KiB here): the run ends with status 1 and a message
# naming the limit, the earlier output as it was and no temporary file left.
"$generator" 200 1 "$data/velkarratnew.dat" >limit.csv
echo "the records of an earlier run" >out.csv
(ulimit -f 8 && exec "$batch" --data "$data" -o out.csv limit.csv 2>"$scratch/err")
expect_status "beyond the file size limit" 1 $?
expect_text "beyond the file size limit: the error stream" \
  "floodfreq-batch: out.csv: cannot write (File too large: the file size limit is 8192 bytes)"$'\n' \
  "$scratch/err"
expect_text "beyond the file size limit: the earlier output" \
  "the records of an earlier run"$'\n' out.csv
expect_text "beyond the file size limit: temporary files left" "" <(temporaries)
(ulimit -f 8 && exec "$batch" --data "$data" limit.csv >stdout.csv 2>"$scratch/err")
expect_status "standard output beyond the file size limit" 1 $?
expect_text "standard output beyond the file size limit: the error stream" \
  "floodfreq-batch: standard output: cannot write (File too large: the file size limit is 8192 bytes)"$'\n' \
  "$scratch/err"

# The progress bar on a terminal (a pseudo-terminal that script(1) gives the
# batch), for a sites file that grows while the batch reads it: counted at
# 6,000 sites, it grows by 1,000 as soon as the bar shows, while the first
# sites are estimated and plotted.
command -v script >/dev/null || { echo "FAILED: script(1) is not installed"; exit 1; }
"$generator" 7000 1 "$data/velkarratnew.dat" >all.csv
head -n 6001 all.csv >growing.csv
tail -n 1000 all.csv >more.csv
script -qec "'$batch' --data '$data' -o records.csv --plot growing-plots growing.csv; echo status=\$?" \
  /dev/null </dev/null >terminal &
pid=$!
started+=("$pid")
for _ in $(seq 2000); do
  grep -q ' sites' terminal 2>/dev/null && break
  sleep 0.01
done
cat more.csv >>growing.csv
wait "$pid" 2>/dev/null
expect_contains "a growing sites file on a terminal" "status=0" terminal
expect_contains "the bar on its way" "/6000 sites" terminal
percents=$(tr '\r' '\n' <terminal | grep -oE '[0-9]+%' | tr -d % | sort -n | tail -n 1)
[ "${percents:-0}" -le 100 ] || fail "the progress bar shows $percents%"
sites_done=$(grep -oE '^site-[0-9]+,' records.csv | sort -u | wc -l)
[ "$sites_done" -eq 7000 ] || fail "the growing sites file gave $sites_done sites"
expect_contains "the bar's last count" "] 100%  7000/7000 sites" terminal
# The records on the terminal too: no bar among them.
script -qec "'$batch' --data '$data' all.csv; echo status=\$?" /dev/null </dev/null >terminal
expect_contains "records on the terminal" "status=0" terminal
grep -q ' sites' terminal && fail "a progress bar among records on the terminal"
finish
