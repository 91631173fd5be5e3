#!/usr/bin/env bash
# The fresh-machine path: the tree configured with every package that
# find_package looks for taken away still configures, says in one line each
# what it skipped and which command adds it, and builds every target, the
# console program among them, with warnings as errors; and cmake --install
# installs what was built and says which program the configure left out.
#
#   fresh_configure_test.sh SOURCE_DIR CXX_COMPILER
. "$(dirname "$0")/test_helpers.sh"
unset MAKEFLAGS MFLAGS MAKELEVEL
source_dir=$1
compiler=$2

# Every package the tree looks for, wherever it looks.
mapfile -t packages < <(find "$source_dir" -name CMakeLists.txt -not -path "$source_dir/build*" \
  -exec grep -ohE 'find_package\([[:space:]]*[A-Za-z0-9_]+' {} + | sed 's/.*(//' | tr -d ' ' \
  | sort -u)
disabled=()
for package in "${packages[@]}"; do disabled+=("-DCMAKE_DISABLE_FIND_PACKAGE_$package=ON"); done
echo "without ${packages[*]}"

# A package looked for only when another is found (pybind11 after Python 3) is
# not looked for at all: --no-warn-unused-cli keeps quiet about its variable.
if ! cmake -S "$source_dir" -B "$scratch/build" -DCMAKE_CXX_COMPILER="$compiler" \
  --no-warn-unused-cli -DFLOODFREQ_WERROR=ON "${disabled[@]}" >"$scratch/configure.out" 2>"$scratch/configure.err"; then
  cat "$scratch/configure.out" "$scratch/configure.err"
  echo "FAILED: the tree does not configure without its optional packages"
  exit 1
fi
for skipped in "unit tests skipped (needs GoogleTest); to add: sudo apt-get install libgtest-dev" \
  "floodfreq-batch skipped (needs CLI11 and nlohmann-json); to add: sudo apt-get install" \
  "the Python module skipped (needs pybind11 and the Python 3 headers); to add: sudo apt-get install" \
  "floodfreq-micro-bench skipped (needs Google Benchmark); to add: sudo apt-get install"; do
  grep -qF -- "-- $skipped" "$scratch/configure.err" ||
    fail "the configure step does not say '$skipped'"
done
if grep -v '^-- .* skipped (needs .*); to add: ' "$scratch/configure.err" | grep -q .; then
  fail "the configure step says more than what it skipped:"
  cat "$scratch/configure.err"
fi

if ! cmake --build "$scratch/build" -j "$(nproc 2>/dev/null || echo 2)" >"$scratch/build.log" 2>&1; then
  tail -n 40 "$scratch/build.log"
  echo "FAILED: the tree does not build without its optional packages"
  exit 1
fi
version=$("$scratch/build/floodfreq" --version) || fail "the console program built does not run"
[ "$version" = "floodfreq $(sed -n 's/^project(floodfreq VERSION \([0-9.]*\).*/\1/p' \
  "$source_dir/CMakeLists.txt")" ] || fail "the console program built says '$version'"
[ -e "$scratch/build/floodfreq-batch" ] && fail "floodfreq-batch was built without its packages"

# The install takes what was built and says what the configure left out.
cmake --install "$scratch/build" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "cmake --install fails without the optional packages"; }
[ "$(ls "$scratch/prefix/bin" 2>/dev/null | tr '\n' ' ')" = "floodfreq floodfreq-check " ] ||
  fail "without the optional packages bin/ holds: $(ls "$scratch/prefix/bin" 2>/dev/null)"
grep -qF -- "-- Not installed: floodfreq-batch (needs CLI11 and nlohmann-json; to add: sudo apt-get install" \
  "$scratch/install.log" || fail "cmake --install does not say that floodfreq-batch was left out"
finish
