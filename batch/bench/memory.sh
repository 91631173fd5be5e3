#!/usr/bin/env bash
# Runs floodfreq-batch on 2,000,000 made-up sites streamed through a pipe, the
# sites of its CSV records counted and the records dropped, and prints its
# peak resident memory, which must stay under 64 MB: the batch holds one site
# at a time, whatever the number of sites.
#
#   memory.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source_dir=$2
sites=2000000
limit_kb=$((64 * 1024))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$build/batch/bench/floodfreq-batch-sites" "$sites" 20240601 \
  "$source_dir/examples/velkarratnew.dat" |
  "$build/batch/bench/floodfreq-peak-memory" "$scratch/peak" \
    "$build/floodfreq-batch" --data "$source_dir/examples" /dev/stdin |
  awk -F, '$1 != site { sites++; site = $1 } END { print sites - 1 }' >"$scratch/sites"
statuses=("${PIPESTATUS[@]}")
# Every site has its records: eleven estimates, or one error record.
written=$(cat "$scratch/sites")
peak_kb=$(cat "$scratch/peak" 2>/dev/null || echo 0)
# Status 2 only says that some made-up sites were refused: each has its record.
if [ "${statuses[0]}" -ne 0 ] || [ "${statuses[1]}" -eq 1 ] || [ "${statuses[1]}" -gt 2 ] ||
  [ "$written" -ne "$sites" ]; then
  echo "floodfreq-batch: the run failed (statuses ${statuses[*]}, records of $written sites)"
  exit 1
fi
printf 'floodfreq-batch: %d sites with CSV output, peak resident memory %d kB (%s MB)\n' \
  "$sites" "$peak_kb" "$(awk -v kb="$peak_kb" 'BEGIN { printf "%.1f", kb / 1024 }')"
if [ "$peak_kb" -lt "$limit_kb" ]; then
  echo "floodfreq-batch: stays under the limit of 64 MB"
else
  echo "floodfreq-batch: ABOVE the limit of 64 MB"
  exit 1
fi
