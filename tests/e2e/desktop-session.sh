#!/usr/bin/env bash
# Runs one command on a throw-away desktop as a user sees it: an Xvfb display on a free number,
# a private D-Bus session with the accessibility bus, and a window manager (openbox unless told
# otherwise). Qt programs started by the command expose themselves to AT-SPI. Everything started
# here is stopped when the command ends, fails or the session is killed.
# mutter-wayland and kwin-wayland are Wayland sessions instead: the compositor, headless, with
# the Xwayland it starts for X11 programs and manages as their window manager.
#
# Usage: desktop-session.sh [--screen WxHxD]
#                           [--wm openbox|mutter|kwin|xfwm4|mutter-wayland|kwin-wayland]
#                           [--no-wm] [--timeout SECONDS] -- command [args...]
# The command sees DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR and DESKTOP_SESSION_WM
# (the window manager's name, empty with --no-wm); on a Wayland session also WAYLAND_DISPLAY and
# XDG_SESSION_TYPE=wayland, and no QT_QPA_PLATFORM. Its exit code is the session's.
set -uo pipefail

screen=1280x1024x24
wm=openbox
limit=0
while [ $# -gt 0 ]; do
    case $1 in
    --screen) screen=$2; shift 2 ;;
    --wm) wm=$2; shift 2 ;;
    --no-wm) wm=; shift ;;
    --timeout) limit=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--screen WxHxD] [--wm NAME] [--no-wm] [--timeout S] -- command..." >&2; exit 2; }

# Each manager as a desktop session starts it, without a session manager. kwin and xfwm4 run
# without compositing: frames, hints and placement are the same, and a software-rendered
# compositor would only make the timings noisy on a small machine; mutter always composites.
# The Wayland compositors start their command once Xwayland is up, with DISPLAY set to it.
wayland=
case $wm in
'') wm_command=() ;;
openbox) wm_command=(openbox --sm-disable) ;;
mutter) wm_command=(mutter --x11 --replace --sm-disable) ;;
kwin) wm_command=(env KWIN_COMPOSE=N kwin_x11 --replace) ;;
xfwm4) wm_command=(xfwm4 --replace --sm-client-disable --compositor=off) ;;
mutter-wayland)
    wayland=mutter
    wm_command=(mutter --wayland --headless --virtual-monitor "${screen%x*}" --sm-disable
                --wayland-display wayland-0 --) ;;
kwin-wayland)
    wayland=kwin
    wm_command=(kwin_wayland --virtual --xwayland --width "${screen%%x*}"
                --height "$(cut -dx -f2 <<<"$screen")" --socket wayland-0) ;;
*) echo "desktop-session: unknown window manager $wm (openbox, mutter, kwin, xfwm4," \
        "mutter-wayland or kwin-wayland)" >&2; exit 2 ;;
esac
command -v "${wm_command[0]:-true}" >/dev/null ||
    { echo "desktop-session: ${wm_command[0]} is not installed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/desktop-session.XXXXXX")
groups=()
command_pid=
wm_pid=

# Each helper runs in its own process group, so that stopping it also stops what it spawned.
start() {
    setsid "$@" &
    groups+=("$!")
}

