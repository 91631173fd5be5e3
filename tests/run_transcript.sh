#!/usr/bin/env bash
# Runs one transcript case and compares what the program did with what was expected.
#
#   run_transcript.sh PROGRAM CASE_DIR DATA_DIR [--bless]
#
# The program runs in a fresh working folder holding the files of DATA_DIR, then
# those of CASE_DIR/files (which may replace them); CASE_DIR/setup.sh, when
# present, runs in that folder before the program. Standard input is
# CASE_DIR/stdin or, when there is none, what CASE_DIR/stdin.sh writes when run
# in that folder after setup.sh (for answers too long to keep, or that name the
# folder itself). A case whose files change between sites has a
# CASE_DIR/dialog instead: the answers, with lines "@N COMMAND" that run
# COMMAND in the working folder once the program asks for the region of site
# N (see feed_dialog.sh). The program's arguments are the lines of CASE_DIR/args, one
# argument a line (absent: none). CASE_DIR/description says in one line what
# the case shows; a case without it fails. Expected results live in
# CASE_DIR/expected:
#   stdout          the console output, byte for byte
#   stderr          the error stream (absent: empty)
#   status          the exit status (absent: 0)
#   files/NAME      every file the run created or changed, byte for byte; a
#                   file created or changed that is not listed here fails
# The working folder's path shows as $WORK in stdout and stderr.
# With --bless the actual results are written as the expected ones instead.
set -u
program=$1
case_dir=$(cd "$2" && pwd -P)
data_dir=$(cd "$3" && pwd -P)
bless=${4:-}

description="$case_dir/description"
if [ ! -f "$description" ] || ! grep -q '[^[:space:]]' "$description" ||
  [ "$(wc -l <"$description")" -gt 1 ]; then
  echo "transcript $(basename "$case_dir") needs a description file of one line saying what it shows"
  exit 1
fi

scratch=$(mktemp -d)
trap 'chmod -R u+rwX "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
work="$scratch/work"
actual="$scratch/actual"
mkdir -p "$work" "$actual/files"
work=$(cd "$work" && pwd -P)

cp -R "$data_dir/." "$work/"
[ -d "$case_dir/files" ] && cp -R "$case_dir/files/." "$work/"
if [ -f "$case_dir/setup.sh" ]; then
  (cd "$work" && bash "$case_dir/setup.sh") || { echo "setup.sh failed"; exit 1; }
fi

stdin="$case_dir/stdin"
dialog="$case_dir/dialog"
if [ -f "$stdin" ] || [ -f "$dialog" ]; then
  [ -f "$stdin" ] && [ -f "$dialog" ] && { echo "a case has a stdin or a dialog, not both"; exit 1; }
else
  stdin="$scratch/stdin"
  (cd "$work" && bash "$case_dir/stdin.sh") >"$stdin" || { echo "stdin.sh failed"; exit 1; }
fi

args=()
[ -f "$case_dir/args" ] && mapfile -t args <"$case_dir/args"

export LC_ALL=C
fingerprints() { (cd "$work" && find . -type f -exec md5sum {} + 2>/dev/null | sort); }
before=$(fingerprints)

if [ -f "$dialog" ]; then
  # The answers come through a pipe, a part at a time, from feed_dialog.sh.
  answers="$scratch/answers"
  mkfifo "$answers"
  : >"$actual/stdout.raw"
  (cd "$work" && exec "$program" "${args[@]}" <"$answers" >"$actual/stdout.raw" \
    2>"$actual/stderr.raw") &
  pid=$!
  "$(dirname "$0")/feed_dialog.sh" "$dialog" "$work" "$actual/stdout.raw" "$pid" >"$answers"
  wait "$pid"
  echo $? >"$actual/status"
else
  (cd "$work" && exec "$program" "${args[@]}" <"$stdin" >"$actual/stdout.raw" \
    2>"$actual/stderr.raw")
  echo $? >"$actual/status"
fi

for stream in stdout stderr; do
  sed "s|$work|\$WORK|g" "$actual/$stream.raw" >"$actual/$stream"
  rm "$actual/$stream.raw"
done
after=$(fingerprints)
changed=$(comm -13 <(echo "$before") <(echo "$after") | sed 's/^[0-9a-f]*  \.\///')
while IFS= read -r name; do
  [ -n "$name" ] || continue
  mkdir -p "$actual/files/$(dirname "$name")"
  cp "$work/$name" "$actual/files/$name"
done <<<"$changed"

expected="$case_dir/expected"
if [ "$bless" = "--bless" ]; then
  rm -rf "$expected"
  mkdir -p "$expected"
  cp "$actual/stdout" "$expected/stdout"
  [ -s "$actual/stderr" ] && cp "$actual/stderr" "$expected/stderr"
  [ "$(cat "$actual/status")" != 0 ] && cp "$actual/status" "$expected/status"
  [ -n "$(ls -A "$actual/files")" ] && cp -R "$actual/files" "$expected/files"
  echo "blessed $(basename "$case_dir")"
  exit 0
fi

# The expected side, with the defaults for what is absent.
want="$scratch/want"
mkdir -p "$want/files"
cp "$expected/stdout" "$want/stdout"
if [ -f "$expected/stderr" ]; then cp "$expected/stderr" "$want/stderr"; else : >"$want/stderr"; fi
if [ -f "$expected/status" ]; then cp "$expected/status" "$want/status"; else echo 0 >"$want/status"; fi
[ -d "$expected/files" ] && cp -R "$expected/files/." "$want/files/"

if diff -r "$want" "$actual" >/dev/null; then
  exit 0
fi
echo "transcript $(basename "$case_dir") differs from what was expected:"
diff -r -u "$want" "$actual" | cat -A | head -n 80
exit 1
