#!/usr/bin/env bash
# The programs share one vocabulary on their command lines: -h and --help write
# the same help, naming -h, --help, --version and --data DIR; --version writes
# the program's name and the project's version; a second --data is refused;
# an unknown option that misspells one is named with it. Each refusal writes
# nothing on the output and ends with the program's status for a wrong
# command line.
#
#   command_lines_test.sh VERSION FLOODFREQ FLOODFREQ_CHECK [FLOODFREQ_BATCH]
. "$(dirname "$0")/test_helpers.sh"
version=$1
shift
cd "$scratch" || exit 2

for program in "$@"; do
  name=$(basename "$program")
  operands=()
  wrong_status=2
  if [ "$name" = floodfreq-batch ]; then
    operands=(sites.csv)  # the batch's one operand
    wrong_status=1        # its status 2 says that some sites were not estimated
  fi

  "$program" --help >help 2>help-errors
  status=$?
  [ "$status" = 0 ] && [ -s help ] && [ ! -s help-errors ] || fail "$name --help: status $status, $(cat help-errors)"
  "$program" -h >short-help 2>&1
  cmp -s help short-help || fail "$name -h does not write what --help writes"
  for text in "--data DIR" "-h, --help" "-h,--help" "--version"; do
    [ "$name" = floodfreq-batch ] && [ "$text" = "-h, --help" ] && continue  # CLI11's layout
    [ "$name" != floodfreq-batch ] && [ "$text" = "-h,--help" ] && continue
    grep -qF -- "$text" help || fail "$name --help does not name $text"
  done
  grep -q "^Usage: $name " help || fail "$name --help has no usage line"
  grep -q "^Exit status: " help || fail "$name --help does not say its exit statuses"

  "$program" --version >version-out 2>&1
  status=$?
  [ "$status" = 0 ] && [ "$(cat version-out)" = "$name $version" ] ||
    fail "$name --version: status $status, '$(cat version-out)'"

  for case in "--data a --data b|--data given twice" \
    "--dat examples|unknown argument '--dat' (did you mean '--data'?)" \
    "--versoin|unknown argument '--versoin' (did you mean '--version'?)"; do
    arguments=${case%%|*}
    expected=${case#*|}
    # shellcheck disable=SC2086
    "$program" $arguments "${operands[@]}" >out 2>errors </dev/null
    status=$?
    [ "$status" = "$wrong_status" ] || fail "$name $arguments: status $status, expected $wrong_status"
    [ -s out ] && fail "$name $arguments: something on the output"
    grep -qF -- "$expected" errors || fail "$name $arguments: '$expected' not said: $(head -n 2 errors)"
  done
done
finish
