#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what is there: exactly
# the programs, their manual pages, the sample data and the README; the
# installed floodfreq runs a session on the installed sample data given with
# --data, and without --data reads nothing but the working folder; every manual
# page renders without a warning; and the Debian package holds the same files
# under /usr.
#
#   install_test.sh BUILD_DIR SOURCE_DIR PROGRAM...
. "$(dirname "$0")/../tests/test_helpers.sh"
build=$1
source_dir=$2
shift 2
programs=("$@")

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 \
  || { cat "$scratch/install.log"; exit 1; }

# The files every install holds, relative to the prefix.
for program in "${programs[@]}"; do
  echo "bin/$program"
  echo "share/man/man1/$program.1"
done >"$scratch/unsorted"
printf '%s\n' share/doc/floodfreq/README.md share/floodfreq/mdregdat.txt \
  share/floodfreq/velkarratnew.dat >>"$scratch/unsorted"
sort "$scratch/unsorted" >"$scratch/expected-files"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/installed-files"
diff -u "$scratch/expected-files" "$scratch/installed-files" \
  || fail "the installed files (+) differ from the expected ones (-)"
for file in mdregdat.txt velkarratnew.dat; do
  cmp -s "$source_dir/examples/$file" "$prefix/share/floodfreq/$file" \
    || fail "share/floodfreq/$file is not the sample file"
done

# A session with the installed sample data, started in another folder: the
# report lands in the working folder, and the data folder is left as it was.
mkdir "$scratch/work" "$scratch/reference"
data_before=$(cd "$prefix/share/floodfreq" && ls -l --time-style=full-iso && md5sum ./*)
(cd "$scratch/work" && "$prefix/bin/floodfreq" --data "$prefix/share/floodfreq" \
  <"$source_dir/tests/readme/answers.txt" >"$scratch/session" 2>"$scratch/session-errors")
status=$?
[ "$status" = 0 ] || fail "the installed floodfreq ended with status $status: $(cat "$scratch/session-errors")"
[ "$(ls -A "$scratch/work")" = "peaks.txt" ] || fail "the working folder holds $(ls -A "$scratch/work"), not peaks.txt"
data_after=$(cd "$prefix/share/floodfreq" && ls -l --time-style=full-iso && md5sum ./*)
[ "$data_before" = "$data_after" ] || fail "the session changed share/floodfreq"
cp "$source_dir/examples/mdregdat.txt" "$source_dir/examples/velkarratnew.dat" "$scratch/reference/"
(cd "$scratch/reference" && "$build/floodfreq" <"$source_dir/tests/readme/answers.txt" >"$scratch/expected-session")
cmp -s "$scratch/expected-session" "$scratch/session" || fail "the installed session differs from the built program's"
cmp -s "$scratch/reference/peaks.txt" "$scratch/work/peaks.txt" || fail "the installed report differs from the built program's"

# Without --data the installed program reads the working folder only.
mkdir "$scratch/empty"
(cd "$scratch/empty" && printf 'r.txt\n' | "$prefix/bin/floodfreq" >/dev/null 2>"$scratch/no-data")
status=$?
grep -qF "file not found, channel 15, file $(cd "$scratch/empty" && pwd -P)/velkarratnew.dat" \
  "$scratch/no-data" && [ "$status" = 1 ] \
  || fail "without --data: status $status, $(cat "$scratch/no-data")"

# Every manual page renders without a warning.
for program in "${programs[@]}"; do
  page="$prefix/share/man/man1/$program.1"
  groff -man -ww -z "$page" 2>"$scratch/groff" || fail "groff refused $program.1"
  [ -s "$scratch/groff" ] && fail "groff warns on $program.1: $(cat "$scratch/groff")"
  MANWIDTH=80 man -l "$page" >"$scratch/rendered" 2>"$scratch/man" || fail "man -l refused $program.1"
  [ -s "$scratch/man" ] && fail "man -l warns on $program.1: $(cat "$scratch/man")"
  grep -q "^NAME" "$scratch/rendered" || fail "$program.1 renders without a NAME section"
done

# The Debian package holds the same files under /usr.
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" \
  >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack -G DEB failed"; }
deb=$(ls "$scratch"/package/*.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  fail "cpack made no .deb"
else
  dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $NF }' | sed 's|^\./usr/||' | sort >"$scratch/packaged-files"
  diff -u "$scratch/expected-files" "$scratch/packaged-files" \
    || fail "the packaged files (+) differ from the expected ones (-) under /usr"
  dpkg-deb -f "$deb" Package Version Depends >"$scratch/fields"
  grep -q "^Package: floodfreq$" "$scratch/fields" || fail "the package is not named floodfreq"
  grep -q "^Depends: .*libc6" "$scratch/fields" || fail "the package depends on no C library"
fi

finish
