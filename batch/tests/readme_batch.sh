#!/usr/bin/env bash
# Checks the README's batch example against the program: the sites block is
# examples/sites.csv, and every output line shown is a line of what the
# command shown writes.
#
#   readme_batch.sh BATCH SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
source_dir=$2

source "$(dirname "$0")/../../tests/readme_block.sh"
readme_block '<!-- batch sites -->' "$source_dir/README.md" >"$scratch/sites"
expect_same "the README's sites file" "$source_dir/examples/sites.csv" "$scratch/sites"
grep -qF '    build/floodfreq-batch --data examples examples/sites.csv > peaks.csv' \
  "$source_dir/README.md" || fail "the README's command is not the one checked here"
(cd "$source_dir" && "$batch" --data examples examples/sites.csv) | tr -d '\r' >"$scratch/output"
expect_status "the README's command" 0 "${PIPESTATUS[0]}"
readme_block '<!-- batch output -->' "$source_dir/README.md" >"$scratch/shown"
[ -s "$scratch/shown" ] || fail "the README shows no output"
while IFS= read -r line; do
  grep -qxF -- "$line" "$scratch/output" || fail "the README shows a line the program does not write: $line"
done <"$scratch/shown"
[ "$(head -n 1 "$scratch/shown")" = "$(head -n 1 "$scratch/output")" ] ||
  fail "the README's first output line is not the header"
finish
