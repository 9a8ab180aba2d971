#!/usr/bin/env bash
# A CUPS scheduler of the test's own: its configuration, spool and socket under one directory
# of the build tree, so that a test may pause, stop or kill it without touching the system's.
#
#   private-cupsd.sh start DIR   start cupsd on DIR/cups.sock; prints its pid when it answers
#   private-cupsd.sh stop DIR    end the cupsd started on DIR (also when it is stopped)
#
# Clients reach it with CUPS_SERVER=DIR/cups.sock CUPS_SERVERROOT=DIR/etc HOME=DIR/home.
# Exit 77 means the machine cannot host it (not root, or cupsd missing).
set -euo pipefail

say() { echo "private-cupsd: $*" >&2; }

alive() {
  local status
  status=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)
  [ -n "$status" ] && [ "$status" != Z ]
}

start() {
  local dir=$1
  [ "$(id -u)" -eq 0 ] || { say "skipped: a scheduler of our own needs root"; exit 77; }
  for tool in cupsd lpadmin lpstat cupsenable cupsaccept cupsreject cupsdisable; do
    command -v "$tool" >/dev/null || { say "skipped: $tool not installed (cups)"; exit 77; }
  done
  rm -rf "$dir"
  mkdir -p "$dir"/{etc/ppd,spool,cache,state,tmp,log,home}
  chmod 755 "$dir" "$dir/home"
  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice Yes
SystemGroup root
CONF
  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  setsid cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
    >"$dir/log/cupsd.out" 2>&1 </dev/null &
  local pid=$!
  echo "$pid" >"$dir/cupsd.pid"
  for _ in $(seq 1 200); do
    if CUPS_SERVER=$dir/cups.sock CUPS_SERVERROOT=$dir/etc HOME=$dir/home LC_ALL=C \
      timeout 5 lpstat -r 2>/dev/null | grep -q "is running"; then
      echo "$pid"
      return 0
    fi
    alive "$pid" || { cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null; say "cupsd did not start"; exit 1; }
    sleep 0.1
  done
  say "cupsd did not answer within 20 s"
  kill "$pid"
  exit 1
}

stop() {
  local dir=$1 pid
  [ -e "$dir/cupsd.pid" ] || return 0
  pid=$(cat "$dir/cupsd.pid")
  if alive "$pid"; then
    kill -CONT "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do alive "$pid" || break; sleep 0.1; done
    alive "$pid" && { kill -KILL "$pid" 2>/dev/null || true; }
  fi
  rm -f "$dir/cupsd.pid"
}

case "${1:-}" in
start) start "$2" ;;
stop) stop "$2" ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
