# Sourced by the install and package tests: `expected_files MANIFEST PARTS`
# prints, sorted, the paths of the manifest (packaging/package_files.txt) that
# an install of the comma-separated PARTS holds.
expected_files() {
  awk -v parts=",$2," '
    /^#/ || !NF { next }
    /^\[/ {
      part = substr($1, 2, length($1) - 2)
      if (index(parts, "," part ",")) print $2
      next
    }
    { print $1 }
  ' "$1" | sort
}
