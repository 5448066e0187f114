#!/usr/bin/env bash
# Configures and builds a tree.
#   bash scripts/build.sh                        everything into build/ (installs what the
#                                                tests need first)
#   bash scripts/build.sh DIR [CMAKE OPTION...]  everything into DIR with those options
# VELINOR_TARGETS="a b" builds only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -n "${VELINOR_NO_INSTALL:-}" ]] || bash scripts/install-deps.sh test
dir=${1:-build}
shift || true
# The warnings are errors with the one compiler this is built by; the program's
# own build and the tests' share the same objects.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELINOR_WERROR=ON "$@" >/dev/null
read -r -a targets <<<"${VELINOR_TARGETS:-all}"
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"
