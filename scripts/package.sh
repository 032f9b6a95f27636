#!/usr/bin/env bash
# Builds the Debian package from a Release build of its own (build/deb), laid
# out as a Debian game and compiled with Debian's own hardening flags, and
# prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --package >&2
build=build/deb
# The flags Debian's packages are built with, less -g: the package ships
# stripped, and there is no debug package to carry the symbols.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake --preset deb -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >&2
cmake --build --preset deb >&2
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB) >&2
debs=("$PWD/$build"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "package.sh: cpack made no single .deb" >&2; exit 1; }
echo "${debs[0]}"
