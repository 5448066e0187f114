#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests that run against the server.
#   bash scripts/test-server.sh start STATE_DIR MKDB    starts it, writes STATE_DIR/conninfo
#   bash scripts/test-server.sh stop STATE_DIR          stops it and removes it
# The cluster lives in a temporary folder, belongs to an unprivileged user
# (nobody, when this runs as root: PostgreSQL refuses to run as root), listens
# on a Unix socket only and trusts local connections. Its template database
# velinor_template holds the program's tables, made by velinor-mkdb --server;
# each test copies it. Durability is off: nothing in it outlives the run
# (VELINOR_TEST_SERVER_DURABLE=1 keeps it on, for benchmarks).
set -euo pipefail

command=${1:-}
state=${2:-}
if [[ -z "$command" || -z "$state" ]]; then
  echo "usage: $0 start|stop STATE_DIR [MKDB]" >&2
  exit 2
fi

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [[ -z "$bin" || ! -x "$bin/initdb" ]]; then
  echo "PostgreSQL is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

as_owner=()
if ((EUID == 0)); then as_owner=(runuser -u nobody --); fi

stop() {
  [[ -f "$state/folder" ]] || return 0
  local folder
  folder=$(cat "$state/folder")
  if [[ -d "$folder/data" ]]; then
    "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$folder"
  rm -f "$state/folder" "$state/conninfo"
}

case "$command" in
  start)
    mkdb=${3:?the path of velinor-mkdb}
    stop
    mkdir -p "$state"
    folder=$(mktemp -d /tmp/velinor-test-server.XXXXXX)
    echo "$folder" >"$state/folder"
    chmod 755 "$folder"
    if ((EUID == 0)); then chown nobody:nogroup "$folder"; fi
    started=$(date +%s%N)
    "${as_owner[@]}" "$bin/initdb" -D "$folder/data" -U velinor --auth=trust --no-sync \
      -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 || {
      cat "$folder/initdb.log" >&2
      exit 1
    }
    settings="-c listen_addresses='' -c unix_socket_directories='$folder' -c max_connections=200"
    if [[ "${VELINOR_TEST_SERVER_DURABLE:-}" != 1 ]]; then
      settings+=" -c fsync=off -c full_page_writes=off -c synchronous_commit=off"
    fi
    "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
      -o "$settings" start >/dev/null || {
      cat "$folder/server.log" >&2
      exit 1
    }
    conninfo="host=$folder port=5432 user=velinor"
    "$bin/psql" -X -q -v ON_ERROR_STOP=1 "$conninfo dbname=postgres" \
      -c "CREATE DATABASE velinor_template"
    "$mkdb" --server "$conninfo dbname=velinor_template"
    echo "$conninfo" >"$state/conninfo"
    echo "test server: $folder ($((($(date +%s%N) - started) / 1000000)) ms)"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop STATE_DIR [MKDB]" >&2
    exit 2
    ;;
esac
