#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed tree:
# the program and the tool that run, the delivered empty database, and the
# desktop entry, icon and metainfo that the desktop's tools accept.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/velinor bin/velinor-query bin/velinor-mkdb share/velinor/velinor.mdb \
    lib/velinor/velinor_czech.so \
    share/applications/cz.kvarton.velinor.desktop \
    share/icons/hicolor/scalable/apps/cz.kvarton.velinor.svg \
    share/icons/hicolor/48x48/apps/cz.kvarton.velinor.png \
    share/icons/hicolor/256x256/apps/cz.kvarton.velinor.png \
    share/metainfo/cz.kvarton.velinor.metainfo.xml \
    share/doc/velinor/copyright share/doc/velinor/changelog.gz \
    share/man/man1/velinor.1.gz share/man/man1/velinor-query.1.gz \
    share/man/man1/velinor-mkdb.1.gz \
    share/velinor/systemd/velinor-zaloha.service share/velinor/systemd/velinor-zaloha.timer; do
  [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
for program in velinor velinor-query velinor-mkdb; do
  [[ -x "$prefix/bin/$program" ]] || fail "$program not executable"
done

desktop-file-validate "$prefix/share/applications/cz.kvarton.velinor.desktop" ||
  fail "desktop entry refused"
grep -q '^Name\[cs\]=Velinor$' "$prefix/share/applications/cz.kvarton.velinor.desktop" ||
  fail "no Czech name"
grep -q '^Categories=Office;$' "$prefix/share/applications/cz.kvarton.velinor.desktop" ||
  fail "not in Office"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/cz.kvarton.velinor.metainfo.xml" ||
  fail "metainfo refused"
file "$prefix/share/icons/hicolor/48x48/apps/cz.kvarton.velinor.png" | grep -q 'PNG image data, 48 x 48' ||
  fail "the 48 px icon is no 48 px PNG"

# The programs run as installed, without a display for --version.
env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/velinor" --version | grep -qx 'velinor [0-9.]*' ||
  fail "velinor --version"
"$prefix/bin/velinor-query" --version | grep -qx 'velinor-query [0-9.]*' ||
  fail "velinor-query --version"
"$prefix/bin/velinor-mkdb" --version | grep -qx 'velinor-mkdb [0-9.]*' ||
  fail "velinor-mkdb --version"

# The delivered database is empty and has the program's tables.
for table in Podnik Zakázky Adresář Diář Zápisník; do
  out=$("$prefix/bin/velinor-query" "$prefix/share/velinor/velinor.mdb" "$table")
  [[ $(printf '%s\n' "$out" | wc -l) == 1 ]] || fail "table $table is missing or not empty"
done
# The sqlite3 shell checks the delivered database with the installed collation.
if command -v sqlite3 >/dev/null; then
  check=$(sqlite3 "$prefix/share/velinor/velinor.mdb" ".load $prefix/lib/velinor/velinor_czech" \
    'PRAGMA integrity_check') || fail "the Czech collation does not load into the sqlite3 shell"
  [[ "$check" == ok ]] || fail "integrity check with the Czech collation: $check"
fi
echo "installed tree complete"
