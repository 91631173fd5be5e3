#!/usr/bin/env bash
# Checks the README's batch examples against the program: the sites block is
# examples/sites.csv, and every output line shown is a line of what the
# command shown writes; the crossings block is examples/crossings.csv, and
# every line of the layer shown is a line of what GDAL's ogrinfo says of the
# GeoJSON layer that the commands shown write.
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
readme_block '<!-- batch crossings -->' "$source_dir/README.md" >"$scratch/crossings"
expect_same "the README's crossings file" "$source_dir/examples/crossings.csv" "$scratch/crossings"
geojson_command='build/floodfreq-batch --data examples --format geojson -o crossings.geojson examples/crossings.csv'
ogrinfo_command="ogrinfo -ro -al -q -where \"CROSSING_ID='MD-0590'\" crossings.geojson"
for command in "$geojson_command" "$ogrinfo_command"; do
  grep -qxF "    $command" "$source_dir/README.md" || fail "the README's command is not the one checked here: $command"
done
mkdir -p "$scratch/round-trip/build"
cp -R "$source_dir/examples" "$scratch/round-trip/"
ln -s "$(cd "$(dirname "$batch")" && pwd)/$(basename "$batch")" "$scratch/round-trip/build/floodfreq-batch"
(cd "$scratch/round-trip" && eval "$geojson_command" && eval "$ogrinfo_command") >"$scratch/layer" 2>&1
expect_status "the README's round trip" 0 $?
readme_block '<!-- batch layer -->' "$source_dir/README.md" >"$scratch/shown-layer"
[ -s "$scratch/shown-layer" ] || fail "the README shows no layer"
while IFS= read -r line; do
  grep -qxF -- "$line" "$scratch/layer" || fail "the README shows a line ogrinfo does not write: $line"
done <"$scratch/shown-layer"
finish
