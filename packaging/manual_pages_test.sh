#!/usr/bin/env bash
# Every manual page renders with groff and with man without a warning, has the
# sections a page needs, names the project's version, documents -h, --help and
# --version, and names the other programs' pages under SEE ALSO.
#
#   manual_pages_test.sh VERSION PAGE...
. "$(dirname "$0")/../tests/test_helpers.sh"
for tool in groff man; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed"; exit 1; }
done
version=$1
shift
[ $# -gt 0 ] || fail "no manual page given"
for page in "$@"; do
  name=$(basename "$page")
  program=${name%.1}
  groff -man -ww -z "$page" 2>"$scratch/groff" || fail "groff refused $name"
  [ -s "$scratch/groff" ] && fail "groff warns on $name: $(cat "$scratch/groff")"
  MANWIDTH=80 man --warnings -l "$page" >"$scratch/rendered" 2>"$scratch/man" || fail "man -l refused $name"
  [ -s "$scratch/man" ] && fail "man -l warns on $name: $(cat "$scratch/man")"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO"; do
    grep -q "^$section" "$scratch/rendered" || fail "$name renders without a $section section"
  done
  grep -q "^\.TH .* \"floodfreq $version\"" "$page" || fail "$name does not name version $version"
  sed -n '/^OPTIONS/,/^[A-Z]/p' "$scratch/rendered" >"$scratch/options"
  for option in "-h, --help" "--version"; do
    grep -qF -- "$option" "$scratch/options" || fail "$name does not document $option"
  done
  sed -n '/^SEE ALSO/,/^[A-Z]/p' "$scratch/rendered" >"$scratch/see-also"
  for other in "$@"; do
    other_program=$(basename "$other" .1)
    [ "$other_program" = "$program" ] && continue
    grep -qF "$other_program(1)" "$scratch/see-also" || fail "$name does not name $other_program(1) under SEE ALSO"
  done
done
finish
