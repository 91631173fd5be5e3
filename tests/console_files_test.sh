#!/usr/bin/env bash
# The report file never shares a file with the console streams.
#
#   console_files_test.sh PROGRAM TESTS_DIR ON_SOCKET
#
# Three cases, each in a fresh folder holding the test data files:
#   answers   the answers are read from answers.txt and the report file is
#             named answers.txt: refused with error 30, answers.txt untouched
#   log       the console output goes to log.txt and the report file is named
#             log.txt: refused with error 30, log.txt holds the console's first
#             prompt, and nothing else
#   no-stderr the program starts with its error stream closed and ends with an
#             error: the report file holds exactly the site's report lines, the
#             error report going nowhere
#   stdin-*   the answers come from a pipe, a FIFO, a terminal or a socket and
#             the report file is named after that stream (/dev/stdin,
#             /proc/self/fd/0, the FIFO's name): refused with error 30 at once,
#             nothing more read
#   stdout-*  the console output goes to a pipe or a socket and the report file
#             is named /dev/stdout: refused, the stream gets the first prompt only
#   stderr    the error stream goes to r.txt and the report file is named
#             r.txt: refused, r.txt holds the error report and nothing else
#   null      /dev/null as the report file, also as /dev/stdout when the console
#             output is /dev/null: allowed, the run ends normally
set -u
program=$1
tests_dir=$(cd "$2" && pwd -P)
on_socket=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# Starts a case in a fresh folder; leaves the shell in it.
start_case() {
  rm -rf "$scratch/work"
  mkdir "$scratch/work"
  cp "$tests_dir"/data/* "$scratch/work"/
  cd "$scratch/work"
}
fail() {
  echo "$1: $2"
  failures=$((failures + 1))
}
# Checks the status and the error line of a case.
check_end() {
  local name=$1 status=$2 want_status=$3 want_error=$4
  [ "$status" = "$want_status" ] || fail "$name" "status $status, expected $want_status"
  local error
  error=$(sed "s|$PWD|\$WORK|g" errors.txt)
  [ "$error" = "$want_error" ] || fail "$name" "error stream: '$error', expected '$want_error'"
}

start_case
printf 'answers.txt\na\n10\n0.1\nn\nn\n' >answers.txt
cp answers.txt answers.before
"$program" <answers.txt >console.txt 2>errors.txt
check_end answers $? 1 \
  "floodfreq: severe (30): open failure (the file is the console input), channel 16, file \$WORK/answers.txt"
cmp -s answers.txt answers.before || fail answers "the answers file was changed"

start_case
printf 'log.txt\na\n10\n0.1\nn\nn\n' >answers.txt
"$program" <answers.txt >log.txt 2>errors.txt
check_end log $? 1 \
  "floodfreq: severe (30): open failure (the file is the console output), channel 16, file \$WORK/log.txt"
printf '  ENTER name of output file    \r\n' | cmp -s - log.txt || fail log "the console log was changed"

start_case
printf 'report.txt\na\n10\n0.1\nn\ny\na\nabc\n' >answers.txt
"$program" <answers.txt >console.txt 2>&-
status=$?
[ "$status" = 1 ] || fail no-stderr "status $status, expected 1"
cmp -s "$tests_dir/transcripts/a_site_no_station/expected/files/report.txt" report.txt ||
  fail no-stderr "the report file holds more or less than the site's report lines"

answers='a\n10\n0.1\nn\nn\n'
prompt='  ENTER name of output file    \r\n'
for name in /dev/stdin /proc/self/fd/0; do
  start_case
  printf "$name\n$answers" | timeout 10 "$program" >console.txt 2>errors.txt
  check_end "stdin-pipe $name" $? 1 \
    "floodfreq: severe (30): open failure (the file is the console input), channel 16, file $name"
  printf "$prompt" | cmp -s - console.txt || fail "stdin-pipe $name" "more than the first prompt"
  # The name alone: the run ends instead of waiting for an input that never ends.
  printf "$name\n" | timeout 10 "$program" >console.txt 2>errors.txt
  check_end "stdin-pipe $name alone" $? 1 \
    "floodfreq: severe (30): open failure (the file is the console input), channel 16, file $name"
done

start_case
mkfifo answers.fifo
printf "answers.fifo\n$answers" >answers.fifo &
timeout 10 "$program" <answers.fifo >console.txt 2>errors.txt
check_end stdin-fifo $? 1 \
  "floodfreq: severe (30): open failure (the file is the console input), channel 16, file \$WORK/answers.fifo"
wait

start_case
printf '/proc/self/fd/0\n' >typed.txt
timeout 10 script -qec "'$program' 2>errors.txt; echo \"status \$?\" >status.txt" /dev/null \
  <typed.txt >/dev/null
check_end stdin-terminal "$(sed 's/status //' status.txt)" 1 \
  "floodfreq: severe (30): open failure (the file is the console input), channel 16, file /proc/self/fd/0"

start_case
printf "/dev/stdout\n$answers" | timeout 10 "$program" 2>errors.txt | cat >console.txt
check_end stdout-pipe "${PIPESTATUS[1]}" 1 \
  "floodfreq: severe (30): open failure (the file is the console output), channel 16, file /dev/stdout"
printf "$prompt" | cmp -s - console.txt || fail stdout-pipe "more than the first prompt"

for name in /dev/stdin /proc/self/fd/0; do
  start_case
  printf "$name\n$answers" | timeout 10 "$on_socket" in "$program" >console.txt 2>errors.txt
  check_end "stdin-socket $name" $? 1 \
    "floodfreq: severe (30): open failure (the file is the console input), channel 16, file $name"
  printf "$prompt" | cmp -s - console.txt || fail "stdin-socket $name" "more than the first prompt"
done

start_case
printf "/dev/stdout\n$answers" | timeout 10 "$on_socket" out "$program" >console.txt 2>errors.txt
check_end stdout-socket $? 1 \
  "floodfreq: severe (30): open failure (the file is the console output), channel 16, file /dev/stdout"
printf "$prompt" | cmp -s - console.txt || fail stdout-socket "more than the first prompt"

start_case
printf "r.txt\n$answers" | timeout 10 "$program" >console.txt 2>r.txt
status=$?
cp r.txt errors.txt
check_end stderr $status 1 \
  "floodfreq: severe (30): open failure (the file is the error stream), channel 16, file \$WORK/r.txt"

for name in /dev/null /dev/stdout; do
  start_case
  printf "$name\n$answers" | timeout 10 "$program" >/dev/null 2>errors.txt
  check_end "null $name" $? 0 ""
done

exit $((failures > 0))
