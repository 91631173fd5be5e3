#!/usr/bin/env bash
# The batch configured without PROJ, in a build of its own with warnings as
# errors: the configure step says so in its one line, the batch and its place
# tests build and pass, --crs takes EPSG:4326 and refuses any other code
# before any site is read, and the program links no PROJ.
#
#   without_reprojection.sh SOURCE_DIR CXX_COMPILER
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
unset MAKEFLAGS MFLAGS MAKELEVEL
source_dir=$1
compiler=$2
build=$scratch/build

if ! cmake -S "$source_dir" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DFLOODFREQ_WERROR=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_PROJ=ON >"$scratch/configure.out" 2>"$scratch/configure.err"; then
  cat "$scratch/configure.out" "$scratch/configure.err"
  echo "FAILED: the tree does not configure without PROJ"
  exit 1
fi
expect_contains "the configure step" \
  "-- the reprojection of floodfreq-batch --crs to WGS 84 skipped (needs PROJ); to add: sudo apt-get install libproj-dev" \
  "$scratch/configure.err"
if ! cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target floodfreq-batch site_place_test \
  >"$scratch/build.log" 2>&1; then
  tail -n 40 "$scratch/build.log"
  echo "FAILED: the batch does not build without PROJ"
  exit 1
fi
batch=$build/floodfreq-batch
readelf -d "$batch" | grep -q 'NEEDED.*libproj' && fail "floodfreq-batch links PROJ"
place_test=$(find "$build" -name site_place_test -type f -perm -u+x | head -n 1)
"$place_test" >"$scratch/place.log" 2>&1 || { cat "$scratch/place.log"; fail "site_place_test"; }
"$batch" --help | grep -q reprojected && fail "--help says that other systems are reprojected"

cd "$scratch" || exit 1
cp "$source_dir/examples/mdregdat.txt" "$source_dir/examples/velkarratnew.dat" .
printf 'site,region,drainage_area,land_slope,x,y\nRidge,A,8,0.12,-78.7634,39.6512\n' >degrees.csv
printf 'site,region,drainage_area,land_slope,x,y\nRidge,A,8,0.12,815799.705,727571.748\n' >state.csv
"$batch" --crs EPSG:4326 --format geojson degrees.csv >degrees.geojson 2>/dev/null
expect_status "--crs EPSG:4326" 0 $?
expect_contains "--crs EPSG:4326: the point" '"coordinates":[-78.7634,39.6512]' degrees.geojson
"$batch" --crs EPSG:2248 --format geojson -o state.geojson state.csv 2>err
status=$?
expect_status "--crs EPSG:2248" 1 $status
expect_contains "--crs EPSG:2248: the error stream" \
  "--crs: this build reprojects no coordinates: only EPSG:4326 (built without PROJ; sudo apt-get install libproj-dev, then build again)" err
[ -e state.geojson ] && fail "--crs EPSG:2248: records were written"
finish
