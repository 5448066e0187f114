#!/usr/bin/env bash
# Builds the Debian package build/velinor_<version>_<arch>.deb and checks it
# with lintian. Installs what it needs (bash scripts/install-deps.sh release).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh release
bash scripts/build.sh
(cd build && cpack -G DEB)
deb=$(ls -t build/velinor_*.deb | head -n 1)
# lintian's own warning about root is not about the package.
lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "package: $deb"
