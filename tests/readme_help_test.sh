#!/usr/bin/env bash
# Checks the README's copy of the usage text against `floodfreq --help`.
#
#   readme_help_test.sh PROGRAM SOURCE_DIR
set -u
program=$1
source_dir=$2
source "$(dirname "$0")/readme_block.sh"
if ! diff -u <(readme_block '<!-- floodfreq help -->' "$source_dir/README.md") <("$program" --help); then
  echo "README.md: the usage text differs from floodfreq --help (above)"
  exit 1
fi
