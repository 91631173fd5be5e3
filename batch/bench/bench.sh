#!/usr/bin/env bash
# Times floodfreq-batch on 100,000 made-up sites (all six regions in turn, a
# quarter with a gaging station) with the sample data, records to /dev/null,
# in CSV and in JSON, and prints the sites estimated per second of processor
# time, the best of five runs of each (the batch runs on one core; `make
# bench-batch` pins it to one), and per second elapsed; then whether CSV meets
# its target and JSON 80 percent of what CSV gives.
#
#   bench.sh BUILD_DIR SOURCE_DIR [VALGRIND]
#
# With VALGRIND (the path of valgrind), also the instructions per site of the
# first 20,000 sites in each format, counted by callgrind, which counts alike
# on a busy machine and a quiet one.
set -euo pipefail
build=$1
source_dir=$2
valgrind=${3:-}
sites=100000
target=250000
runs=5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$build/batch/bench/floodfreq-batch-sites" "$sites" 20240601 \
  "$source_dir/examples/velkarratnew.dat" >"$scratch/sites.csv"

# The batch in FORMAT on SITES, its records on standard output. Status 2 (some
# sites not estimated: a few generated sites give estimates that the batch
# does not report, and their error records are written and timed like the
# rest) is a complete run; any other failure stops the benchmark.
run_batch() {
  local status=0
  "$build/floodfreq-batch" --data "$source_dir/examples" --format "$1" "$2" || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 2 ] || { echo "floodfreq-batch failed with status $status" >&2; return 1; }
}

refused=$(run_batch csv "$scratch/sites.csv" 2>/dev/null | grep -c 'the estimate is not reported' || true)

# Milliseconds of one run of the batch in FORMAT: elapsed, then processor time
# (user and system), which other work on the machine does not inflate.
milliseconds() {
  local TIMEFORMAT='%3R %3U %3S' times
  times=$({ time run_batch "$1" "$scratch/sites.csv" >/dev/null 2>&1; } 2>&1)
  echo "$times" | awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }'
}

# Best elapsed and processor milliseconds of `runs` runs in FORMAT.
best_of_runs() {
  local best_elapsed= best_cpu= elapsed cpu
  for _ in $(seq "$runs"); do
    read -r elapsed cpu < <(milliseconds "$1")
    if [ -z "$best_elapsed" ] || [ "$elapsed" -lt "$best_elapsed" ]; then best_elapsed=$elapsed; fi
    if [ -z "$best_cpu" ] || [ "$cpu" -lt "$best_cpu" ]; then best_cpu=$cpu; fi
  done
  echo "$best_elapsed $best_cpu"
}

read -r csv_elapsed csv_cpu < <(best_of_runs csv)
read -r json_elapsed json_cpu < <(best_of_runs json)
csv_rate=$((sites * 1000 / csv_cpu))
json_rate=$((sites * 1000 / json_cpu))
printf 'floodfreq-batch: %d sites, best of %d runs: CSV %d ms elapsed, %d ms of processor time; JSON %d ms, %d ms\n' \
  "$sites" "$runs" "$csv_elapsed" "$csv_cpu" "$json_elapsed" "$json_cpu"
printf 'floodfreq-batch: %d of the %d sites are not estimated (error records)\n' "$refused" "$sites"
printf 'floodfreq-batch: %d sites per second with CSV output (%d per second elapsed)\n' \
  "$csv_rate" $((sites * 1000 / csv_elapsed))
printf 'floodfreq-batch: %d sites per second with JSON output (%d percent of CSV)\n' \
  "$json_rate" $((json_rate * 100 / csv_rate))
if [ "$csv_rate" -ge "$target" ]; then
  echo "floodfreq-batch: CSV meets the target of $target sites per second on one core"
else
  echo "floodfreq-batch: CSV is BELOW the target of $target sites per second on one core"
fi
if [ $((json_rate * 100)) -ge $((csv_rate * 80)) ]; then
  echo "floodfreq-batch: JSON gives at least 80 percent of what CSV gives"
else
  echo "floodfreq-batch: JSON gives LESS than 80 percent of what CSV gives"
fi
if [ -n "$valgrind" ]; then
  counted=20000
  head -n $((counted + 1)) "$scratch/sites.csv" >"$scratch/counted.csv"
  for format in csv json; do
    "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null --log-file="$scratch/callgrind.log" \
      "$build/floodfreq-batch" --data "$source_dir/examples" --format "$format" \
      "$scratch/counted.csv" >/dev/null 2>&1 || [ $? -eq 2 ]
    instructions=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$scratch/callgrind.log")
    printf 'floodfreq-batch: %d instructions per site with %s output (callgrind, %d sites)\n' \
      $((instructions / counted)) "$format" "$counted"
  done
fi
