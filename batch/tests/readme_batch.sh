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

# The fenced block that follows the marker line in the README.
block() {
  awk -v marker="$1" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }
  ' "$source_dir/README.md"
}
block '<!-- batch sites -->' >"$scratch/sites"
expect_same "the README's sites file" "$source_dir/examples/sites.csv" "$scratch/sites"
grep -qF '    build/floodfreq-batch --data examples examples/sites.csv > peaks.csv' \
  "$source_dir/README.md" || fail "the README's command is not the one checked here"
(cd "$source_dir" && "$batch" --data examples examples/sites.csv) | tr -d '\r' >"$scratch/output"
expect_status "the README's command" 0 "${PIPESTATUS[0]}"
block '<!-- batch output -->' >"$scratch/shown"
[ -s "$scratch/shown" ] || fail "the README shows no output"
while IFS= read -r line; do
  grep -qxF -- "$line" "$scratch/output" || fail "the README shows a line the program does not write: $line"
done <"$scratch/shown"
[ "$(head -n 1 "$scratch/shown")" = "$(head -n 1 "$scratch/output")" ] ||
  fail "the README's first output line is not the header"
finish
