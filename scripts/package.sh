#!/usr/bin/env bash
# Builds the Debian package build-package/velinor_<version>_<arch>.deb from
# only what it installs, with Debian's hardening flags, and checks it with
# lintian (all tags, pedantic ones too). Installs what it needs
# (bash scripts/install-deps.sh release).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh release
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DVELINOR_TESTS=OFF -DVELINOR_BENCHMARKS=OFF >/dev/null
cmake --build build-package --parallel "$(nproc)"
(cd build-package && cpack -G DEB)
deb=$(ls -t build-package/velinor_*.deb | head -n 1)
# lintian's own warning about root is not about the package.
lintian -I --pedantic --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "package: $deb"
