#!/usr/bin/env bash
# Writes the expected results of transcript cases from the program's actual
# output. Read every change it makes before committing it. Only a case's
# expected/ folder is written; its stdin, files and description stay as they
# are, and a case is blessed only once its description is written.
#
#   tests/bless.sh PROGRAM [CASE_NAME ...]     (all cases when none is named)
set -eu
here=$(cd "$(dirname "$0")" && pwd -P)
program=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
shift
cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
  for dir in "$here"/transcripts/*/; do cases+=("$(basename "$dir")"); done
fi
for name in "${cases[@]}"; do
  dir="$here/transcripts/$name"
  data="$here/data"
  [ -f "$dir/data" ] && data="$here/../$(cat "$dir/data")"
  "$here/run_transcript.sh" "$program" "$dir" "$data" --bless
done
