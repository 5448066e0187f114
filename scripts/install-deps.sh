#!/usr/bin/env bash
# Installs the Debian 12 packages that a purpose needs, and only those.
# Idempotent: when everything is present it returns at once without touching apt.
#   bash scripts/install-deps.sh [run]   building and running the program and its tools
#   bash scripts/install-deps.sh test    that, and what the tests use (the PostgreSQL
#                                        server, Python with openpyxl, poppler, the
#                                        desktop's checkers, clang-format, the sqlite3
#                                        shell)
#   bash scripts/install-deps.sh sanitize  the tests, and clang with the sanitizers'
#                                        runtime (CI's second run; scripts/fuzz.sh)
#   bash scripts/install-deps.sh look    the tests, and what photographs the windows
#                                        (Xvfb, openbox, xdotool, ImageMagick, qt6ct)
#   bash scripts/install-deps.sh tidy    the tests, and clang-tidy
#   bash scripts/install-deps.sh release building, and what packs and checks the
#                                        package (lintian, debootstrap; scripts/package.sh)
set -euo pipefail

run=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6printsupport6 qt6-translations-l10n qt6-svg-dev qt6-charts-dev
  libqt6opengl6-dev
  libsqlite3-dev libicu-dev libpq-dev libxlsxwriter-dev zlib1g-dev
  fonts-liberation fonts-dejavu-core
)
# The packaging step of a full build renders the icon and compresses the pages.
files=(librsvg2-bin gzip)
test=(
  "${run[@]}" "${files[@]}"
  postgresql-15 postgresql-client-15 python3 python3-openpyxl poppler-utils
  desktop-file-utils appstream file clang-format sqlite3
)

case "${1:-run}" in
  run) packages=("${run[@]}") ;;
  test) packages=("${test[@]}") ;;
  sanitize) packages=("${test[@]}" clang libclang-rt-14-dev llvm-14) ;;
  look) packages=("${test[@]}" xvfb xauth x11-apps imagemagick openbox xdotool qt6ct) ;;
  tidy) packages=("${test[@]}" clang-tidy git) ;;
  release) packages=("${run[@]}" "${files[@]}" dpkg-dev file lintian debootstrap) ;;
  *)
    echo "usage: $0 [run|test|sanitize|look|tidy|release]" >&2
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
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) or install sudo." >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi

echo "Installing ${#missing[@]} packages and what they need: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
