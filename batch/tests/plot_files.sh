#!/usr/bin/env bash
# How plot files are written: each under a name no other plot of the run took,
# compared without regard to case (also when the name first picked instead is
# taken too), device names altered, a link of the plot's name replaced and
# never followed, and no temporary file left behind, also when a write fails
# part way. A plot that cannot be written gives its site the warning
# plot_failed, its reason on the error stream; the other sites go on and the
# run ends with status 2.
#
#   plot_files.sh BATCH CHECK SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$1
check=$2
data=$3/tests/data
plots=$scratch/plots

# sites_file NAME ID...: a sites file of region A sites with these identifiers.
sites_file() {
  local file=$scratch/$1
  shift
  echo "site,region,drainage_area,land_slope" >"$file"
  for id in "$@"; do echo "$id,A,8,0.12" >>"$file"; done
  echo "$file"
}

# Names: each site's plot under its own name, whatever came before it.
sites=$(sites_file names.csv x-line4 x x X CON nul.txt Com9 a.b)
"$batch" --data "$data" --plot "$plots" "$sites" >"$scratch/out" 2>"$scratch/err"
expect_status "plot names" 0 $?
expect_text "plot names: the error stream" "" "$scratch/err"
expect_text "plot names: the files" "CON_.svg
Com9_.svg
X-line5.svg
a.b.svg
nul_.txt.svg
x-line4-2.svg
x-line4.svg
x.svg
" <(ls -A "$plots")
for plot in "x-line4.svg:x-line4" "x.svg:x" "x-line4-2.svg:x" "X-line5.svg:X" "CON_.svg:CON"; do
  expect_contains "the plot ${plot%%:*}" ">Site ${plot#*:}</text>" "$plots/${plot%%:*}"
done

# A link of a plot's name: replaced by the plot, the file it points to untouched.
rm -rf "$plots" && mkdir -p "$plots"
echo "outside the folder" >"$scratch/outside.txt"
ln -s "$scratch/outside.txt" "$plots/linked.svg"
ln -s "$scratch/nowhere" "$plots/dangling.svg"
sites=$(sites_file links.csv linked dangling)
"$batch" --data "$data" --plot "$plots" "$sites" >/dev/null 2>"$scratch/err"
expect_status "links in the plot folder" 0 $?
expect_text "the file a link pointed to" "outside the folder"$'\n' "$scratch/outside.txt"
[ -e "$scratch/nowhere" ] && fail "a dangling link was followed"
for plot in linked dangling; do
  [ -L "$plots/$plot.svg" ] && fail "$plot.svg is still a link"
  expect_contains "the plot that replaced a link" ">Site $plot</text>" "$plots/$plot.svg"
done

# A plot that cannot be written: its site is marked, the others go on.
rm -rf "$plots" && mkdir -p "$plots/blocked.svg/inside"
sites=$(sites_file blocked.csv first blocked last)
for format in csv json; do
  "$batch" --data "$data" --format $format --plot "$plots" "$sites" >"$scratch/out.$format" \
    2>"$scratch/err"
  expect_status "a plot that cannot be written ($format)" 2 $?
  expect_text "a plot that cannot be written: the error stream" \
    "floodfreq-batch: $plots/blocked.svg: cannot write the plot (Is a directory)
floodfreq-batch: 3 sites read, 3 estimated; warnings: 1 plot_failed
" "$scratch/err"
done
expect_text "the plots written" "blocked.svg
first.svg
last.svg
" <(ls -A "$plots")
[ "$(grep -c ',plot_failed,,false,combined,regression$' <(tr -d '\r' <"$scratch/out.csv"))" -eq 11 ] ||
  fail "the blocked site's records do not warn plot_failed"
[ "$(grep -c 'plot_failed' "$scratch/out.csv")" -eq 11 ] || fail "other sites warn plot_failed"
"$check" same-records "$scratch/out.json" "$scratch/out.csv" || fail "the JSON records"
grep -q '"site":"blocked",.*"warnings":\["plot_failed"\]' "$scratch/out.json" ||
  fail "the JSON records do not warn plot_failed"

# Plots whose writing fails part way, as on a full disk (here a file size limit
# of 4 KiB, below any plot's size, whose signal the batch takes as a failed
# write; the records go through a pipe, which the limit does not bound): no
# part of a plot is left under any name, and the records on standard output
# stay whole.
rm -rf "$plots" && mkdir -p "$plots"
sites=$(sites_file cut.csv first second)
for format in csv json; do
  (ulimit -f 4 && exec "$batch" --data "$data" --format $format --plot "$plots" \
    "$sites" 2>"$scratch/err") | cat >"$scratch/cut-records.$format"
  expect_status "plots cut short ($format)" 2 "${PIPESTATUS[0]}"
  expect_text "plots cut short: the error stream" \
    "floodfreq-batch: $plots/first.svg: cannot write the plot (File too large: the file size limit is 4096 bytes)
floodfreq-batch: $plots/second.svg: cannot write the plot (File too large: the file size limit is 4096 bytes)
floodfreq-batch: 2 sites read, 2 estimated; warnings: 2 plot_failed
" "$scratch/err"
done
expect_text "plots cut short: the plot folder" "" <(ls -A "$plots")
[ "$(grep -c ',plot_failed,,false,combined,regression$' <(tr -d '\r' <"$scratch/cut-records.csv"))" -eq 22 ] ||
  fail "plots cut short: the records do not warn plot_failed"
"$check" same-records "$scratch/cut-records.json" "$scratch/cut-records.csv" ||
  fail "plots cut short: the JSON records"
finish
