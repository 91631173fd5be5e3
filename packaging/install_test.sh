#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what is there: exactly
# the files of the manifest for the parts built; the installed floodfreq runs a
# session on the installed examples given with --data, and without --data
# reads nothing but the working folder.
#
#   install_test.sh BUILD_DIR SOURCE_DIR MANIFEST PARTS   (PARTS: a,b,c)
here=$(dirname "$0")
. "$here/../tests/test_helpers.sh"
. "$here/package_files.sh"
build=$1
source_dir=$2
manifest=$3
parts=$4

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 \
  || { cat "$scratch/install.log"; exit 1; }

expected_files "$manifest" "$parts" >"$scratch/expected-files"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/installed-files"
diff -u "$scratch/expected-files" "$scratch/installed-files" \
  || fail "the installed files (+) differ from those of $(basename "$manifest") (-)"
examples="$prefix/share/doc/floodfreq/examples"
for file in "$source_dir"/examples/*; do
  cmp -s "$file" "$examples/$(basename "$file")" \
    || fail "share/doc/floodfreq/examples/$(basename "$file") is not the example file"
done

# A session with the installed sample data, started in another folder: the
# report lands in the working folder, and the data folder is left as it was.
mkdir "$scratch/work" "$scratch/reference"
data_before=$(cd "$examples" && ls -l --time-style=full-iso && md5sum ./*)
(cd "$scratch/work" && "$prefix/bin/floodfreq" --data "$examples" \
  <"$examples/answers.txt" >"$scratch/session" 2>"$scratch/session-errors")
status=$?
[ "$status" = 0 ] || fail "the installed floodfreq ended with status $status: $(cat "$scratch/session-errors")"
[ "$(ls -A "$scratch/work")" = "peaks.txt" ] || fail "the working folder holds $(ls -A "$scratch/work"), not peaks.txt"
data_after=$(cd "$examples" && ls -l --time-style=full-iso && md5sum ./*)
[ "$data_before" = "$data_after" ] || fail "the session changed the installed examples"
cp "$source_dir/examples/mdregdat.txt" "$source_dir/examples/velkarratnew.dat" "$scratch/reference/"
(cd "$scratch/reference" && "$build/floodfreq" <"$source_dir/examples/answers.txt" >"$scratch/expected-session")
cmp -s "$scratch/expected-session" "$scratch/session" || fail "the installed session differs from the built program's"
cmp -s "$scratch/reference/peaks.txt" "$scratch/work/peaks.txt" || fail "the installed report differs from the built program's"

# Without --data the installed program reads the working folder only.
mkdir "$scratch/empty"
(cd "$scratch/empty" && printf 'r.txt\n' | "$prefix/bin/floodfreq" >/dev/null 2>"$scratch/no-data")
status=$?
grep -qF "file not found, channel 15, file $(cd "$scratch/empty" && pwd -P)/velkarratnew.dat" \
  "$scratch/no-data" && [ "$status" = 1 ] \
  || fail "without --data: status $status, $(cat "$scratch/no-data")"

finish
