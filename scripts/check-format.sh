#!/usr/bin/env bash
# Fails when a C++ source is not formatted as .clang-format says.
#   bash scripts/check-format.sh          check
#   bash scripts/check-format.sh --fix    reformat in place
# The sources are found in the tree itself, so that a copy without git is
# checked too (and without /dev/fd, as in a bare chroot: no process substitution).
set -euo pipefail
cd "$(dirname "$0")/.."
sources() { find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0; }
count=$(sources | tr -cd '\0' | wc -c)
if ((count == 0)); then
  echo "check-format: no sources found under src, tests, bench, fuzz" >&2
  exit 1
fi
if [[ "${1:-}" == --fix ]]; then
  sources | xargs -0 clang-format -i
else
  sources | xargs -0 clang-format --dry-run -Werror
  echo "check-format: $count sources formatted"
fi
