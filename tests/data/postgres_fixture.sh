#!/usr/bin/env bash
# A private PostgreSQL cluster for the server-database tests.
#   postgres_fixture.sh start STATE_FILE SETTINGS_INI
#   postgres_fixture.sh stop  STATE_FILE
# start initdb's a cluster in a fresh temporary folder, serves it on
# 127.0.0.1 at the settings' server_port, and creates the settings'
# server_login (with server_password) owning the database server_database.
# The folder is written to STATE_FILE; stop shuts the cluster down and
# removes the folder. While another cluster serves the port, start waits. PostgreSQL refuses to run as root, so as root the
# server runs as the postgres user.
set -euo pipefail

setting() {  # setting INI KEY
  sed -n "s/^[[:space:]]*$2[[:space:]]*=[[:space:]]*//p" "$1" | sed 's/[[:space:]]*$//' | head -n 1
}

as_server_user() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$pg_bin/initdb" ] || { echo "PostgreSQL server programs not found" >&2; exit 1; }

# How long start waits for another build's cluster to free the port.
port_wait=240

action=${1:?start or stop}
state=${2:?state file}

case "$action" in
start)
  ini=${3:?settings file}
  port=$(setting "$ini" server_port)
  login=$(setting "$ini" server_login)
  password=$(setting "$ini" server_password)
  database=$(setting "$ini" server_database)
  [ -n "$port" ] && [ -n "$login" ] && [ -n "$password" ] && [ -n "$database" ] ||
    { echo "server settings missing in $ini" >&2; exit 1; }

  # A cluster left over by an earlier run of this build is stopped first.
  if [ -f "$state" ]; then "$0" stop "$state" || true; fi

  # Another build's cluster may serve the port (several builds' tests on one
  # machine). It is not shared: its owner stops it when its own tests are
  # done. Wait for the port, and try again when another start took it first.
  dir=$(mktemp -d /tmp/fd-postgres.XXXXXX)
  chmod 700 "$dir"
  if [ "$(id -u)" = 0 ]; then chown postgres: "$dir"; fi
  echo "$dir" >"$state"

  as_server_user "$pg_bin/initdb" -D "$dir/data" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  started=no
  for ((second = 0; second < port_wait; second++)); do
    if ! "$pg_bin/pg_isready" -q -h 127.0.0.1 -p "$port" &&
       as_server_user "$pg_bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
         -o "-p $port -k $dir -c listen_addresses=127.0.0.1" start >/dev/null; then
      started=yes
      break
    fi
    sleep 1
  done
  if [ "$started" != yes ]; then
    echo "port $port was not free for ${port_wait}s" >&2
    cat "$dir/server.log" >&2 2>/dev/null || true
    exit 1
  fi

  # psql quotes the variables itself (:"name" for names, :'text' for texts).
  as_server_user "$pg_bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir" -p "$port" -U postgres -d postgres \
    -v login="$login" -v password="$password" -v database="$database" <<'SQL'
CREATE ROLE :"login" LOGIN PASSWORD :'password';
CREATE DATABASE :"database" OWNER :"login";
SQL
  echo "PostgreSQL serving on 127.0.0.1:$port from $dir"
  ;;
stop)
  [ -f "$state" ] || exit 0
  dir=$(cat "$state")
  if [ -d "$dir/data" ]; then
    as_server_user "$pg_bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  case "$dir" in /tmp/fd-postgres.*) rm -rf "$dir" ;; esac
  rm -f "$state"
  ;;
*)
  echo "usage: $0 start STATE_FILE SETTINGS_INI | stop STATE_FILE" >&2
  exit 2
  ;;
esac
