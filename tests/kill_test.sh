#!/usr/bin/env bash
# A SIGKILL in the middle of a session loses no report line written before it.
#
#   kill_test.sh PROGRAM TESTS_DIR
#
# The program reads its answers from a FIFO that this script feeds: a first
# site (the answers of transcript a_site_no_station), then "y" and region A of a
# second site. Once the console shows the second site's first prompt, the
# program is waiting for an answer; it is killed with SIGKILL there. The report
# file must then hold exactly the first site's report lines.
set -u
program=$1
tests_dir=$(cd "$2" && pwd -P)
scratch=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
cp "$tests_dir"/data/* "$scratch"/
mkfifo "$scratch/answers"

(cd "$scratch" && exec "$program" <answers >console.txt 2>errors.txt) &
pid=$!
exec 3>"$scratch/answers"
printf 'report.txt\na\n10\n0.1\nn\ny\na\n' >&3

# Waits until the console holds `count` lines that read `text`.
wait_for() {
  local text=$1 count=$2
  for _ in $(seq 600); do
    [ "$(tr -d '\r' <"$scratch/console.txt" | grep -cxF -- "$text")" -ge "$count" ] && return 0
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before: $text"; return 1; }
    sleep 0.1
  done
  echo "timed out waiting for: $text"
  return 1
}
wait_for '  Drainage area (sq. mi.) =' 2 || exit 1

kill -9 "$pid"
wait "$pid" 2>/dev/null
status=$?
pid=
exec 3>&-
if [ "$status" -ne 137 ]; then
  echo "the program ended with status $status, not by the SIGKILL"
  exit 1
fi
expected="$tests_dir/transcripts/a_site_no_station/expected/files/report.txt"
if ! cmp "$expected" "$scratch/report.txt"; then
  echo "the report file after the SIGKILL differs from the first site's report:"
  diff <(cat -A "$expected") <(cat -A "$scratch/report.txt") | head -n 40
  exit 1
fi
