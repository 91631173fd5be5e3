#!/usr/bin/env bash
# Times floodfreq-batch on 100,000 made-up sites (all six regions in turn, a
# quarter with a gaging station) with the sample data, CSV records to
# /dev/null, and prints the sites estimated per second of processor time, the
# best of five runs (the batch runs on one core), and per second elapsed. A
# JSON run is timed once for comparison.
#
#   bench.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2
sites=100000
target=100000
runs=5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$build/batch/bench/floodfreq-batch-sites" "$sites" 20240601 \
  "$source_dir/examples/velkarratnew.dat" >"$scratch/sites.csv"

# Milliseconds of one run of the batch in FORMAT: elapsed, then processor time
# (user and system), which other work on the machine does not inflate.
milliseconds() {
  local TIMEFORMAT='%3R %3U %3S' times
  times=$({ time "$build/floodfreq-batch" --data "$source_dir/examples" --format "$1" \
    "$scratch/sites.csv" >/dev/null; } 2>&1)
  echo "$times" | awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }'
}

best_elapsed=
best_cpu=
for _ in $(seq "$runs"); do
  read -r elapsed cpu < <(milliseconds csv)
  if [ -z "$best_elapsed" ] || [ "$elapsed" -lt "$best_elapsed" ]; then best_elapsed=$elapsed; fi
  if [ -z "$best_cpu" ] || [ "$cpu" -lt "$best_cpu" ]; then best_cpu=$cpu; fi
done
read -r json_elapsed json_cpu < <(milliseconds json)
rate=$((sites * 1000 / best_cpu))
printf 'floodfreq-batch: %d sites, best of %d runs: %d ms elapsed, %d ms of processor time\n' \
  "$sites" "$runs" "$best_elapsed" "$best_cpu"
printf 'floodfreq-batch: %d sites per second with CSV output (%d per second elapsed)\n' \
  "$rate" $((sites * 1000 / best_elapsed))
printf 'floodfreq-batch: %d sites per second with JSON output\n' $((sites * 1000 / json_cpu))
if [ "$rate" -ge "$target" ]; then
  echo "floodfreq-batch: meets the target of $target sites per second on one core"
else
  echo "floodfreq-batch: BELOW the target of $target sites per second on one core"
fi
