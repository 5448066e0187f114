#!/usr/bin/env bash
# Runs the README's two commands on a freshly bootstrapped Debian 12, as a new
# user would: a minimal system (debootstrap --variant=minbase bookworm) with
# the machine's package sources and an ordinary user who may use sudo; nothing
# else is installed. The run command must build the program and print its
# version; the test command must install, build and pass every test.
#   sudo bash scripts/clean-machine.sh
# The bootstrapped base is kept as a tarball in /var/cache/velinor-ci between
# runs (VELINOR_CI_CACHE names another folder); nothing installed into it is.
set -euo pipefail
cd "$(dirname "$0")/.."
if ((EUID != 0)); then
  echo "clean-machine.sh needs root (debootstrap and chroot)" >&2
  exit 2
fi

seconds() { echo $(($(date +%s) - $1)); }
say() { echo "== clean machine: $*"; }

if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

cache=${VELINOR_CI_CACHE:-/var/cache/velinor-ci}
base=$cache/bookworm-minbase.tar
mkdir -p "$cache"
root=$(mktemp -d /tmp/velinor-clean-machine.XXXXXX)
cleanup() {
  # Whatever the tests left running inside ends with the machine.
  for link in /proc/[0-9]*/root; do
    [[ "$(readlink "$link" 2>/dev/null)" == "$root" ]] || continue
    pid=${link#/proc/}
    kill -9 "${pid%/root}" 2>/dev/null || true
  done
  rm -rf "$root"
}
trap cleanup EXIT

started=$(date +%s)
if [[ ! -f "$base" ]]; then
  debootstrap --variant=minbase bookworm "$root/base" >"$cache/debootstrap.log" 2>&1 || {
    tail -n 30 "$cache/debootstrap.log" >&2
    exit 1
  }
  tar -C "$root/base" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$root/base"
fi
machine=$root/machine
mkdir -p "$machine"
tar -C "$machine" -xf "$base"
say "Debian 12 minbase ready in $(seconds "$started") s"

# The machine's own package sources and name servers, a user with sudo, and
# no services started by package scripts, as in any chroot or container.
rm -f "$machine/etc/apt/sources.list"
cp /etc/apt/sources.list "$machine/etc/apt/" 2>/dev/null || true
cp -r /etc/apt/sources.list.d/. "$machine/etc/apt/sources.list.d/"
find "$machine/etc/apt/sources.list.d" -type f ! -name '*.list' ! -name '*.sources' -delete
cp /etc/resolv.conf "$machine/etc/resolv.conf"
echo "127.0.1.1 $(hostname)" >>"$machine/etc/hosts"
printf '#!/bin/sh\nexit 101\n' >"$machine/usr/sbin/policy-rc.d"
chmod 755 "$machine/usr/sbin/policy-rc.d"
inside() { chroot "$machine" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
inside bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq sudo >/dev/null'
inside useradd --create-home --shell /bin/bash tester
echo 'tester ALL=(ALL) NOPASSWD:ALL' >"$machine/etc/sudoers.d/tester"
packages() { inside dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }
bare=$(packages)

# The checkout as a user would have it, without build trees.
mkdir -p "$machine/home/tester/velinor"
tar -C . --exclude='./build*' --exclude=./.git -cf - . | tar -C "$machine/home/tester/velinor" -xf -
inside chown -R tester:tester /home/tester/velinor
# VELINOR_CI_USER=root runs the commands as root instead.
as_user() {
  local user=(--userspec=tester:tester) home=/home/tester
  [[ "${VELINOR_CI_USER:-}" == root ]] && user=() home=/root
  chroot "${user[@]}" "$machine" env -i HOME=$home USER="${VELINOR_CI_USER:-tester}" \
    PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb bash -c "cd /home/tester/velinor && $1"
}

status=0
who="tester, an ordinary user who may use sudo"
[[ "${VELINOR_CI_USER:-}" == root ]] && who=root
size() { du -sm --exclude="$machine/home" "$machine" | cut -f1; }
bare_size=$(size)
say "bash scripts/run.sh --version (as $who; $bare packages present)"
started=$(date +%s)
if as_user 'bash scripts/run.sh --version' | tee "$root/run.out"; then
  version=$(tail -n 1 "$root/run.out")
  [[ "$version" =~ ^velinor\ [0-9.]+$ ]] || {
    echo "run.sh --version printed no version" >&2
    status=1
  }
  say "the run command printed: $version"
else
  echo "run.sh failed" >&2
  status=1
fi
after_run=$(packages)
after_run_size=$(size)
say "run command: $(seconds "$started") s, $((after_run - bare)) packages installed ($((after_run_size - bare_size)) MB)"

say "bash scripts/test.sh (as ${VELINOR_CI_USER:-tester})"
started=$(date +%s)
as_user 'bash scripts/test.sh' || status=1
say "test command: $(seconds "$started") s, $(($(packages) - after_run)) more packages installed ($(($(size) - after_run_size)) MB)"
exit $status
