#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any is
# missing: as root with apt-get; otherwise it prints the one command that
# installs them and exits with status 1. Exits 0 at once when nothing is missing.
# With --qgis, the packages of the QGIS plugin's tests instead (QGIS brings
# about 200 packages, so make test leaves them to make test-qgis).
#
#   tools/install-test-packages.sh [--qgis]
set -euo pipefail

# Each package beside what shows that it is installed: a command on the PATH,
# or a file or folder (an absolute path, which may hold wildcards).
packages=(
  "g++ g++"
  "cmake cmake"
  "make make"
  "libgtest-dev /usr/include/gtest/gtest.h"               # unit tests
  "libboost-math-dev /usr/lib/*/cmake/boost_math_c99-*"  # the Student's t fit of the t values
  "libcli11-dev /usr/include/CLI/CLI.hpp"                 # floodfreq-batch
  "nlohmann-json3-dev /usr/include/nlohmann/json.hpp"     # floodfreq-batch
  "libproj-dev /usr/lib/*/cmake/proj/proj-config.cmake"   # floodfreq-batch --crs reprojection
  "librsvg2-bin rsvg-convert"                             # plots are valid SVG that renders
  "libxml2-utils xmllint"                                 # plots are well-formed XML
  "fonts-dejavu-core /usr/share/fonts/truetype/dejavu"    # the font the plots are rendered with
  "bsdutils script"                                       # runs on a terminal
  "gdal-bin ogrinfo"                                      # GeoJSON output is read back
  "groff groff"                                           # the manual pages render
  "man-db man"                                            # the manual pages render
  "dpkg-dev dpkg-shlibdeps"                               # the package's library dependencies
  "file file"                                             # cpack finds the programs to strip
  "lintian lintian"                                       # the package has no lintian error
  "python3 /usr/bin/python3"                              # JSON read back by the tests
  "clang-format clang-format"                             # the code stays formatted
  "clang clang++"                                         # .ci/run's clang build
  "emscripten em++"                                       # the web page
  "python3-dev /usr/include/python3*/Python.h"            # the Python module
  "pybind11-dev /usr/include/pybind11/pybind11.h"         # the Python module
  "python3-pybind11 /usr/lib/python3/dist-packages/pybind11"  # the Python module
  "python3-pytest /usr/lib/python3/dist-packages/pytest"  # the Python module's and the web page's tests
  "python3-numpy /usr/lib/python3/dist-packages/numpy"    # the Python module's tests
  "python3-pandas /usr/lib/python3/dist-packages/pandas"  # the Python module's tests
  "python3-dask /usr/lib/python3/dist-packages/dask"      # the example that runs sites on dask
  "chromium chromium"                                     # the web page's browser tests
  "chromium-driver chromedriver"                          # the web page's browser tests
  "python3-selenium /usr/lib/python3/dist-packages/selenium"  # the web page's browser tests
  "poppler-utils pdftotext"                               # a site report's page printed to PDF
)
qgis_packages=(
  "qgis /usr/bin/qgis_process.bin"                        # qgis_process runs the algorithm
  "python3-qgis /usr/lib/python3/dist-packages/qgis/core"  # the plugin is Python on QGIS
  "qgis-providers /usr/lib/qgis/plugins/libprovider_*"     # QGIS's data providers
)
case "${1-}" in
  "") ;;
  --qgis) packages=("${qgis_packages[@]}") ;;
  *) echo "usage: tools/install-test-packages.sh [--qgis]" >&2; exit 2 ;;
esac

missing=()
for entry in "${packages[@]}"; do
  read -r package probe <<<"$entry"
  if [[ $probe == /* ]]; then
    compgen -G "$probe" >/dev/null && continue
  else
    command -v "$probe" >/dev/null 2>&1 && continue
  fi
  missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "The tests need packages that are missing; install them with:" >&2
  echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "Installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