stop_all() {
    local i pid
    [ -n "$command_pid" ] && kill -TERM "$command_pid" 2>/dev/null
    for ((i = ${#groups[@]} - 1; i >= 0; i--)); do
        pid=${groups[i]}
        kill -TERM -- "-$pid" 2>/dev/null
        for _ in $(seq 30); do kill -0 -- "-$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL -- "-$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 143' TERM INT HUP

die() { echo "desktop-session: $*" >&2; exit 1; }

# Waits up to ten seconds for a helper to write a line into a file.
await_line() {
    for _ in $(seq 100); do
        [ -s "$1" ] && grep -q . "$1" && return 0
        sleep 0.1
    done
    return 1
}

start_bus() {
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
    start dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus"
    await_line "$work/bus" || die "the D-Bus session did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# The compositor runs this once its Xwayland accepts clients, with DISPLAY and WAYLAND_DISPLAY
# set for its children; mutter ends the session when its command ends, so here it stays.
start_compositor() {
    local program=${wm_command[0]}
    if [ "$wayland" = kwin ]; then
        # kwin_wayland carries a file capability, which a container may refuse to execute; a
        # copy has none. kwin's own Qt platform plugin loads only in a program of that name.
        mkdir "$work/kwin"
        cp "$(command -v kwin_wayland)" "$work/kwin/kwin_wayland" || die "cannot copy kwin_wayland"
        program=$work/kwin/kwin_wayland
    fi
    local stay=
    [ "$wayland" = mutter ] && stay='exec sleep infinity'
    cat >"$work/report" <<EOF && chmod +x "$work/report" || die "cannot write $work/report"
#!/bin/sh
printf '%s\n' "\$DISPLAY" "\$WAYLAND_DISPLAY" "\${XAUTHORITY:-}" >"$work/display.new" &&
    mv "$work/display.new" "$work/display"
$stay
EOF
    start "$program" "${wm_command[@]:1}" "$work/report" >"$work/compositor.log" 2>&1
    wm_pid=${groups[-1]}
    local deadline=$((SECONDS + ${DESKTOP_SESSION_WM_DEADLINE:-60}))
    until [ -s "$work/display" ]; do
        kill -0 "$wm_pid" 2>/dev/null ||
            { cat "$work/compositor.log" >&2; die "$wm ended while starting"; }
        [ "$SECONDS" -lt "$deadline" ] ||
            { cat "$work/compositor.log" >&2; die "$wm did not start Xwayland in time"; }
        sleep 0.1
    done
    { read -r DISPLAY; read -r WAYLAND_DISPLAY; read -r XAUTHORITY; } <"$work/display"
    export DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE=wayland
    # mutter lets only clients that hold its cookie on its Xwayland.
    if [ -n "$XAUTHORITY" ]; then export XAUTHORITY; else unset XAUTHORITY; fi
    # As a desktop session does, for the services the bus starts.
    dbus-update-activation-environment DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE \
        ${XAUTHORITY:+XAUTHORITY} ||
        die "cannot pass the session's environment to D-Bus"
}

if [ -n "$wayland" ]; then
    unset QT_QPA_PLATFORM
    start_bus
    start_compositor
else
    # Xvfb picks a free display number and writes it once it accepts clients.
    start Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display"
    await_line "$work/display" || die "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$work/display")"
    start_bus
fi

start /usr/libexec/at-spi-bus-launcher --launch-immediately
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do a11y_bus_up && break; sleep 0.1; done
a11y_bus_up || die "the accessibility bus did not start"

export DESKTOP_SESSION_WM=$wm

# A manager manages the screen once its check window names itself (EWMH) and it has published
# its client list or its work area (each of the six writes one of them, only after taking the
# screen's selection).
wm_manages() {
    local check
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*$') || return 1
    xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check\$" &&
        xprop -root -notype _NET_CLIENT_LIST _NET_WORKAREA 2>/dev/null | grep -q 'window id\|= *[0-9]'
}
if [ -n "$wm" ]; then
    [ -n "$wayland" ] || { start "${wm_command[@]}"; wm_pid=${groups[-1]}; }
    deadline=$((SECONDS + ${DESKTOP_SESSION_WM_DEADLINE:-60}))
    until wm_manages; do
        kill -0 "$wm_pid" 2>/dev/null || die "$wm ended while starting"
        [ "$SECONDS" -lt "$deadline" ] || die "$wm did not manage the screen in time"
        sleep 0.1
    done
fi

# The program picks its platform itself on a Wayland session, as it does on a user's.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
if [ -z "$wayland" ]; then
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
fi

if [ "$limit" -gt 0 ]; then
    timeout -k 5 "$limit" "$@" &
else
    "$@" &
fi
command_pid=$!
wait "$command_pid"
rc=$?
[ "$rc" -eq 124 ] && echo "desktop-session: the command ran longer than ${limit}s" >&2
exit "$rc"
