#!/usr/bin/env bash
# `make run` in a scratch copy of the tree: it configures and builds on first
# use and starts the dialog in build/run/; a second run keeps every file the
# user wrote there and refreshes only the two sample data files; and after a
# configure that stopped half way (a cache but no Makefile) it configures again.
#
#   make_run_test.sh SOURCE_DIR
. "$(dirname "$0")/test_helpers.sh"
unset MAKEFLAGS MFLAGS MAKELEVEL
source_dir=$1

tree="$scratch/tree"
mkdir "$tree"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$tree" -xf -
run="$tree/build/run"

# make_run REPORT_NAME: one session of region A that writes REPORT_NAME.
make_run() {
  printf '%s\na\n10\n0.1\nn\nn\n' "$1" | make -C "$tree" run >"$scratch/out" 2>&1
  local status=$?
  [ "$status" = 0 ] || { cat "$scratch/out"; fail "make run for $1 ended with status $status"; }
  grep -q "Flood frequency estimates for" "$scratch/out" || fail "make run for $1 showed no report"
  [ -s "$run/$1" ] || fail "make run did not write $run/$1"
}

make_run first.txt
cp "$run/first.txt" "$scratch/first.txt"
echo "my notes" >"$run/notes.txt"
echo "an edit" >>"$run/velkarratnew.dat"
make_run second.txt
cmp -s "$scratch/first.txt" "$run/first.txt" || fail "the second make run lost or changed first.txt"
[ "$(cat "$run/notes.txt" 2>/dev/null)" = "my notes" ] || fail "the second make run lost notes.txt"
for file in mdregdat.txt velkarratnew.dat; do
  cmp -s "$tree/examples/$file" "$run/$file" || fail "make run did not refresh $file"
done

rm "$tree/build/Makefile"
make_run third.txt
[ -f "$tree/build/Makefile" ] || fail "make run did not configure again"
[ -s "$run/first.txt" ] && [ -s "$run/second.txt" ] || fail "the reports of earlier runs are gone"

finish
