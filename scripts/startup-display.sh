# Sourced by the start-up benchmark and profile: an Xvfb display of their own, and the
# environment both programs are measured in.
# start_display WORK: starts Xvfb, exports DISPLAY; stop_display stops it.
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1/display" \
    2>"$1/xvfb.log" &
  display_pid=$!
  # Xvfb picks a free display number and writes it once it accepts clients.
  for _ in $(seq 100); do
    [ -s "$1/display" ] && break
    sleep 0.1
  done
  [ -s "$1/display" ] || { echo "Xvfb did not start: $(cat "$1/xvfb.log")" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$1/display")"
  mkdir -p -m 700 "$1/runtime"
  export QT_QPA_PLATFORM=xcb LANG=C XDG_RUNTIME_DIR=$1/runtime
  unset LC_ALL LANGUAGE DBUS_SESSION_BUS_ADDRESS QT_ACCESSIBILITY QT_IM_MODULE QT_DEBUG_PLUGINS
}
stop_display() {
  if [ -n "${display_pid:-}" ]; then
    kill "$display_pid" 2>/dev/null || true
    wait "$display_pid" 2>/dev/null || true
    display_pid=
  fi
}
