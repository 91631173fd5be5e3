#!/usr/bin/env bash
# The floating-point conversions of the WebAssembly build write and read every
# value of floodfreq-compat-check as the native C++ library does.
#
#   compat_check.sh NATIVE_CHECK NODE WASM_CHECK_JS
. "$(dirname "$0")/../../tests/test_helpers.sh"
native=$1
node=$2
wasm=$3

"$native" >"$scratch/native" || fail "the native check did not run"
"$node" "$wasm" >"$scratch/wasm" || fail "the WebAssembly check did not run"
[ "$(wc -l <"$scratch/native")" -gt 50000 ] || fail "the native check wrote too few lines"
if ! cmp -s "$scratch/native" "$scratch/wasm"; then
  diff "$scratch/native" "$scratch/wasm" | head -n 20
  fail "the WebAssembly build converts $(diff "$scratch/native" "$scratch/wasm" | grep -c '^<') values otherwise"
fi
finish
