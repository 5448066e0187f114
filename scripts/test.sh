#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (windows headless):
# the g++ build with warnings as errors, the format check, and the same tests
# built by clang under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash scripts/build.sh build -DVELINOR_WERROR=ON
bash scripts/check-format.sh
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300

# The benchmarks are not run under the sanitizers, so they are not built there.
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DVELINOR_SANITIZE=ON -DVELINOR_WERROR=ON -DVELINOR_BENCHMARKS=OFF
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
# The window suites' second run on the server adds nothing the sanitizers
# would see that their file run and the data layer's server runs do not.
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 600 \
  --exclude-regex '^tst_(controls|listframework|printout|companies|orders|addresses|diary|notebook|listqueries)_server$'
