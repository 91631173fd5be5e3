#!/usr/bin/env bash
# Makes the Debian package of the build and checks it in a scratch root: its
# files are those of the manifest under /usr; its version is the project's;
# the copyright file is Debian's machine-readable form of LICENSE; the
# changelog and manual pages are gzipped without a time stamp; it depends on
# exactly the packages of the libraries its programs link and those that its
# parts name besides (PART_DEPENDS, comma-separated); dpkg installs it
# into a scratch root and removes it without leaving a file; and lintian finds
# no error in it (its warnings are shown).
#
#   package_test.sh BUILD_DIR SOURCE_DIR MANIFEST PARTS VERSION [PART_DEPENDS]   (PARTS: a,b,c)
here=$(dirname "$0")
. "$here/../tests/test_helpers.sh"
. "$here/package_files.sh"
build=$1
source_dir=$2
manifest=$3
parts=$4
version=$5
part_depends=${6:-}
for tool in cpack dpkg dpkg-deb readelf ldconfig lintian gzip; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed"; exit 1; }
done

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" \
  >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack -G DEB failed"; finish; }
deb=$(ls "$scratch"/package/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { fail "cpack made no .deb"; finish; }
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "floodfreq_${version}_$arch.deb" ] || fail "the package is named $(basename "$deb")"

# The files, unpacked in a scratch root.
root="$scratch/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack the package"
expected_files "$manifest" "$parts" | sed 's|^|usr/|' >"$scratch/expected-files"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/packaged-files"
diff -u "$scratch/expected-files" "$scratch/packaged-files" \
  || fail "the packaged files (+) differ from those of $(basename "$manifest") under /usr (-)"
doc="$root/usr/share/doc/floodfreq"

# The control fields.
dpkg-deb -f "$deb" Package Version Maintainer Section Depends Description >"$scratch/fields"
grep -qx "Package: floodfreq" "$scratch/fields" || fail "the package is not named floodfreq"
grep -qx "Version: $version" "$scratch/fields" || fail "the package's version is not $version"

# The copyright file: the machine-readable form, with LICENSE's notice and text.
copyright="$doc/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not in the machine-readable form"
notice=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
grep -qx "Copyright: $notice" "$copyright" || fail "the copyright file does not name '$notice'"
grep -qx "License: Expat" "$copyright" || fail "the copyright file names no Expat licence"
sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' >"$scratch/licence-text"
sed '1,/^Copyright (c) /d' "$source_dir/LICENSE" | sed '1{/^$/d}' >"$scratch/licence-source"
diff -u "$scratch/licence-source" "$scratch/licence-text" >/dev/null \
  || fail "the copyright file's licence text is not that of LICENSE"

# The changelog's newest entry is this version; it and the manual pages are
# gzipped, without the name and time stamp that gzip stores by default.
zcat "$doc/changelog.gz" | head -n 1 | grep -q "^floodfreq ($version) " \
  || fail "the changelog's newest entry is not version $version"
for file in "$doc/changelog.gz" "$root"/usr/share/man/man1/*; do
  gzip -t "$file" 2>/dev/null || fail "${file#"$root"} is not gzipped"
  [ "$(od -An -tu1 -j3 -N5 "$file" | tr -s ' ')" = " 0 0 0 0 0" ] \
    || fail "${file#"$root"} holds a file name or a time stamp"
done

# The dependencies: one package for each library the programs link.
: >"$scratch/linked"
for program in "$root"/usr/bin/*; do
  readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >>"$scratch/linked"
done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
sort -u "$scratch/linked" | while read -r library; do
  path=$(ldconfig -p | awk -v library="$library" -v dir="/$multiarch/" \
    '$1 == library && index($NF, dir) { print $NF; exit }')
  [ -n "$path" ] || { echo "unknown-library-$library"; continue; }
  # The package that holds the library itself (a /usr-merged system lists it
  # under /lib or /usr/lib).
  dpkg -S "$multiarch/$library" 2>/dev/null |
    awk -v end="/$multiarch/$library" 'substr($NF, length($NF) - length(end) + 1) == end { print $1 }' |
    sed 's/[:,].*//' | head -n 1
done >"$scratch/library-packages"
{ cat "$scratch/library-packages"; tr ',' '\n' <<<"$part_depends"; } | grep . | sort -u \
  >"$scratch/needed-packages"
sed -n 's/^Depends: //p' "$scratch/fields" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | sort -u \
  >"$scratch/depends"
[ -s "$scratch/library-packages" ] || fail "no library found that the programs link"
diff -u "$scratch/needed-packages" "$scratch/depends" \
  || fail "the package depends (+) on other packages than those of the libraries linked and the parts' own (-)"

# Installed into a scratch root by dpkg, then removed: nothing is left. The
# libraries it depends on are not in the scratch database, hence --force-depends.
admin="$scratch/admin"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$scratch/instroot"
: >"$admin/status"
dpkg_scratch=(dpkg --admindir="$admin" --instdir="$scratch/instroot" --force-depends
  --force-not-root --log=/dev/null)
"${dpkg_scratch[@]}" -i "$deb" >"$scratch/dpkg-install" 2>&1 \
  || fail "dpkg cannot install the package: $(cat "$scratch/dpkg-install")"
(cd "$scratch/instroot" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/dpkg-files"
diff -u "$scratch/expected-files" "$scratch/dpkg-files" >/dev/null \
  || fail "dpkg installed other files than the package's"
"${dpkg_scratch[@]}" -r floodfreq >"$scratch/dpkg-remove" 2>&1 \
  || fail "dpkg cannot remove the package: $(cat "$scratch/dpkg-remove")"
left=$(cd "$scratch/instroot" && find . -mindepth 1 -not -type d)
[ -z "$left" ] || fail "removing the package left: $left"

# lintian: no error; the warnings are shown, for the record.
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>"$scratch/lintian-errors"
grep -v '^running with root privileges' "$scratch/lintian-errors"
grep '^[WI]: ' "$scratch/lintian"
if grep -q '^E: ' "$scratch/lintian"; then
  fail "lintian finds errors in the package:"
  grep '^E: ' "$scratch/lintian"
fi
finish
