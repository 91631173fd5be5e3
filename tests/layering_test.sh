#!/usr/bin/env bash
# The folders keep their layers: each folder includes only what lies below it.
#
#   layering_test.sh SOURCE_DIR
cd "$1" || exit 2
status=0

# An include directive, with quotes or angle brackets and blanks wherever the
# preprocessor allows them; the header's path follows.
include_directive='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]'
for line in '#include "report/layouts.h"' '#include <report/layouts.h>' \
  '  #  include   "report/layouts.h"' '#include"report/layouts.h"' $'#\tinclude\t<report/layouts.h>'; do
  grep -qE "${include_directive}report/" <<<"$line" || {
    echo "the include pattern misses the directive: $line"
    status=1
  }
done
for line in '// #include "report/layouts.h"' '#include "textio/report/layouts.h"'; do
  grep -qE "${include_directive}report/" <<<"$line" && {
    echo "the include pattern takes for a directive of report/: $line"
    status=1
  }
done

# forbid FOLDER PATTERN WHY: no source file of FOLDER includes a header whose
# path matches the extended regular expression PATTERN.
forbid() {
  local found
  found=$(git ls-files "$1/*.cpp" "$1/*.h" | xargs grep -nE "${include_directive}($2)" 2>/dev/null)
  if [ -n "$found" ]; then
    echo "$1/ must not include $3:"
    echo "$found"
    status=1
  fi
}

# The programs and modules that users run, each on the layers below; none
# includes another.
front_ends=(driver batch check python web qgis)
front_end_pattern=$(IFS='|'; echo "${front_ends[*]/%//}")

forbid textio "command_line/|data/|estimate/|report/|api/|record/|$front_end_pattern" "anything above textio/"
forbid command_line "data/|estimate/|report/|api/|record/|$front_end_pattern" "anything but textio/"
forbid report "data/|estimate/|api/|record/|$front_end_pattern" "anything above report/"
forbid data "estimate/|report/|api/|record/|$front_end_pattern" "the engine, the report or a front end"
forbid estimate "report/|api/|record/|$front_end_pattern" "the report, the façade or a front end"
forbid estimate 'textio/(channel|free_form|fixed_read)\.h' "a channel or a read of textio/"
forbid api "report/|record/|$front_end_pattern" "the report, the record vocabulary or a front end"
forbid record "report/|$front_end_pattern" "the report or a front end"
forbid files "data/|estimate/|report/|api/|record/|plot/|$front_end_pattern" "anything but textio/"
forbid plot "report/|files/|$front_end_pattern" "the console's report, the files or a front end"
for front_end in "${front_ends[@]}"; do
  [ "$front_end" = driver ] || forbid "$front_end" 'report/' "the console's report"
done
forbid web 'data/|report/' "the data files' readers or the console's report"
for front_end in "${front_ends[@]}"; do
  others=$(printf '%s\n' "${front_ends[@]}" | grep -vx "$front_end" | sed 's|$|/|' | paste -sd'|')
  # The page shows the checker's findings on the user's own data files: it runs
  # the checks of check/'s library, never floodfreq-check's program.
  [ "$front_end" = web ] && others=${others//check\/|/}
  forbid "$front_end" "$others" "another front end"
done
forbid web 'check/main\.cpp|check/options\.h' "floodfreq-check's program"

# The batch takes the regions from the region table: none of its own sources
# names a region code outside its comments and tests.
codes=$(git ls-files 'batch/*.cpp' 'batch/*.h' | grep -v '_test\.cpp$\|^batch/tests/' |
  xargs grep -nE '"(A |B |PR|PU|WC|EC|A|B)"' | grep -vE '^[^:]*:[0-9]+:\s*//')
if [ -n "$codes" ]; then
  echo "batch/ names region codes of its own:"
  echo "$codes"
  status=1
fi
exit $status
