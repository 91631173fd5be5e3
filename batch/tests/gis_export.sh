#!/usr/bin/env bash
# A sites file as a GIS exports it (semicolons, or tabs, CR LF, a byte order mark,
# every characteristic filled for every site, a key, a reach code and
# coordinate columns, a station with a leading zero, column names in mixed
# case) goes through the batch: the records carry every input field through as
# typed and hold the numbers of the console program's reports; the sites come
# from standard input as well as from the file and the records go to a named
# file as well as to standard output (but never onto the sites file or a data
# file); JSON, JSON lines and GeoJSON hold the
# same values, name the program and the data files' SHA-256 digests, and the
# GeoJSON opens as a point layer in GDAL; the plot of a site beyond the
# observed data says so in a banner.
#
#   gis_export.sh BATCH CHECK CONSOLE VERSION SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$(absolute "$1")
check=$(absolute "$2")
console=$(absolute "$3")
version=$4
source_dir=$5
for tool in ogrinfo ogr2ogr rsvg-convert sha256sum; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed"; exit 1; }
done
work=$scratch/work
mkdir -p "$work/data"
cp "$source_dir/examples/mdregdat.txt" "$source_dir/examples/velkarratnew.dat" "$work/data/"
cp "$here/fixtures/gis_export.csv" "$work/export.csv"
cd "$work" || exit 1
sites=8

# The records: the export's fields as typed (the byte order mark and line ends
# aside, commas for semicolons), then the line.
"$batch" --data data export.csv >records.csv 2>err
expect_status "the export" 0 $?
expect_text "the export: the error stream" "$sample_data_note"$'\n' err
expect_text "the records' header" \
  "OBJECTID,SITE_KEY,Site,Region,Latitude,Longitude,HUC12,Drainage_Area,Land_Slope,Limestone,Basin_Relief,Forest,Impervious_Area,D_Soils,A_Soils,Station,line,return_period,discharge,sep_percent,sep_log,equivalent_years,lower_50,upper_50,lower_67,upper_67,lower_90,upper_90,lower_95,upper_95,proximity,warnings,error,sample_data,part,method"$'\n' \
  <(head -n 1 records.csv | tr -d '\r')
tail -n +2 export.csv | tr -d '\r' | awk -F';' -v OFS=, '{ $1 = $1; if ($3 ~ /,/) $3 = "\"" $3 "\""; print $0 "," NR + 1 }' >typed
tail -n +2 records.csv | tr -d '\r' | rev | cut -d, -f20- | rev | uniq >carried
expect_same "the input fields carried through" typed carried
[ "$(grep -c '^1,X-0101,Bridge 7 on the ridge road,A,39.6512,-78.7634,020700020101,.*,01606350,2,' records.csv)" -eq 11 ] ||
  fail "the key, coordinates, reach code and station of the first site are not carried through as typed"
expect_contains "a filled cell its region does not use is passed over" \
  '3,X-0103,Farm crossing,pr,39.5120,-77.1045,020700080104,14.5,0.03,0,310,45,1.5,18,6,,4,1.25,214,' records.csv
expect_contains "the station's adjustment" ',adjusted,,' records.csv
expect_contains "beyond the observed data" ',beyond_observed_data;drainage_area_out_of_range,' records.csv

# The numbers of the console program, for the same sites typed into it.
"$check" answers export.csv >answers.txt
grep -qx '01606350' answers.txt || fail "the station is not typed as the export holds it"
(cd data && "$console" <../answers.txt >../console.txt 2>../console.err)
expect_status "the console program" 0 $?
"$check" compare records.csv data/report.txt >compare.txt || {
  fail "the records differ from the console program's reports"
  cat compare.txt
}

