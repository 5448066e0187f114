#!/usr/bin/env bash
# Builds the tests by clang under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs them (CI runs this after the README's test command).
set -uo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
bash scripts/install-deps.sh sanitize || exit 1
# The benchmarks are not run under the sanitizers, so they are not built there.
VELINOR_NO_INSTALL=1 bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DVELINOR_SANITIZE=ON -DVELINOR_BENCHMARKS=OFF || exit 1
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
# The window suites' second run on the server adds nothing the sanitizers
# would see that their file run and the data layer's server runs do not.
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 600 \
  --exclude-regex '^tst_(controls|listframework|printout|companies|orders|addresses|diary|notebook|listqueries)_server$'
