#!/usr/bin/env bash
# The methods beyond one region, end to end on the sample data: a basin across
# regions has its own records (the share-weighted sum of its regions') and each
# region's, which are that region's one-region records; shares that do not sum
# to the whole and unknown codes are site errors; gaged discharges weight the
# estimate (with as many years as the regression's equivalent years, the
# geometric mean of the two; with a variance, an interval narrower than both);
# --interval adds intervals at other levels, and at 50 percent gives the fixed
# 50 percent bounds again to the printed digit; a region whose t values were
# edited so that they fit no Student's t distribution is refused by --interval
# and named by floodfreq-check; JSON and GeoJSON carry the same.
#
#   methods.sh BATCH CHECKER SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$(absolute "$1")
checker=$(absolute "$2")
source_dir=$3
python=/usr/bin/python3
[ -x "$python" ] || { echo "FAILED: $python is not installed"; exit 1; }
work=$scratch/work
mkdir -p "$work/data"
cp "$source_dir/examples/mdregdat.txt" "$source_dir/examples/velkarratnew.dat" "$work/data/"
cd "$work" || exit 1

cat >sites.csv <<'EOF'
site,region,drainage_area,land_slope,forest,impervious_area,d_soils,station,gaged_q100,gaged_years,gaged_var10,gaged_q10
basin,PR=70+WC=30,14.5,,45,4,15,,,,,
alone-pr,PR,14.5,,45,,,,,,,
alone-wc,WC,14.5,,,4,15,,,,,
near-station,A=60+PR=40,8,0.12,45,,,01606350,,,,
alone-a,A,8,0.12,,,,01606350,,,,
alone-pr-8,PR,8,,45,,,01606350,,,,
short-sum,PR=70+WC=20,14.5,,45,4,15,,,,,
unknown-code,PR=70+XY=30,14.5,,45,4,15,,,,,
needs-d-soils,PR=70+WC=30,14.5,,45,4,,,,,,
plain-a,A,10,0.1,,,,,,,,
as-many-years,A,10,0.1,,,,,5230,@E100@,,
with-variance,A,10,0.1,,,,,,,0.01,1500
gage-and-station,A,10,0.1,,,,01606350,5230,42,,
EOF

# The equivalent years of the regression at 100 years, for the weighting with
# as many years of record.
sed 's/@E100@/1/' sites.csv >first.csv
"$batch" --data data first.csv >first.out 2>/dev/null
e100=$(awk -F, '$1 == "plain-a" && $14 == "100.00" { print $18 }' first.out)
[ -n "$e100" ] || fail "no 100-year row of plain-a"
sed "s/@E100@/$e100/" sites.csv >weighted.csv

"$batch" --data data --interval 84 --interval 50 weighted.csv >records.csv 2>err
expect_status "the sites" 2 $?
expect_text "the error stream" "$sample_data_note
floodfreq-batch: 13 sites read, 9 estimated, 4 not estimated (1 shares_do_not_sum, 1 unknown_region, 1 cell_empty, 1 gaged_with_station: the error field of each record says why)"$'\n' err
"$python" - records.csv "$e100" <<'PY' || fail "the CSV records (above)"
import csv, math, sys
rows = list(csv.DictReader(open(sys.argv[1], newline="")))
e100 = float(sys.argv[2])
failures = []
def expect(what, ok):
    if not ok:
        failures.append(what)
def part(site, name):
    return [r for r in rows if r["site"] == site and r["part"] == name]
fields = ["discharge", "sep_percent", "sep_log", "equivalent_years", "lower_50", "upper_50",
          "lower_67", "upper_67", "lower_90", "upper_90", "lower_95", "upper_95", "lower_84",
          "upper_84", "proximity", "warnings", "method"]
