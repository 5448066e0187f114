#!/usr/bin/env bash
# Fails when a C++ source is not formatted as .clang-format says.
#   bash scripts/check-format.sh          check
#   bash scripts/check-format.sh --fix    reformat in place
# The sources are found in the tree itself, so that a copy without git is checked too.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if ((${#files[@]} == 0)); then
  echo "check-format: no sources found under src, tests, bench, fuzz" >&2
  exit 1
fi
if [[ "${1:-}" == --fix ]]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run -Werror "${files[@]}"
  echo "check-format: ${#files[@]} sources formatted"
fi