# Standard input, and a named output file that appears only when complete.
"$batch" --data data - <export.csv >from-input.csv
expect_status "sites from standard input" 0 $?
expect_same "sites from standard input" records.csv from-input.csv
mkdir out
"$batch" --data data -o out/records.csv export.csv >stdout
expect_status "-o" 0 $?
expect_text "-o: standard output" "" stdout
expect_same "-o" records.csv out/records.csv
"$batch" --data data --output out/records.csv --delimiter ';' - <export.csv
expect_same "--output, --delimiter, standard input" records.csv out/records.csv
# The same export with tabs: found from the header, or named.
tr ';' '\t' <export.csv >export.tsv
"$batch" --data data export.tsv >from-tabs.csv
expect_status "a tab-separated export" 0 $?
expect_same "a tab-separated export" records.csv from-tabs.csv
"$batch" --data data --delimiter tab - <export.tsv >from-tabs.csv
expect_same "--delimiter tab, standard input" records.csv from-tabs.csv
expect_text "-o leaves nothing beside its file" "records.csv"$'\n' <(ls -A out)
# A run that stops leaves the file under that name as it was, and no other.
broken=$(data_folder data) && sed -i '2s/0.681178/0.6811O8/' "$broken/mdregdat.txt"
"$batch" --data "$broken" -o out/records.csv export.csv 2>err
expect_status "-o, a run that stops" 1 $?
expect_same "-o, a run that stops: the file" records.csv out/records.csv
expect_text "-o, a run that stops: nothing beside the file" "records.csv"$'\n' <(ls -A out)
# The records never replace the sites file or a data file.
cp export.csv kept.csv
for target in "kept.csv:sites file" "data/mdregdat.txt:data file" \
  "./data/../data/velkarratnew.dat:data file"; do
  IFS=: read -r file what <<<"$target"
  cp "$file" before
  for input in kept.csv -; do
    "$batch" --data data -o "$file" "$input" <kept.csv >/dev/null 2>err
    expect_status "-o $file, sites $input" 1 $?
    expect_text "-o $file, sites $input: the error stream" \
      "floodfreq-batch: $file: the records would replace the $what; name another output file"$'\n' err
    expect_same "-o $file, sites $input: the file" before "$file"
  done
done
"$batch" --data data -o missing/records.csv export.csv 2>err
expect_status "-o into a missing folder" 1 $?
expect_text "-o into a missing folder: the error stream" \
  "floodfreq-batch: missing/records.csv: cannot create the file (No such file or directory)"$'\n' err

# A misspelt column name stops the run before any record.
sed '1s/;Station/;Statoin/' export.csv >misspelt.csv
"$batch" --data data misspelt.csv >out.csv 2>err
expect_status "a misspelt column" 1 $?
expect_text "a misspelt column: the error stream" \
  "floodfreq-batch: misspelt.csv, line 1: unknown column \"Statoin\" (did you mean \"station\"?)"$'\n' err
expect_text "a misspelt column: the records" "" out.csv

# JSON, JSON lines and GeoJSON: the same values as the CSV records, and the
# program and data files that produced them.
for format in json jsonl geojson; do
  "$batch" --data data --format "$format" -o "sites.$format" export.csv
  expect_status "--format $format" 0 $?
  "$check" same-records "sites.$format" records.csv >same.txt ||
    { fail "--format $format: the values differ from the CSV records"; cat same.txt; }
done
[ "$(wc -l <sites.jsonl)" -eq "$sites" ] || fail "JSON lines: not one site a line"
grep -q '^{"site":"Bridge 7 on the ridge road","line":2,"region":"A","inputs":{"OBJECTID":1,"SITE_KEY":"X-0101","Site":"Bridge 7 on the ridge road","Region":"A","Latitude":39.6512,"Longitude":-78.7634,"HUC12":"020700020101","Drainage_Area":8.0,"Land_Slope":0.12,' sites.json ||
  fail "JSON: the first site object does not begin with its site, line, region and typed inputs"
