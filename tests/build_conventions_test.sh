#!/usr/bin/env bash
# The build's conventions hold in every CMake file of the tree: no folder sets
# include folders, compile or link options for all targets (each target carries
# its own, and floodfreq::options those of every target), and the option that
# keeps the arithmetic in its order is stated in one place.
#
#   build_conventions_test.sh SOURCE_DIR
. "$(dirname "$0")/test_helpers.sh"
cd "$1" || exit 2

mapfile -t cmake_files < <(git ls-files 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake')
[ ${#cmake_files[@]} -gt 0 ] || fail "no CMake file found"

# Commands that apply to every target of a folder and those below it.
global_commands='include_directories|add_compile_options|add_link_options|add_definitions|add_compile_definitions|link_libraries|link_directories'
found=$(grep -nE "^[[:space:]]*($global_commands)[[:space:]]*\(" "${cmake_files[@]}")
[ -z "$found" ] || fail "commands for all targets of a folder (use target_* on one target):"$'\n'"$found"
found=$(grep -nE 'CMAKE_CXX_FLAGS|CMAKE_EXE_LINKER_FLAGS' "${cmake_files[@]}")
[ -z "$found" ] || fail "flags set for every target:"$'\n'"$found"

options_file=cmake/floodfreq_targets.cmake
stated=$(git grep -lF -- '-ffp-contract' -- "${cmake_files[@]}" Makefile .ci/run)
[ "$stated" = "$options_file" ] || fail "-ffp-contract=off is stated in: ${stated:-no file}, not in $options_file alone"
grep -qE 'target_compile_options\(floodfreq_options INTERFACE -ffp-contract=off' "$options_file" ||
  fail "$options_file does not give floodfreq::options -ffp-contract=off"

# The version is written in project() alone: no code or CMake file spells it
# out as a quoted string of its own.
version=$(sed -n 's/^project(floodfreq VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "CMakeLists.txt's project() states no version"
found=$(git grep -nF "\"$version\"" -- "${cmake_files[@]}" '*.cpp' '*.h' '*.in')
[ -z "$found" ] || fail "the version $version written out beside project():"$'\n'"$found"
finish
