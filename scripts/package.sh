#!/usr/bin/env bash
# Builds the Debian package from a Release build of its own (build/deb), laid
# out as a Debian game and compiled with Debian's own hardening flags, and
# prints the path of the .deb. The same source gives the same .deb, byte for
# byte, wherever and whenever it is built: every time stored is the date of
# the changelog's latest entry (SOURCE_DATE_EPOCH).
#   DEB_BUILD_OPTIONS  read as Debian's tools read it:
#                      parallel=N  N compile jobs (default: one a processor)
#                      nostrip     keep the debugging symbols in the program
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --package >&2
build=build/deb

jobs=$(nproc)
strip=ON
IFS=$' \t\n,' read -ra options <<<"${DEB_BUILD_OPTIONS:-}"
for option in "${options[@]}"; do
  case $option in
    parallel=*)
      if [[ ${option#parallel=} =~ ^[1-9][0-9]*$ ]]; then
        jobs=${option#parallel=}
      else
        echo "package.sh: invalid flag in DEB_BUILD_OPTIONS: $option (ignored)" >&2
      fi
      ;;
    nostrip) strip=OFF ;;
  esac
done

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/deb/changelog -STimestamp)
export SOURCE_DATE_EPOCH

# The flags Debian's packages are built with; less -g when the package ships
# stripped, as there is no debug package to carry the symbols.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
[[ $strip == OFF ]] || export DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake --preset deb -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DQUILLMARSH_DEB_STRIP="$strip" >&2
cmake --build --preset deb --parallel "$jobs" >&2
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB) >&2
debs=("$PWD/$build"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "package.sh: cpack made no single .deb" >&2; exit 1; }
echo "${debs[0]}"
