#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of the
# program, its tests and benchmarks, as the g++ build compiles them.
#   bash scripts/tidy.sh            all sources
#   bash scripts/tidy.sh FILE...    these
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh tidy
bash scripts/build.sh build >/dev/null
if (($# > 0)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp')
fi
printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p build --quiet 2>/dev/null
