#!/usr/bin/env bash
# The site report of floodfreq-batch --report: an index and a page per site
# that parse, show the numbers of the CSV records of the same run and give the
# sites file's texts back as written; the records as without the report; the
# pages named as the plots; no page or index over an input, no temporary file
# left, also after a stop signal; and, where Chromium is installed, a page that prints on one sheet with
# the 100-year discharge on it.
#
#   site_report.sh BATCH SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
source_dir=$2
data=$source_dir/examples
python=/usr/bin/python3
export SOURCE_DATE_EPOCH=1798243200

# Sites of every kind, texts that HTML must escape in every text column: the
# identifiers and the note of estimated sites, the region and station cells
# that a failure quotes.
sites=$scratch/sites.csv
cat >"$sites" <<'SITES'
site,region,drainage_area,land_slope,forest,impervious_area,d_soils,station,note
Farm crossing,PR,14.5,,45,,,,plain
Bridge 7,A,8,0.12,,,,01606350,adjusted
Big river,A,2000,0.1,,,,99999999,out of range & unknown station
"<script>alert(""x"")</script> & 'q'",WC,6,,,4,15,,"<b>&amp;""quoted"" 'too'</b>"
Bad region,"<i>Z&Z</i>",5,,,,,,fails
Bad station,PR,5,,45,,,"<st""a>&",fails too
x/y,PR,3,,40,,,,same name as the next
x y,PR,3,,41,,,,
SITES

"$batch" --data "$data" -o "$scratch/records.csv" --report "$scratch/report" "$sites" \
  2>"$scratch/err"
expect_status "a report with sites not estimated" 2 $?
expect_text "the error stream" "$sample_data_note
floodfreq-batch: 8 sites read, 6 estimated, 2 not estimated (1 unknown_region, 1 station_not_a_number: the error field of each record says why); warnings: 1 beyond_observed_data, 1 drainage_area_out_of_range
" "$scratch/err"
"$batch" --data "$data" "$sites" >"$scratch/plain.csv" 2>/dev/null
expect_same "the records beside a report" "$scratch/plain.csv" "$scratch/records.csv"

"$python" "$here/site_report_check.py" "$scratch/report" "$scratch/records.csv" "$sites" ||
  fail "the report does not match the records"
expect_text "the pages, named as the plots" "Big_river.html
Bridge_7.html
Farm_crossing.html
_script_alert__x____script_____q_.html
x_y-line9.html
x_y.html
" <(ls -A "$scratch/report/sites")
[ -z "$(find "$scratch/report" -name '.floodfreq-*')" ] || fail "a temporary file was left"
page=$scratch/report/sites/_script_alert__x____script_____q_.html
grep -q '<script\|<b>&amp;' "$page" && fail "a text of the sites file written unescaped"
expect_contains "the escaped identifier" \
  '&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &apos;q&apos;' "$page"
expect_contains "the escaped region of a failure" '&lt;i&gt;Z&amp;Z&lt;/i&gt;' \
  "$scratch/report/index.html"
expect_contains "the adjusted page" "Without adjustment (cfs)" \
  "$scratch/report/sites/Bridge_7.html"
expect_contains "the sample data mark" "not for design" "$scratch/report/sites/Farm_crossing.html"
expect_contains "the provenance" "$(sha256sum "$data/mdregdat.txt" | cut -c1-64)" \
  "$scratch/report/sites/Farm_crossing.html"
expect_contains "the date" "2026-12-26 00:00 UTC" "$scratch/report/index.html"

# Written again: the same files, byte for byte (the date taken from
# SOURCE_DATE_EPOCH), each replaced whole.
cp -R "$scratch/report" "$scratch/first"
"$batch" --data "$data" -o "$scratch/records.csv" --report "$scratch/report" "$sites" 2>/dev/null
diff -r "$scratch/first" "$scratch/report" >/dev/null || fail "a report made again differs"

# Never over an input: the index would take the sites file's place.
mkdir -p "$scratch/inside"
cp "$sites" "$scratch/inside/index.html"
"$batch" --data "$data" --report "$scratch/inside" "$scratch/inside/index.html" \
  >/dev/null 2>"$scratch/err"
expect_status "a report over its sites file" 1 $?
expect_contains "the refusal" "give the report a folder of its own" "$scratch/err"
expect_same "the sites file under the report's index" "$sites" "$scratch/inside/index.html"

# A folder that cannot be made.
echo "a file" >"$scratch/plain-file"
"$batch" --data "$data" --report "$scratch/plain-file" "$sites" >/dev/null 2>"$scratch/err"
expect_status "a report in a file" 1 $?
expect_contains "the folder's failure" "plain-file: cannot create the report folder" "$scratch/err"

# Stopped by a signal while it waits for more sites: the pages written stay,
# no temporary file is left and no index is written (it comes last).
mkfifo "$scratch/sites.fifo"
"$batch" --data "$data" --report "$scratch/stopped" "$scratch/sites.fifo" >/dev/null 2>&1 &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
exec 3>"$scratch/sites.fifo"
printf 'site,region,drainage_area,forest\nfirst,PR,3,40\nsecond,PR,4,40\n' >&3
for _ in $(seq 400); do
  [ -e "$scratch/stopped/sites/second.html" ] && break
  sleep 0.05
done
kill -s TERM "$pid"
wait "$pid" 2>/dev/null
expect_status "a report stopped by TERM" 143 $?
exec 3>&-
expect_text "the pages written before the signal" $'first.html\nsecond.html\n' \
  <(ls -A "$scratch/stopped/sites")
expect_text "the report's files after the signal" "" \
  <(find "$scratch/stopped" -name '.*' -o -name index.html)

# Printed: one sheet, with the 100-year discharge on it.
chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$chromium" ] || ! command -v pdftotext >/dev/null; then
  echo "note: Chromium or pdftotext is not installed: the printed page is not checked"
else
  sandbox=()
  [ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
  mkdir -p "$scratch/profile"
  timeout 120 "$chromium" --headless --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$scratch/profile" "${sandbox[@]}" --no-pdf-header-footer \
    --print-to-pdf="$scratch/page.pdf" "file://$scratch/report/sites/Big_river.html" \
    >/dev/null 2>&1
  pages=$(pdfinfo "$scratch/page.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  [ "$pages" = 1 ] || fail "the printed page took ${pages:-no} sheets"
  q100=$(awk -F, '$1 == "Big river" && $11 == "100.00" { print $12 }' "$scratch/records.csv")
  pdftotext "$scratch/page.pdf" "$scratch/page.txt"
  [ -n "$q100" ] || fail "no 100-year record of Big river"
  tr -d ',' <"$scratch/page.txt" | grep -qw -- "$q100" ||
    fail "the printed page lacks the 100-year discharge $q100"
fi
finish
