#!/usr/bin/env bash
# End-to-end test of the marks of the bundled synthetic sample data: a run on
# them says so once on the error stream, and every record of every form (CSV,
# as plain pandas reads it, JSON, JSON lines, GeoJSON) and every plot carries
# the mark; a run on other data says and marks nothing.
#
#   sample_marks.sh BATCH SOURCE_DIR
. "$(dirname "$0")/lib.sh"
batch=$(absolute "$1")
source_dir=$2
examples=$source_dir/examples
other=$source_dir/tests/data
python=/usr/bin/python3

# The sample sites and one that is not estimated (its error record is marked too).
sites=$scratch/sites.csv
{ cat "$examples/sites.csv"; printf 'Nowhere,ZZ,1,,,,,,,,\r\n'; } >"$sites"

for data in "$examples" "$other"; do
  summary="floodfreq-batch: 7 sites read, 6 estimated, 1 not estimated (1 unknown_region: the error field of each record says why)"
  if [ "$data" = "$examples" ]; then
    mark=true note="$sample_data_note"$'\n'"$summary"$'\n'
  else
    mark=false note="$summary; warnings: 5 beyond_observed_data"$'\n'
  fi
  name="data of $(basename "$(dirname "$data")")/$(basename "$data")"
  "$batch" --data "$data" --plot "$scratch/plots-$mark" "$sites" >"$scratch/out.csv" 2>"$scratch/err"
  expect_status "$name" 2 $?
  expect_text "$name: the error stream" "$note" "$scratch/err"
  records=$(($(wc -l <"$scratch/out.csv") - 1))
  [ "$(tr -d '\r' <"$scratch/out.csv" | head -n 1 | rev | cut -d, -f1-4 | rev)" = \
    error,sample_data,part,method ] || fail "$name: the CSV column after error is not sample_data"
  # The mark, then the part and the method (both empty for the error record).
  [ "$(grep -cE ",$mark,(combined)?,[a-z]*"$'\r$' "$scratch/out.csv")" -eq "$records" ] ||
    fail "$name: not every CSV record is marked $mark"
  if "$python" -c 'import pandas' 2>/dev/null; then
    "$python" - "$scratch/out.csv" "$mark" <<'PY' || fail "$name: pandas does not read sample_data as $mark"
import sys, pandas
column = pandas.read_csv(sys.argv[1])["sample_data"]
assert column.dtype == bool, column.dtype
assert column.all() if sys.argv[2] == "true" else not column.any()
PY
  else
    echo "note: pandas is not installed; the CSV is not read with pandas"
  fi
  # 7 site objects, and the document of --format json.
  for format_and_marks in "json 8" "jsonl 7"; do
    read -r format marks <<<"$format_and_marks"
    "$batch" --data "$data" --format "$format" "$sites" >"$scratch/out.$format" 2>/dev/null
    [ "$(grep -o "\"sample_data\":$mark," "$scratch/out.$format" | wc -l)" -eq "$marks" ] ||
      fail "$name: the $format site objects are not marked $mark"
  done
  "$batch" --data "$data" --format geojson "$examples/crossings.csv" >"$scratch/out.geojson" 2>/dev/null
  [ "$(grep -o "\"sample_data\":$mark" "$scratch/out.geojson" | wc -l)" -eq 5 ] ||
    fail "$name: the GeoJSON collection and its 4 features are not marked $mark"
  marked=$(grep -l '>synthetic sample data: not for design</text>' "$scratch/plots-$mark"/*.svg | wc -l)
  [ "$marked" -eq $([ $mark = true ] && echo 6 || echo 0) ] ||
    fail "$name: $marked of the 6 plots are marked"
done
# A plot with the mark renders.
if command -v rsvg-convert >/dev/null; then
  rsvg-convert "$scratch/plots-true/Culvert_12.svg" -o "$scratch/marked.png" ||
    fail "a marked plot does not render"
fi

finish
