#!/usr/bin/env bash
# Times floodfreq-batch on 100,000 made-up sites (all six regions in turn, a
# quarter with a gaging station) with the sample data, CSV records to
# /dev/null, and prints the sites estimated per second of the best of five runs
# (the batch runs on one core). A JSON run is timed once for comparison.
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

# Wall-clock seconds of one run of the batch in FORMAT.
seconds() {
  local start end
  start=$(date +%s%N)
  "$build/floodfreq-batch" --data "$source_dir/examples" --format "$1" "$scratch/sites.csv" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

best=
for _ in $(seq "$runs"); do
  run=$(seconds csv)
  if [ -z "$best" ] || [ "$run" -lt "$best" ]; then best=$run; fi
done
json=$(seconds json)
rate=$((sites * 1000000 / best))
printf 'floodfreq-batch: %d sites in %d.%03d s (best of %d), %d sites per second with CSV output\n' \
  "$sites" $((best / 1000000)) $((best / 1000 % 1000)) "$runs" "$rate"
printf 'floodfreq-batch: %d sites per second with JSON output\n' $((sites * 1000000 / json))
if [ "$rate" -ge "$target" ]; then
  echo "floodfreq-batch: meets the target of $target sites per second"
else
  echo "floodfreq-batch: BELOW the target of $target sites per second"
fi
