#!/usr/bin/env bash
# --plot writes one SVG per estimated site, named after the site, that parses
# as XML and renders to a PNG of the plot's size; it holds the title, the axes,
# the curve, the interval band and the footnotes. Sites with error records get
# no plot.
#
#   plots.sh BATCH SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
source_dir=$2
plots=$scratch/plots/new

for tool in xmllint rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed"; exit 1; }
done

"$batch" --data "$source_dir/tests/data" --plot "$plots" "$here/fixtures/malformed_sites.csv" \
  >/dev/null
expect_status "plots of the malformed sites" 2 $?
expected_names="Bridge_12__Main_St.svg
good-a.svg
good-pu.svg
two-line__site__name_.svg
unused-cell.svg"
expect_text "the plot files" "$expected_names"$'\n' <(cd "$plots" && ls)

"$batch" --data "$source_dir/tests/data" --plot "$plots" "$here/fixtures/transcript_sites.csv" \
  >/dev/null
expect_status "plots of the transcript sites" 0 $?
count=$(ls "$plots" | wc -l)
[ "$count" -eq 41 ] || fail "$count plot files, expected 41 (5 and 36)"

# PNG width and height, from the IHDR chunk.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
for svg in "$plots"/*.svg; do
  xmllint --noout "$svg" 2>"$scratch/xml-errors" || { fail "$(basename "$svg") is not XML"; cat "$scratch/xml-errors"; }
  png=$scratch/$(basename "$svg" .svg).png
  rsvg-convert -o "$png" "$svg" 2>"$scratch/render-errors" ||
    { fail "$(basename "$svg") does not render"; cat "$scratch/render-errors"; continue; }
  size=$(png_size "$png")
  [ "$size" = "800x620" ] || fail "$(basename "$svg") renders at $size, expected 800x620"
done

# What one plot shows: a site with a station, range warnings and a prediction
# beyond the observed data.
plot=$plots/ec_sites_2.svg
expect_contains "title" ">Site ec_sites/2</text>" "$plot"
expect_contains "region" ">Region EC, Eastern Coastal Plain</text>" "$plot"
expect_contains "characteristics" "Drainage area 12 sq. mi. · Basin relief 100 ft · A-soils 99%" "$plot"
expect_contains "probability axis" ">Annual exceedance probability, in percent</text>" "$plot"
expect_contains "return period axis" ">Return period, in years</text>" "$plot"
expect_contains "discharge axis" ">Peak discharge, in cubic feet per second</text>" "$plot"
for label in '>80<' '>66.7<' '>57.1<' '>50<' '>20<' '>10<' '>4<' '>2<' '>1<' '>0.5<' '>0.2<' \
  '>1.25<' '>1.5<' '>1.75<' '>5<' '>25<' '>100<' '>200<' '>500<'; do
  expect_contains "tick label $label" "$label/text>" "$plot"
done
[ "$(grep -c '<circle' "$plot")" -eq 12 ] || fail "the curve of ec_sites/2 has not 11 points and a legend marker"
expect_contains "interval band" "<polygon points=" "$plot"
expect_contains "legend" ">90-percent prediction interval</text>" "$plot"
expect_contains "proximity footnote" ">Estimates adjusted for proximity to station 1485000.</text>" "$plot"
expect_contains "beyond-data footnote" ">WARNING -- Prediction beyond observed data</text>" "$plot"
expect_contains "range footnote" ">WARNING - A-soils out of range of observed data</text>" "$plot"
# The site identifier is escaped as XML text.
expect_contains "escaped title" "Site two-line" "$plots/two-line__site__name_.svg"
expect_contains "escaped quotes" "&quot;name&quot;" "$plots/two-line__site__name_.svg"
finish
