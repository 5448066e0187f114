#!/usr/bin/env bash
# Installs what is missing and builds everything.
#   bash scripts/build.sh                       into build/ with g++
#   bash scripts/build.sh DIR [CMAKE OPTION...]  into DIR with those options
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
