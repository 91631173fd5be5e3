#!/usr/bin/env bash
# What -o replaces, and what the plots never replace. -o replaces only a
# regular file (keeping its mode and, for the superuser, its owner and group)
# or takes a new name; a folder, a FIFO, a device, a link to anything but a
# regular file and a read-only file are refused before any site is read and
# are left as they were; a link to a regular file is written through. The
# temporary name is short, so the longest name a folder takes works. No plot
# takes the name of the sites file or the -o file; the sites piped from the
# file that -o names are read whole before the records replace it. Every case
# runs in a scratch folder, and what is left there is compared: names, kinds,
# modes and contents.
#
#   output_files.sh BATCH SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
batch=$(absolute "$1")
data=$2/tests/data
work=$scratch/work
mkdir -p "$work"
cd "$work" || exit 1

printf 'site,region,drainage_area,land_slope\nfirst,A,8,0.12\nsecond,A,9,0.1\n' >sites.csv
"$batch" --data "$data" sites.csv >"$scratch/records.csv" || fail "the records of sites.csv"

# What the folder holds: one line per file, its name, kind (f, d, p, l, c, s),
# mode and, for a regular file, its content's digest; a link's line tells
# where it leads.
listing() {
  find "${1:-.}" -mindepth 1 -printf '%P %y %m %l\n' | sort | while read -r name kind mode link; do
    if [ "$kind" = f ]; then
      echo "$name $kind $mode $(md5sum <"${1:-.}/$name" | cut -c1-12)"
    else
      echo "$name $kind $mode $link"
    fi
  done
}

# refused NAME FILE MESSAGE: -o FILE is refused with MESSAGE, before the sites
# are read (here a FIFO that nothing writes to, whose opening would wait), and
# the folder is left as it was.
refused() {
  local name=$1 file=$2 message=$3
  listing >"$scratch/before"
  timeout 10 "$batch" --data "$data" -o "$file" sites.fifo >"$scratch/out" 2>"$scratch/err"
  expect_status "$name" 1 $?
  expect_text "$name: the error stream" "floodfreq-batch: $message"$'\n' "$scratch/err"
  expect_text "$name: standard output" "" "$scratch/out"
  listing >"$scratch/after"
  expect_same "$name: the folder" "$scratch/before" "$scratch/after"
}

mkfifo sites.fifo fifo
mkdir folder
echo "old records" >read-only.csv && chmod 444 read-only.csv
ln -s fifo link-to-fifo
ln -s nowhere.csv dangling
ln -s read-only.csv link-to-read-only
tail="; the records replace only a regular file or take a new name"
refused "a FIFO" fifo "fifo: a FIFO, not a regular file$tail"
refused "a folder" folder "folder: a folder, not a regular file$tail"
refused "a folder named with a slash" folder/ "folder/: cannot create the file (Is a directory)"
refused "a link to a FIFO" link-to-fifo "link-to-fifo: a link to a FIFO (fifo)$tail"
refused "a dangling link" dangling "dangling: a link to nothing (nowhere.csv does not exist)$tail"
refused "a read-only file" read-only.csv \
  "read-only.csv: the file is read-only (mode 0444); make it writable or name another output file"
refused "a link to a read-only file" link-to-read-only \
  "link-to-read-only: the file is read-only (mode 0444); make it writable or name another output file"
# A device like /dev/null, made here: only the superuser can make one, and it
# must not be renamed over either.
if mknod null c 1 3 2>/dev/null; then
  refused "a device" null "null: a character device, not a regular file$tail"
  [ -c null ] || fail "the device node is no longer one"
fi
rm -f null
refused "the sites file" sites.fifo \
  "sites.fifo: the records would replace the sites file; name another output file"

# A link to a regular file is written through: the link stays, the file it
# leads to (in another folder) holds the records and keeps its mode.
mkdir elsewhere
echo "old records" >elsewhere/records.csv && chmod 640 elsewhere/records.csv
ln -s elsewhere/records.csv linked.csv
"$batch" --data "$data" -o linked.csv sites.csv 2>"$scratch/err"
expect_status "a link to a regular file" 0 $?
expect_same "the file the link leads to" "$scratch/records.csv" elsewhere/records.csv
expect_text "the file the link leads to, and no other" \
  "elsewhere/records.csv f 640 $(md5sum <"$scratch/records.csv" | cut -c1-12)"$'\n' \
  <(listing | grep -E '^elsewhere/')
[ "$(readlink linked.csv)" = elsewhere/records.csv ] || fail "the link was replaced"

# A file replaced keeps its mode, and for the superuser its owner and group;
# a new file gets the mode the umask leaves.
echo "old records" >kept.csv && chmod 604 kept.csv
[ "$(id -u)" = 0 ] && chown 1:1 kept.csv
"$batch" --data "$data" -o kept.csv sites.csv
expect_status "a file replaced" 0 $?
expect_same "the file replaced" "$scratch/records.csv" kept.csv
expect_text "the mode kept" "604"$'\n' <(stat -c %a kept.csv)
[ "$(id -u)" = 0 ] && expect_text "the owner and group kept" "1:1"$'\n' <(stat -c %u:%g kept.csv)
(umask 027 && "$batch" --data "$data" -o new.csv sites.csv)
expect_text "the mode of a new file" "640"$'\n' <(stat -c %a new.csv)

# The longest name the folder takes works; the temporary name is short.
longest=$(printf 'r%.0s' $(seq 255))
"$batch" --data "$data" -o "$longest" sites.csv 2>"$scratch/err"
expect_status "a name of 255 characters" 0 $?
expect_same "the records under the longest name" "$scratch/records.csv" "$longest"
rm -f "$longest"

# No plot takes the name of the sites file or the -o file: a site named like
# them gets its plot under the next name, and the run goes on.
printf 'site,region,drainage_area,land_slope\nsites,A,8,0.12\nout,A,9,0.1\nSITES,A,8,0.12\n' \
  >sites.svg
cp sites.svg "$scratch/sites.svg"
echo "old records" >out.svg
"$batch" --data "$data" --plot . -o out.svg sites.svg 2>"$scratch/err"
expect_status "plots named like the sites file and the output" 0 $?
expect_text "plots named like them: the error stream" "" "$scratch/err"
expect_same "the sites file beside the plots" "$scratch/sites.svg" sites.svg
grep -q '^sites,A,8,0.12,2,1.25,' <(tr -d '\r' <out.svg) || fail "out.svg does not hold the records"
for plot in sites-line2.svg:sites out-line3.svg:out SITES-line4.svg:SITES; do
  expect_contains "the plot ${plot%%:*}" ">Site ${plot#*:}</text>" "${plot%%:*}"
done
ls -A | grep -q '^\.floodfreq-' && fail "a temporary file was left behind"

# The sites piped from the file that -o names: read whole from the pipe,
# then the records replace the file.
cp sites.csv piped.csv
cat piped.csv | "$batch" --data "$data" -o piped.csv - 2>"$scratch/err"
expect_status "-o naming the file piped in" 0 $?
expect_same "the records of the file piped in" "$scratch/records.csv" piped.csv
# Read from the same file as standard input, it is refused and kept.
cp sites.csv redirected.csv
"$batch" --data "$data" -o redirected.csv - <redirected.csv 2>"$scratch/err"
expect_status "-o naming the file redirected in" 1 $?
expect_same "the file redirected in" sites.csv redirected.csv
ls -A | grep -q '^\.floodfreq-' && fail "a temporary file was left behind"
finish