# Each region's records of the basin are its one-region records.
for code, alone in (("PR", "alone-pr"), ("WC", "alone-wc")):
    own, single = part("basin", code), part(alone, "combined")
    expect(f"basin: 11 rows of {code}", len(own) == 11 and len(single) == 11)
    for a, b in zip(own, single):
        expect(f"basin {code} {a['return_period']}: {[(f, a[f], b[f]) for f in fields if a[f] != b[f]]}",
               all(a[f] == b[f] for f in fields))
# The basin's own: 0.7 of one plus 0.3 of the other, each as printed; the
# sum of the unrounded values, rounded, lies within the rounding of the two.
combined = part("basin", "combined")
expect("basin: 11 combined rows, first", len(combined) == 11 and rows.index(combined[0]) < rows.index(part("basin", "PR")[0]))
for c, a, b in zip(combined, part("alone-pr", "combined"), part("alone-wc", "combined")):
    for f in ("discharge", "upper_95", "lower_84"):
        hand = 0.7 * float(a[f]) + 0.3 * float(b[f])
        expect(f"basin {c['return_period']} {f}: {c[f]} against {hand}",
               abs(float(c[f]) - hand) <= 0.006 * hand + 1)
    for f, unit in (("sep_percent", 0.1), ("equivalent_years", 0.01), ("sep_log", 0.0001)):
        hand = 0.7 * float(a[f]) + 0.3 * float(b[f])
        expect(f"basin {c['return_period']} {f}: {c[f]} against {hand}", abs(float(c[f]) - hand) <= unit)
    expect("basin: regression rows", c["method"] == "regression" and c["proximity"] == "not_asked")
# The worked case: 0.7 x 2449.33 + 0.3 x 2601.93 = 2495.11 cfs at 100 years.
expect("basin: the worked 100-year discharge", combined[8]["discharge"] == "2500")
# Each region looks the station up under its own letter.
a_part, pr_part = part("near-station", "A"), part("near-station", "PR")
expect("near-station: A adjusted", all(r["proximity"] == "adjusted" and r["method"] == "adjusted" for r in a_part))
expect("near-station: PR unknown", all(r["proximity"] == "unknown_station" and r["method"] == "regression" for r in pr_part))
expect("near-station: the combined rows", all(r["proximity"] == "mixed" and r["method"] == "adjusted" for r in part("near-station", "combined")))
expect("near-station: A as alone", [r["discharge"] for r in a_part] == [r["discharge"] for r in part("alone-a", "combined")])
expect("near-station: PR as alone", [r["discharge"] for r in pr_part] == [r["discharge"] for r in part("alone-pr-8", "combined")])
# Site errors, one record each.
errors = {r["site"]: r["error"] for r in rows if r["error"]}
expect(f"errors: {errors}", errors == {
    "short-sum": 'the shares "PR=70+WC=20" sum to 90, neither 100 percent nor 1',
    "unknown-code": 'unknown region "XY" (expected A, B, PR, PU, WC or EC)',
    "needs-d-soils": "d_soils is empty; region WC needs it",
    "gage-and-station": "gaged values and a station on one site are two ways to use one gage; give one",
})
expect("error records: no part", all(r["part"] == "" for r in rows if r["error"]))
# With as many years as the regression's, the geometric mean of the two.
plain, weighted = part("plain-a", "combined")[8], part("as-many-years", "combined")[8]
regression = float(weighted["regression_discharge"])
mean = math.sqrt(5230 * regression)
expect(f"as-many-years: {weighted['discharge']} against the geometric mean {mean}",
       abs(float(weighted["discharge"]) - mean) <= 0.006 * mean)
expect("as-many-years: the regression and gaged values beside",
       weighted["regression_discharge"] == plain["discharge"] and weighted["gaged_discharge"] == "5230")
expect("as-many-years: twice the years", abs(float(weighted["equivalent_years"]) - 2 * e100) <= 0.011)
expect("as-many-years: weighted", weighted["method"] == "weighted")
expect("as-many-years: the other periods stay", all(
    r["method"] == "regression" and r["regression_discharge"] == "" and r["discharge"] == p["discharge"]
    for i, (r, p) in enumerate(zip(part("as-many-years", "combined"), part("plain-a", "combined"))) if i != 8))
