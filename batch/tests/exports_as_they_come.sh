#!/usr/bin/env bash
# Sites files in the shapes that GIS tools and spreadsheets write them give the
# estimates of the same sites written plainly: a delineation tool's attribute
# table (its own column names, chosen by --column and --id), a spreadsheet
# saved as semicolon CSV with decimal commas in Windows-1252 (found from the
# file, from a file or from standard input), UTF-16 with its byte order mark,
# a table without a key column. Projected coordinates are warned of (or
# reprojected with --crs), a station beyond 32 bits is estimated without the
# adjustment, a cell that is a number only in part is a site error, the run
# ends with its summary (under --quiet too), the wide layout reads into pandas
# as it is, and GDAL keeps the GeoJSON's fields with their types.
#
#   exports_as_they_come.sh BATCH SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$(absolute "$1")
source_dir=$2
python=/usr/bin/python3
work=$scratch/work
mkdir -p "$work"
cp "$source_dir/examples/mdregdat.txt" "$source_dir/examples/velkarratnew.dat" "$work/"
cd "$work" || exit 1
sample_note="floodfreq-batch: the data files are the bundled synthetic sample data: these estimates are not for design"

# results FILE FIRST: the fields of a CSV's records from the field named FIRST on.
results() {
  "$python" - "$1" "$2" <<'EOF'
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f))
first = rows[0].index(sys.argv[2])
for row in rows:
    print(",".join(row[first:]))
EOF
}

# expect_estimates WHAT RECORDS: the records hold the plain sites' estimates.
expect_estimates() {
  results "$2" line >"$scratch/got"
  expect_same "$1: the estimates" "$scratch/plain-results" "$scratch/got"
}

# The sites written plainly.
printf 'site,region,drainage_area,forest,longitude,latitude\r\n' >plain.csv
printf 'Mill Run,PR,14.5,45,-77.1045,39.5120\r\nDeer Creek,PR,22.25,61.5,-76.3921,39.6203\r\n' >>plain.csv
"$batch" plain.csv >plain.out 2>err
expect_status "the plain sites" 0 $?
results plain.out line >"$scratch/plain-results"
[ "$(wc -l <"$scratch/plain-results")" -eq 23 ] || fail "the plain sites: not 22 records"

# A delineation tool's attribute table: its columns chosen for the fields.
printf 'OBJECTID,Name,HYDRO_REG,DA_SQMI,FOREST,POINT_X,POINT_Y\r\n' >delineation.csv
printf '1,Mill Run,PR,14.5,45,-77.1045,39.5120\r\n2,Deer Creek,PR,22.25,61.5,-76.3921,39.6203\r\n' >>delineation.csv
chosen=(--id Name --column region=HYDRO_REG --column Drainage_Area=da_sqmi --column x=POINT_X
  --column y=POINT_Y)
"$batch" "${chosen[@]}" delineation.csv >delineation.out 2>err
expect_status "the attribute table" 0 $?
expect_text "the attribute table: the error stream" "$sample_note"$'\n' err
expect_estimates "the attribute table" delineation.out
"$batch" "${chosen[@]}" --format jsonl delineation.csv >delineation.jsonl 2>/dev/null
expect_contains "the attribute table: the key chosen names the site" \
  '{"site":"Deer Creek","line":3,"region":"PR","inputs":{"OBJECTID":2,"Name":"Deer Creek","HYDRO_REG":"PR","DA_SQMI":22.25,"FOREST":61.5,"POINT_X":-76.3921,"POINT_Y":39.6203}' \
  delineation.jsonl
# A mapping to a header that is not there: refused before any site, naming the nearest.
"$batch" --column drainage_area=DA_SQM --column region=HYDRO_REG -o out.csv delineation.csv \
  >out 2>err
expect_status "a mapping to no header" 1 $?
expect_text "a mapping to no header: the error stream" "floodfreq-batch: delineation.csv, line 1: the header has no column \"DA_SQM\" (chosen for drainage_area); the nearest is \"DA_SQMI\"
" err
[ -e out.csv ] && fail "a mapping to no header: the output file was written"
# Without a key column, each site is named by its line.
"$batch" --column region=HYDRO_REG --column drainage_area=DA_SQMI --format jsonl \
  delineation.csv 2>/dev/null | cut -c1-30 >names
