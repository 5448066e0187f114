#!/usr/bin/env bash
# Installs what building and running need (Debian 12, as root or via sudo),
# builds the program and its tools into build/ and starts Velinor with the
# given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
# A tree the tests configured already keeps its tests; a new one builds only the program.
options=()
[[ -f build/CMakeCache.txt ]] || options=(-DVELINOR_TESTS=OFF -DVELINOR_BENCHMARKS=OFF)
VELINOR_NO_INSTALL=1 VELINOR_TARGETS="velinor velinor-query velinor-mkdb" \
  bash scripts/build.sh build "${options[@]}"
exec ./build/src/app/velinor "$@"
