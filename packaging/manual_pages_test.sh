#!/usr/bin/env bash
# Every manual page renders with groff and with man without a warning, and has
# the sections a page needs.
#
#   manual_pages_test.sh PAGE...
. "$(dirname "$0")/../tests/test_helpers.sh"
for tool in groff man; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed"; exit 1; }
done
[ $# -gt 0 ] || fail "no manual page given"
for page in "$@"; do
  name=$(basename "$page")
  groff -man -ww -z "$page" 2>"$scratch/groff" || fail "groff refused $name"
  [ -s "$scratch/groff" ] && fail "groff warns on $name: $(cat "$scratch/groff")"
  MANWIDTH=80 man --warnings -l "$page" >"$scratch/rendered" 2>"$scratch/man" || fail "man -l refused $name"
  [ -s "$scratch/man" ] && fail "man -l warns on $name: $(cat "$scratch/man")"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO"; do
    grep -q "^$section" "$scratch/rendered" || fail "$name renders without a $section section"
  done
done
finish