grep -q '"station":"01606350","proximity":"adjusted","warnings":\[\],"error":null,"sample_data":true,"estimates":\[{"return_period":1.25,"discharge":276,"sep_percent":8.9,"sep_log":0.0385,"equivalent_years":39.66,"intervals":{"50":\[260,293\],"67":\[253,301\],"90":\[238,321\],"95":\[231,330\]},"method":"adjusted"}' sites.json ||
  fail "JSON: the first site's station, outcome and first estimate"
{ echo "floodfreq-batch $version"; sha256sum data/mdregdat.txt data/velkarratnew.dat; } >digests
for format in json geojson; do
  "$check" provenance "sites.$format" >named
  expect_same "--format $format: the program and data files' digests" digests named
done

# The GeoJSON as GDAL reads it: a point layer of every site, the flat
# properties kept by a shapefile, a null geometry for a site without
# coordinates.
ogrinfo -ro -so -al sites.geojson >layer.txt 2>&1
expect_status "ogrinfo" 0 $?
for text in "Geometry: Point" "Feature Count: $sites" "Extent: (-78.930200, 38.360700) - (-75.599400, 39.702100)" \
  "SITE_KEY: String" "HUC12: String" "region: String" "proximity: String" "warnings: String" \
  "error: String" "q1_25: Real" "q1_75_lo90: Real" "q500_hi90: Real" "OBJECTID: Integer" \
  "input_Region: String" "Drainage_Area: Real" "Latitude: Real" "Station: String"; do
  expect_contains "the layer" "$text" layer.txt
done
ogrinfo -ro -al -q -where "SITE_KEY='X-0101'" sites.geojson >first.txt
for text in "Station (String) = 01606350" "q100 (Real) = 1840" "POINT (-78.7634 39.6512)"; do
  expect_contains "the first feature" "$text" first.txt
done
ogrinfo -ro -al -q -where "SITE_KEY='X-0108'" sites.geojson >unplaced.txt
grep -q POINT unplaced.txt && fail "a site without coordinates has a point"
expect_contains "a site without coordinates" "q2 (Real) = 781" unplaced.txt
ogr2ogr -f "ESRI Shapefile" shapes sites.geojson 2>ogr2ogr.err
expect_status "ogr2ogr to a shapefile" 0 $?
ogrinfo -ro -so -al shapes >shapes.txt 2>&1
for text in "Feature Count: $sites" "q1_25_lo90: Real" "q1_75_hi90: Real" "proximity: String"; do
  expect_contains "the shapefile" "$text" shapes.txt
done
cut -d';' -f1-4,7- export.csv >no-coordinates.csv
"$batch" --data data --format geojson no-coordinates.csv >out.geojson 2>err
expect_status "GeoJSON without coordinate columns" 1 $?
expect_text "GeoJSON without coordinate columns: the error stream" \
  "floodfreq-batch: no-coordinates.csv: --format geojson needs coordinate columns: latitude and longitude (or lat and lon, or x and y), or --column x=HEADER --column y=HEADER"$'\n' err
expect_text "GeoJSON without coordinate columns: the output" "" out.geojson

# The plot of the site beyond the observed data: a banner names the warnings,
# the curve beyond is dashed, the footnote names the program and data files.
"$batch" --data data --plot plots export.csv >/dev/null
plot=plots/Big_river_reach.svg
expect_contains "the banner" ">WARNING -- Prediction beyond observed data (dashed)</text>" "$plot"
expect_contains "the banner" ">WARNING - Drainage area out of range of observed data</text>" "$plot"
expect_contains "the dashed curve" 'stroke-dasharray="7 5"' "$plot"
expect_contains "the footnote" "$(head -n 1 digests) · mdregdat.txt $(sha256sum data/mdregdat.txt | cut -c1-12) · velkarratnew.dat $(sha256sum data/velkarratnew.dat | cut -c1-12)</text>" "$plot"
grep -q 'stroke-dasharray' plots/Culvert_12.svg && fail "a site within the observed data has a dashed curve"
expect_contains "the plot's station as typed" ">Estimates adjusted for proximity to station 01606350.</text>" \
  plots/Bridge_7_on_the_ridge_road.svg
rsvg-convert -o big.png "$plot" || fail "the plot does not render"
finish
