#!/usr/bin/env bash
# Builds a release tree and makes the Debian package from it:
#   scripts/package.sh [build-dir]      (default: build-release)
# The .deb lands in the build directory; its path is printed at the end.
# RelWithDebInfo is -O2 like the tested builds; CPack strips the binary.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-release}"
case "$dir" in /*) ;; *) dir="$PWD/$dir" ;; esac

for tool in cmake cpack dpkg-buildflags dpkg-shlibdeps dpkg-deb; do
  command -v "$tool" >/dev/null || {
    echo "package: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  }
done

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$dir/CMakeCache.txt" ]; then generator=(-G Ninja); fi
# Debian's hardening flags (stack protector, fortified calls, read-only
# relocations bound at start).
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S "$root" -B "$dir" "${generator[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DGLOAM_BUILD_TESTS=OFF -DGLOAM_BUILD_BENCH=OFF
cmake --build "$dir" --target gloamreach gloam_package_files --parallel "$(nproc)"

rm -f "$dir"/gloamreach_*.deb
(cd "$dir" && cpack -G DEB)
deb="$(ls "$dir"/gloamreach_*.deb)"
echo
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
echo "package: $deb"
