#!/usr/bin/env bash
# Remakes the README's pictures: the main window and the orders list of a
# small sample database, run under Xvfb with openbox and photographed.
#   bash scripts/screenshots.sh              writes docs/screenshots/*.png
#   bash scripts/screenshots.sh dark [DIR]   the same windows and the help window
#                                            under a dark desktop palette (qt6ct's
#                                            "darker" scheme with Fusion), into DIR
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh look
bash scripts/build.sh >/dev/null
look=${1:-light}
out=${2:-docs/screenshots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

query=build/src/tools/velinor-query
build/src/tools/velinor-mkdb "$work/velinor.mdb"
printf 'Podnik\tUlice\tMěsto\tPSČ\tKontakt\tTelefon\tE-mail\tIČO\tDIČ\tPoznámka\n%s' \
"Elektro Novák s.r.o.	Hlavní 12	Praha	110 00	Jan Novák	602 123 456	novak@elektro.cz	12345678	CZ12345678	***
Pekárna Šťastný	Nádražní 5	Brno	602 00	Eva Šťastná	541 000 111	pekarna@stastny.cz	87654321	CZ87654321	***
Strojírny Chalupa a.s.	Průmyslová 40	Ostrava	702 00	Petr Chalupa	596 111 222	info@chalupa.cz	11223344	CZ11223344	***
" | "$query" "$work/velinor.mdb" --append Podnik >/dev/null
printf 'Předmět_revize\tDatum\tPodnik\tUlice\tMěsto\tCena\tPředchozí\tPoznámka\n%s' \
"Revize hromosvodu	12.1.2027	Elektro Novák s.r.o.	Hlavní 12	Praha	1 500	12.1.2024	***
Periodická revize elektroinstalace	3.2.2027	Pekárna Šťastný	Nádražní 5	Brno	4 200	3.2.2024	Klíče na vrátnici
Revize strojů a zařízení	15.3.2027	Strojírny Chalupa a.s.	Průmyslová 40	Ostrava	12 800	15.3.2026	***
Výchozí revize přípojky	2.4.2027	Elektro Novák s.r.o.	Školní 3	Kladno	2 350	2.4.2027	***
Měření zemního odporu	20.4.2027	Strojírny Chalupa a.s.	Průmyslová 40	Ostrava	980	20.4.2026	***
" | "$query" "$work/velinor.mdb" --append Zakázky >/dev/null

export DISPLAY=:93
Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
sleep 1
openbox >/dev/null 2>&1 &
sleep 1
prefix=
if [[ "$look" == dark ]]; then
  mkdir -p "$work/config/qt6ct"
  printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
    >"$work/config/qt6ct/qt6ct.conf"
  export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORMTHEME=qt6ct
  prefix=dark-
fi
build/src/app/velinor --data "$work" >/dev/null 2>&1 &
# The splash stands for 2.5 s before the main window.
for _ in $(seq 50); do
  main=$(xdotool search --name '^Velinor  \(' 2>/dev/null | head -n 1) && [[ -n "$main" ]] && break
  sleep 0.2
done
sleep 1
import -window "$main" -frame "$out/${prefix}main-window.png"
xdotool windowactivate --sync "$main" key Return
for _ in $(seq 50); do
  list=$(xdotool search --name '^Seznam zakázek$' 2>/dev/null | head -n 1) && [[ -n "$list" ]] && break
  sleep 0.2
done
sleep 1
import -window "$list" -frame "$out/${prefix}orders-list.png"
written="$out/${prefix}main-window.png $out/${prefix}orders-list.png"
if [[ "$look" == dark ]]; then
  xdotool windowactivate --sync "$list" key alt+F4
  sleep 1
  xdotool windowactivate --sync "$main" key F1
  for _ in $(seq 50); do
    help=$(xdotool search --name '^Nápověda$' 2>/dev/null | head -n 1) && [[ -n "$help" ]] && break
    sleep 0.2
  done
  sleep 1
  import -window "$help" -frame "$out/${prefix}help.png"
  written+=" $out/${prefix}help.png"
fi
echo "written: $written"
