#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velinor need.
# Idempotent: when everything is present it returns at once without touching apt.
#   bash scripts/install-deps.sh         the program, its tests (also built by clang under
#                                        the sanitizers, and the format and name checks) and
#                                        benchmarks
#   bash scripts/install-deps.sh release the same and what checks and tries the package
#                                        (lintian, debootstrap; scripts/package.sh)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6printsupport6 qt6-translations-l10n qt6-svg-dev
  libsqlite3-dev libicu-dev libpq-dev postgresql-15 postgresql-client-15
  libxlsxwriter-dev qt6-charts-dev libqt6opengl6-dev python3-openpyxl
  fonts-liberation fonts-dejavu-core
  xvfb xauth x11-apps imagemagick poppler-utils openbox xdotool qt6ct
  desktop-file-utils appstream dpkg-dev file librsvg2-bin
  clang libclang-rt-14-dev llvm-14 clang-format clang-tidy python3
)

case "${1:-}" in
  "") ;;
  release) packages+=(lintian debootstrap) ;;
  *)
    echo "usage: $0 [release]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if ((EUID != 0)); then sudo_cmd=(sudo); fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
