#!/usr/bin/env bash
# End-to-end tests of floodfreq-check --write-pin: the real executable in a
# scratch folder, on copies of the sample data, with every kind of FILE.
#
#   write_pin.sh CHECK SOURCE_DIR
. "$(dirname "$0")/../../tests/test_helpers.sh"
check=$(absolute "$1")
examples=$2/examples

R=mdregdat.txt
S=velkarratnew.dat

# A fresh folder `$1` in the scratch folder holding the sample data.
sample_folder() {
  mkdir -p "$scratch/$1"
  cp "$examples/$R" "$examples/$S" "$scratch/$1/"
}

# expect NAME STATUS ARGS...: runs the checker in $scratch and checks its status;
# its output is in $scratch/out and its error stream in $scratch/err.
expect() {
  local name=$1 expected=$2
  shift 2
  (cd "$scratch" && "$check" "$@" >out 2>err)
  local status=$?
  [ "$status" = "$expected" ] || fail "$name: exit status $status, expected $expected ($(head -c 300 "$scratch/err"))"
}
err_says() { grep -q -- "$2" "$scratch/err" || fail "$1: the error stream does not say '$2': $(cat "$scratch/err")"; }
not_a_note() { grep -v '^floodfreq-check: note: ' "$scratch/err"; }

# Clean data (the sample data's two warnings are allowed): the pin names the
# files as the findings do, in sha256sum's format, and checks from there.
sample_folder clean
expect "clean data" 0 --data clean --write-pin clean.pin
[ -z "$(not_a_note)" ] || fail "clean data: the error stream holds: $(cat "$scratch/err")"
tail -n 1 "$scratch/out" | grep -qx '0 errors, 2 warnings' || fail "clean data: the findings are not written"
(cd "$scratch/clean" && sha256sum "$R" "$S" | sed 's|  |  clean/|') >"$scratch/expected"
diff -u "$scratch/expected" "$scratch/clean.pin" || fail "clean data: the pin is not sha256sum's"
(cd "$scratch" && sha256sum --quiet -c clean.pin) || fail "clean data: sha256sum -c refuses the pin"
ls -a "$scratch" | grep -q '^\.floodfreq-' && fail "clean data: a temporary file is left behind"

# --write-pin=FILE; the working folder's files: bare names.
expect "--write-pin=FILE" 0 --write-pin=equals.pin --data=clean
cmp -s "$scratch/equals.pin" "$scratch/clean.pin" || fail "--write-pin=FILE: another pin"
(cd "$scratch/clean" && "$check" --write-pin ../bare.pin >/dev/null 2>&1) || fail "working folder: status"
(cd "$scratch/clean" && sha256sum "$R" "$S") | diff -u - "$scratch/bare.pin" ||
  fail "working folder: the pin does not name the bare files"

# An existing pin is replaced whole, keeping its permission bits; a link to a
# regular file is written through.
printf 'old\n' >"$scratch/kept.pin" && chmod 0640 "$scratch/kept.pin"
ln -s kept.pin "$scratch/link.pin"
expect "through a link" 0 --data clean --write-pin link.pin
[ -L "$scratch/link.pin" ] || fail "through a link: the link is replaced"
cmp -s "$scratch/kept.pin" "$scratch/clean.pin" || fail "through a link: the pin is not written to its file"
[ "$(stat -c %a "$scratch/kept.pin")" = 640 ] || fail "through a link: the mode is $(stat -c %a "$scratch/kept.pin")"

# Data with an error: no pin, the check's own status, an existing pin kept.
sample_folder damaged
sed -i '20s/E-02/x-02/' "$scratch/damaged/$R"
printf 'old\n' >"$scratch/damaged.pin"
expect "data with an error" 1 --data damaged --write-pin damaged.pin
err_says "data with an error" "damaged.pin not written: the check found 1 error; a pin is written only for data files without errors"
[ "$(cat "$scratch/damaged.pin")" = old ] || fail "data with an error: the old pin is changed"
expect "a missing data file" 2 --data none --write-pin none.pin
[ -e "$scratch/none.pin" ] && fail "a missing data file: a pin is written"

# FILE refused before anything is read: a data file (also by another name), a
# folder, a FIFO; data files that are not regular files.
before=$(sha256sum "$scratch/clean/$R")
for name in clean/$R ./clean//$R; do
  expect "FILE the data file $name" 2 --data clean --write-pin "$name"
  err_says "FILE the data file $name" "is the data file clean/$R, which the pin would replace"
  [ -s "$scratch/out" ] && fail "FILE the data file $name: the check ran"
done
[ "$(sha256sum "$scratch/clean/$R")" = "$before" ] || fail "the data file is changed"
mkdir "$scratch/folder.pin"
mkfifo "$scratch/fifo.pin"
for kind in folder fifo; do
  expect "FILE a $kind" 2 --data clean --write-pin "$kind.pin"
  err_says "FILE a $kind" "$kind.pin is a .*: a pin is written to a regular file or a new name only"
done
sample_folder fifo_data
rm "$scratch/fifo_data/$S" && mkfifo "$scratch/fifo_data/$S"
expect "a FIFO for a data file" 2 --data fifo_data --write-pin fifo_data.pin
err_says "a FIFO for a data file" "fifo_data/$S is a FIFO: only regular files are pinned"

# A folder that does not exist, and the command line.
expect "no such folder" 2 --data clean --write-pin no/such/folder.pin
err_says "no such folder" "cannot write no/such/folder.pin: No such file or directory"
for arguments in "--write-pin" "--write-pin="; do
  # shellcheck disable=SC2086
  expect "'$arguments'" 2 $arguments
  err_says "'$arguments'" "write-pin needs a file name"
done

finish