expect_text "a table without a key: its sites" '{"site":"line 2","line":2,"reg
{"site":"line 3","line":3,"reg
' names

# A spreadsheet saved as semicolon CSV in Windows-1252 with decimal commas:
# the encoding and the decimal mark found, from a file or standard input.
"$python" - <<'EOF'
rows = [["site", "region", "drainage_area", "forest", "longitude", "latitude", "remarque"],
        ["Mill Run", "PR", "14,5", "45", "-77,1045", "39,5120", "près du pont"],
        ["Deer Creek", "PR", "22,25", "61,5", "-76,3921", "39,6203", "écluse – nord"]]
text = "".join(";".join(row) + "\r\n" for row in rows)
open("sheet.csv", "wb").write(text.encode("cp1252"))
plain = "".join(",".join(cell.replace(",", ".") for cell in row) + "\r\n" for row in rows)
for name, codec, mark in (("le", "utf-16-le", b"\xff\xfe"), ("be", "utf-16-be", b"\xfe\xff")):
    open(f"utf16{name}.csv", "wb").write(mark + plain.encode(codec))
EOF
"$batch" sheet.csv >sheet.out 2>err
expect_status "the spreadsheet" 0 $?
expect_text "the spreadsheet: the error stream" "$sample_note
floodfreq-batch: note: sheet.csv, line 2: not valid UTF-8; the file is read as Windows-1252 (--encoding names another)
floodfreq-batch: note: sheet.csv: its numbers are read with decimal commas (fields separated by semicolons, numbers with decimal commas and none with a decimal point)
" err
expect_estimates "the spreadsheet" sheet.out
expect_contains "the spreadsheet: its text in UTF-8" \
  "$(printf 'Deer Creek,PR,"22,25","61,5","-76,3921","39,6203",\xc3\xa9cluse \xe2\x80\x93 nord,3,')" sheet.out
"$batch" - <sheet.csv >sheet-input.out 2>/dev/null
expect_same "the spreadsheet from standard input" sheet.out sheet-input.out
"$batch" --quiet --encoding cp1252 --decimal-comma --delimiter ';' sheet.csv >sheet-named.out 2>err
expect_same "the spreadsheet, its encoding and mark named" sheet.out sheet-named.out
expect_text "the spreadsheet under --quiet: the error stream" "$sample_note"$'\n' err
"$batch" --format json sheet.csv 2>/dev/null | grep -c '"drainage_area":14.5,\|"drainage_area":22.25,' >count
expect_text "the spreadsheet in JSON: its numbers as numbers" "2"$'\n' count
# UTF-16 with its byte order mark, in either byte order.
for order in le be; do
  "$batch" "utf16$order.csv" >"utf16$order.out" 2>/dev/null
  expect_status "UTF-16 ($order)" 0 $?
  expect_estimates "UTF-16 ($order)" "utf16$order.out"
  expect_contains "UTF-16 ($order): its text" "$(printf 'pr\xc3\xa8s du pont')" "utf16$order.out"
done

# A number that is a number only in part is a site error naming the cell; the
# run ends with its summary, also under --quiet, and status 2.
printf 'site,region,drainage_area,forest\nMill Run,PR,"2,275913E+00",45\nDeer Creek,PR,22.25,61.5\n' \
  >partly.csv
summary="floodfreq-batch: 2 sites read, 1 estimated, 1 not estimated (1 decimal_comma: the error field of each record says why)"
for quiet in "" --quiet; do
  "$batch" $quiet partly.csv >partly.out 2>err
  expect_status "a number in part $quiet" 2 $?
  expect_text "a number in part $quiet: the error stream" "$sample_note
$summary
" err
done
expect_contains "a number in part: the site's error" \
  'drainage_area ""2,275913E+00"" is not a number with a decimal point' partly.out

# Projected coordinates, a 15-digit station, carried columns named like
# results and columns that look like misspelt fields: all estimated.
printf 'site,region,drainage_area,land_slope,x,y,station,error,q100,reason,b_soils,c_soils\r\n' >state.csv
printf 'Ridge,A,8,0.12,815799.705,727571.748,016063500000001,old,1,r,1,2\r\n' >>state.csv
printf 'site,region,drainage_area,land_slope\r\nRidge,A,8,0.12\r\n' >unstationed.csv
"$batch" --format geojson state.csv >state.geojson 2>err
expect_status "projected coordinates" 0 $?
expect_text "projected coordinates: the error stream" "$sample_note
floodfreq-batch: note: state.csv, line 1: column \"reason\" is carried as a column of its own, not read as region
floodfreq-batch: note: state.csv, line 1: column \"b_soils\" is carried as a column of its own, not read as d_soils (--column d_soils=b_soils reads it as d_soils)
floodfreq-batch: note: state.csv, line 1: column \"c_soils\" is carried as a column of its own, not read as d_soils (--column d_soils=c_soils reads it as d_soils)
floodfreq-batch: 1 site read, 1 estimated; warnings: 1 coordinates_not_degrees, 1 station_beyond_32_bits; 1 feature without a point (coordinates outside the ranges of degrees: --crs EPSG:N names their system)
" err
"$python" - state.geojson <<'EOF' || fail "projected coordinates: the feature"
import json, sys
feature = json.load(open(sys.argv[1]))["features"][0]
p = feature["properties"]
problems = []
if feature["geometry"] is not None: problems.append("a point")
if p["warnings"] != "station_beyond_32_bits;coordinates_not_degrees": problems.append(p["warnings"])
if p["proximity"] != "unknown_station": problems.append(p["proximity"])
if (p["input_error"], p["input_q100"], p["station"]) != ("old", 1, "016063500000001"):
    problems.append("the carried columns")
if not isinstance(p["q100"], float): problems.append("q100 not a real")
if problems: print(problems); sys.exit(1)
EOF
"$batch" state.csv >state.out 2>/dev/null
"$batch" unstationed.csv >unstationed.out 2>/dev/null
results unstationed.out return_period | cut -d, -f1-13 >"$scratch/expected"
results state.out return_period | cut -d, -f1-13 >"$scratch/got"
expect_same "a station beyond 32 bits: the estimates without the adjustment" \
  "$scratch/expected" "$scratch/got"
if "$batch" --help | grep -q reprojected; then
  "$batch" --crs EPSG:2248 --format geojson state.csv 2>/dev/null |
    grep -o '"coordinates":\[[^]]*\]' >point
  "$python" - point <<'EOF' || fail "--crs EPSG:2248: the point is not the site's"
import json, sys
x, y = json.loads(open(sys.argv[1]).read().split(":", 1)[1])
sys.exit(0 if abs(x + 78.7634) < 1e-6 and abs(y - 39.6512) < 1e-6 else 1)
EOF
else
  "$batch" --crs EPSG:2248 state.csv >/dev/null 2>err
  expect_status "--crs without reprojection" 1 $?
fi

# The wide layout: one record per site, each number under its name, the same
# numbers as the long layout's; pandas reads it without options.
"$batch" --layout wide plain.csv >wide.csv 2>/dev/null
expect_status "the wide layout" 0 $?
[ "$(wc -l <wide.csv)" -eq 3 ] || fail "the wide layout: not one record per site"
"$python" - wide.csv plain.out <<'EOF' || fail "the wide layout differs from the long one"
import csv, sys
wide = list(csv.DictReader(open(sys.argv[1], newline="")))
long = list(csv.DictReader(open(sys.argv[2], newline="")))
names = {"1.25": "1_25", "1.50": "1_5", "1.75": "1_75"}
bad = []
for row in long:
    site = next(w for w in wide if w["site"] == row["site"])
    t = names.get(row["return_period"], row["return_period"].split(".")[0])
    pairs = [("q" + t, "discharge"), ("sep" + t, "sep_percent"), ("eyr" + t, "equivalent_years")]
    for level in ("50", "67", "90", "95"):
        pairs += [(f"q{t}_lo{level}", f"lower_{level}"), (f"q{t}_hi{level}", f"upper_{level}")]
    bad += [(w, l) for w, l in pairs if site[w] != row[l]]
if bad: print(bad[:5]); sys.exit(1)
EOF
if "$python" -c 'import pandas' 2>/dev/null; then
  "$python" - wide.csv <<'EOF' || fail "pandas does not read the wide layout as it should"
import sys, pandas
frame = pandas.read_csv(sys.argv[1])
assert list(frame["site"]) == ["Mill Run", "Deer Creek"], frame["site"]
for name in ("q100", "q1_25_lo90", "q500_hi95", "sep2", "eyr10", "drainage_area"):
    assert frame[name].dtype.kind == "f" or frame[name].dtype.kind == "i", (name, frame[name].dtype)
assert frame["sample_data"].dtype == bool
EOF
fi

# The GeoJSON in a GeoPackage: every field kept with its type.
cp "$source_dir/batch/tests/fixtures/gis_export.csv" export.csv
"$batch" --format geojson -o export.geojson export.csv 2>/dev/null
ogr2ogr -f GPKG export.gpkg export.geojson 2>ogr.err
expect_status "ogr2ogr -f GPKG" 0 $?
ogrinfo -ro -so -al export.gpkg >gpkg.txt 2>&1
for field in "OBJECTID: Integer" "SITE_KEY: String" "input_Region: String" "Latitude: Real" \
  "HUC12: String" "Drainage_Area: Real" "Forest: Real" "Station: String" "region: String" \
  "q1_25: Real" "q100: Real" "q100_lo90: Real" "q500_hi90: Real" "Feature Count: 8"; do
  expect_contains "the GeoPackage" "$field" gpkg.txt
done
ogrinfo -ro -al -q -where "SITE_KEY='X-0101'" export.gpkg >first.txt
for text in "HUC12 (String) = 020700020101" "Station (String) = 01606350" "Drainage_Area (Real) = 8" \
  "q100 (Real) = 1840"; do
  expect_contains "the GeoPackage's first feature" "$text" first.txt
done

# -o naming a folder is refused before any site is read.
mkdir folder
"$batch" -o folder plain.csv >out 2>err
expect_status "-o a folder" 1 $?
expect_text "-o a folder: the records" "" out
finish
