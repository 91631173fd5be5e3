# Helpers of the batch's end-to-end tests: those of every test script (a
# scratch folder removed at exit, fail, finish and absolute), and checks that
# report what differs.
. "$(dirname "${BASH_SOURCE[0]}")/../../tests/test_helpers.sh"

# The line that a run on the bundled sample data writes on the error stream.
sample_data_note="floodfreq-batch: the data files are the bundled synthetic sample data: these estimates are not for design"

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
