#!/usr/bin/env bash
# A newcomer's path in a scratch copy of the tree: `make run` configures
# quietly (a line for each optional part left out, nothing else); `cmake
# --install` after it installs the console program and says which programs
# were not built; `make build` builds every program; `make install PREFIX=...
# DESTDIR=...` installs them below DESTDIR alone; and every command example of
# the README runs as written, from the top of the tree.
#
#   make_build_test.sh SOURCE_DIR PROGRAM...   (the programs of a full build)
. "$(dirname "$0")/test_helpers.sh"
unset MAKEFLAGS MFLAGS MAKELEVEL DESTDIR
source_dir=$1
shift
programs=("$@")
jobs=JOBS=4

tree="$scratch/tree"
mkdir "$tree"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$tree" -xf -

# make run: the dialog, after a configure that says nothing but what it left out.
printf 'first.txt\na\n10\n0.1\nn\nn\n' | make -C "$tree" run "$jobs" >"$scratch/run.out" 2>"$scratch/run.err"
status=$?
[ "$status" = 0 ] || { cat "$scratch/run.out" "$scratch/run.err"; fail "make run ended with status $status"; }
grep -q "Flood frequency estimates for" "$scratch/run.out" || fail "make run showed no report"
unexpected=$(grep -v '^-- .* skipped (needs .*); to add: ' "$scratch/run.err")
[ -z "$unexpected" ] || fail "make run's configure says more than what it left out: $unexpected"
grep -qi 'fuzz' "$scratch/run.err" && fail "make run's configure speaks of the fuzz targets"

# cmake --install after make run: the console program, and a word on the others.
cmake --install "$tree/build" --prefix "$scratch/after-run" >"$scratch/install-after-run" 2>&1
status=$?
[ "$status" = 0 ] || { cat "$scratch/install-after-run"; fail "cmake --install after make run ended with status $status"; }
[ "$(ls "$scratch/after-run/bin" 2>/dev/null)" = floodfreq ] ||
  fail "after make run, bin/ holds: $(ls "$scratch/after-run/bin" 2>/dev/null)"
[ -f "$scratch/after-run/share/man/man1/floodfreq.1.gz" ] || fail "after make run, floodfreq's manual page is not installed"
for program in "${programs[@]}"; do
  [ "$program" = floodfreq ] && continue
  grep -qF -- "-- Not installed: $program (not built; make build builds it)" "$scratch/install-after-run" ||
    fail "cmake --install after make run does not say that $program was not installed"
  [ -e "$scratch/after-run/share/man/man1/$program.1.gz" ] && fail "the manual page of $program, not built, was installed"
done

# make build: every program.
make -C "$tree" build "$jobs" >"$scratch/build.log" 2>&1 || { tail -n 30 "$scratch/build.log"; fail "make build failed"; }
for program in "${programs[@]}"; do
  [ -x "$tree/build/$program" ] || fail "make build did not build $program"
done

# make install with PREFIX and DESTDIR: every program, below DESTDIR alone.
opt_before=$(ls -d /opt/floodfreq-make-install-test 2>/dev/null)
stage="$scratch/stage"
make -C "$tree" install "$jobs" PREFIX=/opt/floodfreq-make-install-test DESTDIR="$stage" \
  >"$scratch/install.log" 2>&1 || { tail -n 30 "$scratch/install.log"; fail "make install failed"; }
for program in "${programs[@]}"; do
  [ -x "$stage/opt/floodfreq-make-install-test/bin/$program" ] || fail "make install did not install $program"
  [ -f "$stage/opt/floodfreq-make-install-test/share/man/man1/$program.1.gz" ] ||
    fail "make install did not install the manual page of $program"
done
outside=$(cd "$stage" && find . -mindepth 1 -not -path './opt' -not -path './opt/floodfreq-make-install-test*')
[ -z "$outside" ] || fail "make install wrote beside PREFIX: $outside"
[ "$(ls -d /opt/floodfreq-make-install-test 2>/dev/null)" = "$opt_before" ] || fail "make install wrote outside DESTDIR"

# Every command example of the README: an indented block whose first line
# starts a program of build/, run line by line from the top of the tree.
awk -v dir="$scratch" '
  /^```/ { fenced = !fenced; block = ""; next }
  fenced { next }
  /^    [^ ]/ && (previous == "" || block != "") {
    if (block == "" && $0 !~ /^    build\//) { previous = $0; next }
    if (block == "") { count++; block = dir "/example-" count ".sh" }
    print substr($0, 5) >block
    previous = $0
    next
  }
  { block = ""; previous = $0 }
' "$tree/README.md"
examples=("$scratch"/example-*.sh)
[ -f "${examples[0]}" ] || fail "the README shows no command of build/"
for program in "${programs[@]}"; do
  cat "${examples[@]}" 2>/dev/null | grep -q "^build/$program " ||
    fail "no example of the README runs build/$program"
done
for example in "${examples[@]}"; do
  [ -f "$example" ] || continue
  while IFS= read -r command; do
    (cd "$tree" && bash -c "$command") >"$scratch/example.out" 2>&1
    status=$?
    [ "$status" = 0 ] || fail "the README's '$command' ends with status $status: $(head -c 600 "$scratch/example.out")"
  done <"$example"
done
finish