# With a variance: narrower than the regression's interval and the gage's own.
v, p = part("with-variance", "combined")[5], part("plain-a", "combined")[5]
ratio = lambda r, level: float(r["upper_" + level]) / float(r["lower_" + level])
gage = 10 ** (2 * math.sqrt(0.01) * 2.026192)
expect(f"with-variance: {ratio(v, '95')} against {ratio(p, '95')} and {gage}",
       ratio(v, "95") < ratio(p, "95") and ratio(v, "95") < gage)
expect("with-variance: between the two", float(p["discharge"]) < float(v["discharge"]) < 1500)
# The 50 percent interval from the fitted distribution is the fixed one.
estimated = [r for r in rows if r["discharge"]]
expect("50_fit: every estimated row", estimated and all(
    r["lower_50_fit"] == r["lower_50"] and r["upper_50_fit"] == r["upper_50"] for r in estimated))
expect("84 percent: between 67 and 90", all(
    float(r["lower_90"]) <= float(r["lower_84"]) <= float(r["lower_67"]) and
    float(r["upper_67"]) <= float(r["upper_84"]) <= float(r["upper_90"]) for r in estimated))
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
PY

# The same bounds at 50 percent for every region, from the sample sites.
"$batch" --data data --interval 50 "$source_dir/examples/sites.csv" >fifty.csv 2>err
expect_status "--interval 50" 0 $?
awk -F, 'NR > 1 && ($18 != $26 || $19 != $27) { bad = 1 } END { exit bad }' \
  <(tr -d '\r' <fifty.csv | sed 's/"[^"]*"/q/g') || fail "--interval 50: bounds that differ from the fixed ones"
head -n 1 fifty.csv | tr -d '\r' | grep -q ',lower_95,upper_95,lower_50_fit,upper_50_fit,proximity,' ||
  fail "--interval 50: the header"

# Without the further levels the file's own bounds are all there is: the
# records but for the added columns are those of a plain run.
"$batch" --data data weighted.csv >plain.csv 2>/dev/null
"$python" - records.csv plain.csv <<'PY' || fail "--interval changed other fields"
import csv, sys
a = [{k: v for k, v in r.items() if "84" not in k and "fit" not in k}
     for r in csv.DictReader(open(sys.argv[1], newline=""))]
b = list(csv.DictReader(open(sys.argv[2], newline="")))
sys.exit(0 if a == b else 1)
PY

# A region whose t values fit no one distribution: --interval refuses its
# sites (and only its), and the checker names it.
mkdir edited
cp data/velkarratnew.dat edited/
sed '2s/1.687094/1.787094/' data/mdregdat.txt >edited/mdregdat.txt
"$batch" --data edited --interval 84 weighted.csv >edited.csv 2>err
expect_status "edited t values, --interval" 2 $?
refused="the t values of region A fit no one Student's t distribution, so there are no intervals at other levels (floodfreq-check names the values)"
expect_contains "edited t values: region A's sites refused" \
  "plain-a,A,10,0.1,,,,,,,,,11$(printf ',%.0s' {1..18})\"$refused\"" edited.csv
# Region A's four sites and the basin with a part in it.
[ "$(grep -c "$refused" edited.csv)" -eq 5 ] || fail "edited t values: not only the sites in region A refused"
tr -d '\r' <edited.csv | grep -q '^basin,.*,combined,regression,,$' || fail "edited t values: other regions go on"
# Without --interval region A is estimated from the file's own t values.
"$batch" --data edited weighted.csv >edited-plain.csv 2>/dev/null
[ "$(grep -c "$refused" edited-plain.csv)" -eq 0 ] || fail "edited t values: refused without --interval"
[ "$(grep '^plain-a,' edited-plain.csv | cut -d, -f14-15)" = "$(grep '^plain-a,' plain.csv | cut -d, -f14-15)" ] ||
  fail "edited t values: other discharges without --interval"
