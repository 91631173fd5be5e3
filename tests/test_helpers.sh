# What the end-to-end test scripts share, for sourcing: the C locale, unset
# variables as errors, a scratch folder "$scratch" removed at exit, checks
# that are counted as they fail, and absolute paths of the files named.
set -u
export LC_ALL=C
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# fail WHAT: reports a failed check and counts it.
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The absolute path of the file `$1`.
absolute() {
  echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
}

# Ends the script: status 1, with the count, when any check failed, else 0.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  exit 0
}
