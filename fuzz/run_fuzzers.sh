#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time, from its stored inputs.
#
#   run_fuzzers.sh BUILD_DIR SECONDS JOBS [TARGET ...]     (all targets when none is named)
#
# Each target fuzzes with JOBS processes for SECONDS, in a working corpus
# BUILD_DIR/corpus/TARGET seeded from tests/fuzz/TARGET; inputs that fail go to
# BUILD_DIR/findings/TARGET/ and the log to BUILD_DIR/logs/TARGET.log. Prints the
# executions of each target and fails when any target found something.
# `run_fuzzers.sh --merge BUILD_DIR [TARGET ...]` instead replaces the
# fuzzer-found stored inputs of each target by a small set of stored and working
# inputs that reaches the same code (edges, not hit counts).
set -u
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
all_targets=(free_form_read fixed_read region_model_load station_lookup dialog data_check read_memo
  sites_file column_mapping)

if [ "${1:-}" = "--merge" ]; then
  build=$(cd "$2" && pwd -P)
  shift 2
  targets=("$@")
  [ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
  for target in "${targets[@]}"; do
    stored="$source_dir/tests/fuzz/$target"
    merged="$build/merged/$target"
    rm -rf "$merged"
    mkdir -p "$merged" "$build/corpus/$target"
    # Edge coverage only (no hit counts), which keeps the set small.
    "$build/fuzz/fuzz_$target" -merge=1 -use_counters=0 "$merged" "$stored" "$build/corpus/$target" \
      >"$build/logs/$target.merge.log" 2>&1 || { echo "merge of $target failed"; exit 1; }
    # The hand-made seeds keep their names; inputs that the fuzzer found (named
    # by their SHA-1) are replaced by those the merge kept.
    find "$stored" -type f -regextype egrep -regex '.*/[0-9a-f]{40}' -delete
    declare -A kept=()
    for seed in "$stored"/*; do kept[$(sha1sum <"$seed" | cut -c1-40)]=1; done
    for input in "$merged"/*; do
      [ -e "$input" ] || continue
      digest=$(sha1sum <"$input" | cut -c1-40)
      [ -n "${kept[$digest]:-}" ] || cp "$input" "$stored/$digest"
    done
    unset kept
    echo "$target: $(ls "$stored" | wc -l) stored inputs"
  done
  exit 0
fi

build=$(cd "$1" && pwd -P)
seconds=$2
jobs=$3
shift 3
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

failed=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus" "$findings" "$build/logs"
  dict=()
  [ -f "$source_dir/fuzz/$target.dict" ] && dict=(-dict="$source_dir/fuzz/$target.dict")
  # Further libFuzzer flags of a target, one a line.
  flags=()
  [ -f "$source_dir/fuzz/$target.flags" ] && mapfile -t flags <"$source_dir/fuzz/$target.flags"
  # Paths are absolute: the dialog target works in a folder of its own.
  "$build/fuzz/fuzz_$target" -fork="$jobs" -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="$findings/" "${dict[@]}" "${flags[@]}" "$corpus" "$source_dir/tests/fuzz/$target" \
    >"$log" 2>&1
  status=$?
  runs=$(grep -oE '^#[0-9]+:' "$log" | tail -n 1 | tr -d '#:')
  found=$(find "$findings" -type f | wc -l)
  echo "$target: ${runs:-0} executions in ${seconds} s with $jobs processes, $found failing inputs (log: $log)"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then failed=1; fi
done
exit $failed
