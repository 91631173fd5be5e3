#!/usr/bin/env bash
# Every source file of the tree begins with a comment saying what it holds: its
# first line (after a #! line) is a comment with words in it. Files of data and
# the transcript cases are not sources.
#
#   preamble_test.sh SOURCE_DIR
. "$(dirname "$0")/test_helpers.sh"
cd "$1" || exit 2

# preamble_ok FILE: whether FILE's first line (after a #! line) is a comment in
# the file's language with text in it (a doc comment, ///, is not one).
preamble_ok() {
  local first
  first=$(head -n 1 "$1")
  [[ $first == '#!'* ]] && first=$(sed -n 2p "$1")
  case $1 in
    *.cpp | *.cc | *.c | *.h | *.hpp | *.h.in | *.js | *.mjs | *.ts)
      [[ $first =~ ^//\ [^[:space:]] || $first =~ ^/\*\ [^[:space:]] ]] ;;
    *.css) [[ $first =~ ^/\*\ [^[:space:]] ]] ;;
    *.py) [[ $first =~ ^#\ [^[:space:]] || $first =~ ^\"\"\"[^[:space:]] ]] ;;
    *.html) [[ $first =~ ^\<!--\ [^[:space:]] ]] || [[ $(sed -n 2p "$1") =~ ^\<!--\ [^[:space:]] ]] ;;
    *) [[ $first =~ ^#\ [^[:space:]] ]] ;;
  esac
}

# The check itself takes what it should and refuses what it should.
probe="$scratch/probe"
mkdir "$probe"
printf '// The probe: what it holds.\n#pragma once\n' >"$probe/good.h"
printf '#!/usr/bin/env bash\n# The probe: what it does.\n' >"$probe/good.sh"
printf '"""The probe module."""\n' >"$probe/good.py"
printf '#pragma once\n// The probe, too late.\n' >"$probe/late.h"
printf '/// A doc comment of the next declaration.\nint x;\n' >"$probe/doc.h"
printf '#!/bin/sh\nset -e\n' >"$probe/bare.sh"
printf 'add_library(x x.cpp)\n' >"$probe/CMakeLists.txt"
printf '//\nint x;\n' >"$probe/empty.cpp"
printf '#include <x>\n' >"$probe/include.cpp"
for good in good.h good.sh good.py; do
  preamble_ok "$probe/$good" || fail "the check refuses $good"
done
for bad in late.h doc.h bare.sh CMakeLists.txt empty.cpp include.cpp; do
  preamble_ok "$probe/$bad" && fail "the check takes $bad"
done

mapfile -t sources < <(git ls-files '*.cpp' '*.cc' '*.c' '*.h' '*.hpp' '*.h.in' '*.js' '*.mjs' \
  '*.ts' '*.css' '*.py' '*.html' '*.sh' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' Makefile \
  .ci/run | grep -v '^tests/transcripts/')
[ ${#sources[@]} -gt 100 ] || fail "only ${#sources[@]} source files found"
for file in "${sources[@]}"; do
  [ -f "$file" ] || continue
  preamble_ok "$file" || fail "$file does not begin with a comment saying what it holds"
done
finish
