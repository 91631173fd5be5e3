#!/usr/bin/env bash
# End-to-end test of floodfreq-batch --pin FILE: a pin that floodfreq-check
# --write-pin wrote (or sha256sum) lets the run start on the files it pins
# only; a data file edited, or missing from the pin, stops the run before any
# record, naming the file; a pin that is not a regular file is refused before
# anything is read from it.
#
#   pinned_data.sh BATCH CHECK SOURCE_DIR
. "$(dirname "$0")/lib.sh"
batch=$(absolute "$1")
check=$(absolute "$2")
examples=$(cd "$3" && pwd)/examples
cd "$scratch" || exit 1
mkdir data
cp "$examples/mdregdat.txt" "$examples/velkarratnew.dat" data/
cp "$examples/sites.csv" sites.csv

# expect_refused NAME MESSAGE ARGUMENTS...: the run stops with status 1 and
# MESSAGE, before any record: nothing on the output, -o out.csv as it was.
expect_refused() {
  local name=$1 message=$2
  shift 2
  echo "the records of an earlier run" >out.csv
  timeout 20 "$batch" --data data -o out.csv "$@" sites.csv >stdout 2>err
  expect_status "$name" 1 $?
  expect_text "$name: the error stream" "floodfreq-batch: $message"$'\n' err
  expect_text "$name: the output" "" stdout
  expect_text "$name: the records" "the records of an earlier run"$'\n' out.csv
}

"$check" --data data --write-pin data.pin >/dev/null || fail "the checker writes no pin"
"$batch" --data data sites.csv >unpinned.csv 2>unpinned.err
"$batch" --data data --pin data.pin sites.csv >pinned.csv 2>pinned.err
expect_status "a pinned run on the files pinned" 0 $?
expect_same "the pinned run's records" unpinned.csv pinned.csv
expect_same "the pinned run's error stream" unpinned.err pinned.err

# A pin that names the files by other paths (sha256sum run in the data folder):
# each data file is found by its name.
(cd data && sha256sum mdregdat.txt velkarratnew.dat) >bare.pin
"$batch" --data data --pin bare.pin sites.csv >/dev/null 2>&1
expect_status "a pin of bare names" 0 $?

# A digit edited in a data file.
cp data/velkarratnew.dat kept.dat
sed -i '1s/ 19.70 / 19.71 /' data/velkarratnew.dat
edited=$(sha256sum data/velkarratnew.dat | cut -c1-64)
pinned=$(grep 'velkarratnew' data.pin | cut -c1-64)
expect_refused "an edited station file" \
  "data/velkarratnew.dat differs from the file that data.pin pins: its SHA-256 digest is $edited, the pin's $pinned; the run does not start" \
  --pin data.pin
cp kept.dat data/velkarratnew.dat
sed -i '5s/2.275913E+00/2.275913E+01/' data/mdregdat.txt
expect_refused "an edited regression file" \
  "data/mdregdat.txt differs from the file that data.pin pins: its SHA-256 digest is $(sha256sum data/mdregdat.txt | cut -c1-64), the pin's $(grep 'mdregdat' data.pin | cut -c1-64); the run does not start" \
  --pin data.pin
cp "$examples/mdregdat.txt" data/

# A file missing from the pin; a pin not of sha256sum's format; no pin.
grep -v velkarratnew data.pin >half.pin
expect_refused "a file missing from the pin" \
  "data/velkarratnew.dat is not in the pin half.pin; the run does not start" --pin half.pin
{ head -n 1 data.pin; echo "SHA256 (velkarratnew.dat) = $pinned"; } >bsd.pin
expect_refused "a line of another format" \
  "bsd.pin, line 2: not a line of sha256sum's format (the digest is not 64 hexadecimal digits)" \
  --pin bsd.pin
: >empty.pin
expect_refused "an empty pin" "empty.pin: the pin names no file" --pin empty.pin
expect_refused "no such pin" "none.pin: cannot read the pin (No such file or directory)" \
  --pin none.pin

# Pins that are not regular files: refused at once, nothing read from them
# (a FIFO with no writer would hold a reader forever).
mkfifo fifo.pin
mkdir folder.pin
expect_refused "a FIFO" \
  "fifo.pin: not a regular file but a FIFO; a pin is read from a regular file only" --pin fifo.pin
expect_refused "a folder" \
  "folder.pin: not a regular file but a folder; a pin is read from a regular file only" \
  --pin folder.pin
if [ "$(id -u)" = 0 ] && mknod zero.pin c 1 5 2>/dev/null; then
  expect_refused "a device" \
    "zero.pin: not a regular file but a character device; a pin is read from a regular file only" \
    --pin zero.pin
fi

finish
