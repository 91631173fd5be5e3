# Sourced by the README checks: `readme_block MARKER README` prints the fenced
# block that follows the line MARKER in README.
readme_block() {
  awk -v marker="$1" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }
  ' "$2"
}
