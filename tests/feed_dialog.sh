#!/usr/bin/env bash
# Feeds a transcript's dialog to the program under test, changing the working
# folder's files between sites.
#
#   feed_dialog.sh DIALOG WORK CONSOLE PID
#
# Writes the answers of DIALOG to standard output (the program's input). A line
# "@N COMMAND" of DIALOG is no answer: the answers before it are sent first;
# once the program, PID, has asked for the region of site N (CONSOLE, its
# console output, holds its Nth region question), COMMAND runs in the folder
# WORK, and then the answers after the line follow. The program is waiting for
# that region when COMMAND runs, so the change takes effect from site N on.
# When the program ends first, the rest of the dialog is not sent.
#
# COMMAND may use rewrite_in_place FILE SED_SCRIPT, which writes FILE's text
# as SED_SCRIPT changes it back into the same file (the same inode, so a file
# that the program holds open is changed under it), where sed -i, or a file
# moved over it, would make a new one.
set -u
dialog=$1
work=$2
console=$3
pid=$4
export LC_ALL=C

rewrite_in_place() {
  local new status
  new=$(mktemp)
  sed "$2" "$1" >"$new" && cat "$new" >"$1"
  status=$?
  rm -f "$new"
  return "$status"
}

# Waits until the console output holds question N or the program has ended;
# false when it ended first. Gives up after a minute.
wait_for_region_question() {
  local tries=0
  while [ "$(grep -c 'ENTER region where site is located' "$console")" -lt "$1" ]; do
    kill -0 "$pid" 2>/dev/null || return 1
    tries=$((tries + 1))
    if [ "$tries" -gt 6000 ]; then
      echo "feed_dialog.sh: the program never asked for the region of site $1" >&2
      return 1
    fi
    sleep 0.01
  done
}

while IFS= read -r line || [ -n "$line" ]; do
  if [[ "$line" =~ ^@([0-9]+)\ (.*)$ ]]; then
    wait_for_region_question "${BASH_REMATCH[1]}" || exit 0
    (cd "$work" && eval "${BASH_REMATCH[2]}") || {
      echo "feed_dialog.sh: the change before site ${BASH_REMATCH[1]} failed" >&2
      exit 1
    }
    continue
  fi
  printf '%s\n' "$line" || exit 0
done <"$dialog"
