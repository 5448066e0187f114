#!/usr/bin/env bash
# Installs what building and testing need (Debian 12, as root or via sudo),
# builds everything into build/ with warnings as errors, checks the format and
# runs every test (windows headless). A failing step does not stop the later
# ones; the exit status says whether all passed.
set -uo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
bash scripts/install-deps.sh test || exit 1
VELINOR_NO_INSTALL=1 bash scripts/build.sh build -DVELINOR_TESTS=ON -DVELINOR_BENCHMARKS=ON || exit 1
status=0
bash scripts/check-format.sh || status=1
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300 || status=1
exit $status
