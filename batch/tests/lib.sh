# Helpers of the batch's end-to-end tests: a scratch folder removed at exit,
# and checks that report what differs and count failures.
set -u
export LC_ALL=C
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# expect_status WHAT EXPECTED ACTUAL
expect_status() {
  [ "$2" = "$3" ] || fail "$1: exit status $3, expected $2"
}

# expect_same WHAT EXPECTED_FILE ACTUAL_FILE
expect_same() {
  if ! diff -u "$2" "$3" >"$scratch/diff"; then
    fail "$1 differs from what was expected:"
    head -n 40 "$scratch/diff"
  fi
}

# expect_text WHAT EXPECTED_TEXT ACTUAL_FILE
expect_text() {
  printf '%s' "$2" >"$scratch/expected-text"
  expect_same "$1" "$scratch/expected-text" "$3"
}

# expect_contains WHAT NEEDLE FILE
expect_contains() {
  grep -qF -- "$2" "$3" || fail "$1: '$2' not found in $(basename "$3")"
}

# A data folder holding the files of the listed folders, later ones replacing
# earlier ones.
data_folder() {
  local folder
  folder=$(mktemp -d "$scratch/data.XXXX")
  for source in "$@"; do cp -R "$source/." "$folder/"; done
  echo "$folder"
}

finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  exit 0
}

# The absolute path of the file `$1`.
absolute() {
  echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
}