"$checker" --data edited >findings 2>&1
expect_contains "the checker names region A's t values" \
  "the t values of region A fit no one Student's t distribution" findings
expect_contains "the checker: at the odd value" "edited/mdregdat.txt:2:19: warning:" findings

# JSON: the basin's regions; GeoJSON: the method and the further levels.
"$batch" --data data --interval 84 --format jsonl weighted.csv >records.jsonl 2>/dev/null
printf 'site,region,drainage_area,land_slope,forest,impervious_area,d_soils,station,lat,lon\n%s\n%s\n' \
  'basin,PR=70+WC=30,14.5,,45,4,15,,39.5,-76.9' 'near-station,A=60+PR=40,8,0.12,45,,,01606350,39.6,-77.0' >basin.csv
"$batch" --data data --interval 84 --format geojson basin.csv >basin.geojson 2>/dev/null
"$python" - records.jsonl records.csv basin.geojson <<'PY' || fail "JSON and GeoJSON (above)"
import csv, json, sys
sites = [json.loads(line) for line in open(sys.argv[1])]
rows = list(csv.DictReader(open(sys.argv[2], newline="")))
failures = []
basin = sites[0]
if [r["code"] for r in basin["regions"]] != ["PR", "WC"] or [r["share"] for r in basin["regions"]] != [70, 30]:
    failures.append(f"regions: {[(r['code'], r['share']) for r in basin['regions']]}")
for name, estimates in [("combined", basin["estimates"])] + [(r["code"], r["estimates"]) for r in basin["regions"]]:
    csv_rows = [r for r in rows if r["site"] == "basin" and r["part"] == name]
    for e, r in zip(estimates, csv_rows):
        if str(e["discharge"]) != r["discharge"] or e["intervals"]["84"] != [int(r["lower_84"]), int(r["upper_84"])] \
                or e["method"] != r["method"]:
            failures.append(f"basin {name}: {e} against {r}")
if any("regions" in s for s in sites[1:3]):
    failures.append("a site in one region has regions")
weighted = [s for s in sites if s["site"] == "as-many-years"][0]["estimates"][8]
if weighted["method"] != "weighted" or weighted["gaged_discharge"] != 5230:
    failures.append(f"as-many-years: {weighted}")
properties = json.load(open(sys.argv[3]))["features"][0]["properties"]
if properties["method"] != "regression" or properties["region"] != "PR=70+WC=30" \
        or properties["q100"] != 2500 or "q100_lo84" not in properties or "q100_hi84" not in properties:
    failures.append(f"GeoJSON: {properties}")
near = json.load(open(sys.argv[3]))["features"][1]["properties"]
if near["proximity"] != "mixed" or near["method"] != "adjusted":
    failures.append(f"GeoJSON, a basin whose regions' proximity differs: {near['proximity']}, {near['method']}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
PY

# The README's example of the methods: its sites file and the lines shown.
source "$source_dir/tests/readme_block.sh"
readme_block '<!-- batch basins -->' "$source_dir/README.md" >readme-sites
expect_same "the README's basins" "$source_dir/examples/basins.csv" readme-sites
grep -qxF '    build/floodfreq-batch --data examples --interval 84 examples/basins.csv' \
  "$source_dir/README.md" || fail "the README's command of the methods is not the one checked here"
(cd "$source_dir" && "$batch" --data examples --interval 84 examples/basins.csv) | tr -d '\r' >basins.out
readme_block '<!-- batch basins output -->' "$source_dir/README.md" >readme-shown
[ "$(head -n 1 readme-shown)" = "$(head -n 1 basins.out)" ] || fail "the README's methods header"
[ "$(wc -l <readme-shown)" -eq 5 ] || fail "the README shows no methods records"
while IFS= read -r line; do
  grep -qxF -- "$line" basins.out || fail "the README shows a line the program does not write: $line"
done <readme-shown
finish
