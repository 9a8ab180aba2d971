#!/usr/bin/env bash
# Proves the README's commands on a new machine. A minimal Debian root of SUITE (mmdebstrap, this
# host's apt mirrors) gets a clone of the current commit; in it run `make build`, `make run` until
# the window shows its toolbar glyphs on an Xvfb of this host, `make test` and then
# `make test-desktops` on the same build (the desktop matrix and Orca, from their own package
# groups), both with no network (every test must run, none skipped, no compiler warning), and
# `make package`. The package is then installed with apt on a second clean root, its programs are
# checked with hardening-check, and it is started from its desktop entry. Prints one line per step
# with its time; a failing step prints its log's last lines and the script exits non-zero. Every
# mount and process it makes is undone, also on failure.
# With --desktops it runs only `make test-desktops` in the new root, with no network.
# Usage: check-fresh-machine.sh [--desktops] SUITE [WORK-DIR]   (as root; SUITE bookworm or
# trixie; default WORK-DIR build/check-fresh/SUITE, or build/check-fresh/SUITE-desktops)
set -euo pipefail

desktops=false
if [ "${1:-}" = --desktops ]; then
  desktops=true
  shift
fi
suite=${1:?usage: check-fresh-machine.sh [--desktops] bookworm|trixie [WORK-DIR]}
case $suite in
  bookworm) release="Debian 12" ;;
  trixie) release="Debian 13" ;;
  *) echo "check-fresh: unknown suite $suite (bookworm or trixie)" >&2; exit 2 ;;
esac
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
work=$(realpath -m "${2:-$repo/build/check-fresh/$suite$($desktops && echo -desktops)}")
base=$work/root
clean=$work/install-root
logs=$work/logs
state=$work/state
title='^Corvalen, 1\.0$'

say() { printf 'check-fresh: %s\n' "$*"; }
die() { say "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || die "needs root (chroot, mounts, network namespace)"
for tool in mmdebstrap unshare ip Xvfb openbox xdotool import convert lintian desktop-file-validate \
  appstreamcli hardening-check readelf; do
  command -v "$tool" >/dev/null || die "$tool is missing; run: scripts/install-deps.sh --check-fresh"
done

# The host's Debian sources, rewritten from the host's release to SUITE, one file each in $work.
apt_sources() {
  local f host n=0
  host=$(. /etc/os-release && echo "$VERSION_CODENAME")
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -qE '^[[:space:]]*(deb|Types:)' "$f" || continue
    n=$((n + 1))
    sed -E "s/\b$host(-[a-z]+)?\b/$suite\1/g" "$f" >"$work/apt-source-$n.${f##*.}"
    echo "$work/apt-source-$n.${f##*.}"
  done
  return 0
}
apt_settings() {
  local f
  for f in /etc/apt/apt.conf.d/*; do
    [ -f "$f" ] && grep -q '^[[:space:]]*Acquire' "$f" && echo "--aptopt=$f"
  done
  return 0
}

processes_in() {
  local p
  for p in /proc/[0-9]*; do
    case $(readlink "$p/root" 2>/dev/null) in "$1" | "$1"/*) echo "${p#/proc/}" ;; esac
  done
}

unmount_all() {
  local m
  for m in $(findmnt -rn -o TARGET | grep -F "$work/" | sort -r); do
    umount -R "$m" 2>/dev/null || umount -Rl "$m" 2>/dev/null || true
  done
}

cleanup() {
  local root pids pid
  for root in "$base" "$clean"; do
    pids=$(processes_in "$root")
    [ -z "$pids" ] || kill -9 $pids 2>/dev/null || true
  done
  for pid in "$state"/*.pid; do
    [ -f "$pid" ] && kill "$(cat "$pid")" 2>/dev/null || true
  done
  rm -rf "$state"
  unmount_all
  if findmnt -rn -o TARGET | grep -qF "$work/"; then
    say "left mounted, not removed: $(findmnt -rn -o TARGET | grep -F "$work/" | tr '\n' ' ')" >&2
  else
    rm -rf --one-file-system "$base" "$clean"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_system() {
  mount -t proc proc "$1/proc"
  mount --rbind /sys "$1/sys" && mount --make-rslave "$1/sys"
  mount --rbind /dev "$1/dev" && mount --make-rslave "$1/dev"
  cp -L /etc/resolv.conf "$1/etc/resolv.conf"
}
mount_display() { mkdir -p "$1/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$1/tmp/.X11-unix"; }
unmount_display() { umount "$1/tmp/.X11-unix"; }

in_root() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    TERM=dumb DEBIAN_FRONTEND=noninteractive "$@"
}

# step NAME COMMAND...: runs the command under errexit with its output in a log, then prints one
# line. The subshell keeps errexit in force inside functions; what must outlive it goes to $state.
step() {
  local name=$1 log slug start status
  shift
  slug=$(printf '%s' "$name" | tr -cs 'A-Za-z0-9.' '-')
  log=$logs/$(printf '%02d' $(($(find "$logs" -name '*.log' | wc -l) + 1)))-$slug.log
  start=$(date +%s%N)
  set +e
  (
    set -e
    "$@"
  ) >"$log" 2>&1
  status=$?
  set -e
  printf 'check-fresh: %-44s %-6s %7.1f s\n' "$name" "$([ $status -eq 0 ] && echo ok || echo FAILED)" \
    "$(awk -v ns=$(($(date +%s%N) - start)) 'BEGIN { print ns / 1e9 }')"
  if [ $status -ne 0 ]; then
    echo "---- last lines of $log" >&2
    tail -n 40 "$log" >&2
    exit $status
  fi
}

make_roots() {
  mkdir -p "$work"
  rm -rf --one-file-system "$base" "$clean"
  mapfile -t sources < <(apt_sources)
  [ ${#sources[@]} -gt 0 ] || { echo "no apt sources on this host"; return 1; }
  mapfile -t settings < <(apt_settings)
  mmdebstrap --variant=apt --include=make,git,ca-certificates "${settings[@]}" \
    --customize-hook='printf "#!/bin/sh\nexit 101\n" >"$1/usr/sbin/policy-rc.d"' \
    --customize-hook='chmod 755 "$1/usr/sbin/policy-rc.d"' \
    "$suite" "$base" "${sources[@]}"
  cp -a "$base" "$clean"
}

clone_commit() {
  git clone -q --no-hardlinks "$repo" "$base/src/corvalen"
  git -C "$base/src/corvalen" checkout -q --detach "$commit"
  git -C "$base/src/corvalen" log -1 --oneline
}

start_display() {
  local fd_file=$state/display
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
  [ -s "$fd_file" ] || { echo "Xvfb did not start"; return 1; }
  DISPLAY=$(display) openbox --sm-disable &
  echo $! >"$state/openbox.pid"
  sleep 1
  echo "display $(display), openbox $(cat "$state/openbox.pid")"
}
display() { echo ":$(cat "$state/display")"; }

# run_until_window ROOT COMMAND...: starts the command in ROOT, waits for the main window, closes
# it through the window manager and expects the command to end with status 0.
# The four toolbar buttons (25 x 24 at y 4) each draw a glyph: a blank button is one or two
# colours, a drawn glyph dozens. Waits up to 10 s for the first paint; keeps the screenshot.
glyphs_drawn() {
  local display=$1 win=$2 shot=$3 x counts
  for _ in $(seq 50); do
    counts=
    DISPLAY=$display import -window "$win" "$shot" 2>/dev/null || { sleep 0.2; continue; }
    for x in 408 449 491 532; do
      counts+=" $(convert "$shot" -crop "25x24+$x+4" +repage -unique-colors -format %w info:)"
    done
    echo "colours in the toolbar buttons:$counts"
    awk '{ for (i = 1; i <= NF; i++) if ($i < 8) exit 1 }' <<<"$counts" && return 0
    sleep 0.2
  done
  echo "a toolbar button shows no glyph (screenshot $shot)"
  return 1
}

run_until_window() {
  local root=$1 pid win status=0 display
  display=$(display)
  shift
  mount_display "$root"
  in_root "$root" DISPLAY="$display" "$@" &
  pid=$!
  win=$(DISPLAY=$display timeout 120 xdotool search --sync --onlyvisible --name "$title" | head -n 1) \
    || { echo "no window titled 'Corvalen, 1.0' appeared"; kill $pid; unmount_display "$root"; return 1; }
  echo "window $win shown: $(DISPLAY=$display xdotool getwindowname "$win")"
  glyphs_drawn "$display" "$win" "$logs/window-$(basename "$root").png" \
    || { kill $pid; unmount_display "$root"; return 1; }
  DISPLAY=$display xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && { echo "the program did not end when its window was closed"; kill $pid; }
  wait $pid || status=$?
  unmount_display "$root"
  echo "ended with status $status"
  return $status
}

# make_test_offline [TARGET [INSTALL-DEPS-OPTION...]]: installs the target's packages, then runs
# it with no network (default: test, with --test).
make_test_offline() {
  local target=${1:-test}
  shift || true
  in_root "$base" /src/corvalen/scripts/install-deps.sh "${@:---test}"
  unshare -n sh -c 'ip link set lo up && exec "$@"' sh \
    chroot "$base" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    TERM=dumb make -C /src/corvalen "$target" | tee "$state/$target.txt"
  # A fresh machine has everything a test needs, so a skipped test is a failure here.
  if grep -E '\*\*\*Skipped|Not Run' "$state/$target.txt"; then
    echo "tests were skipped on a fresh $release root"
    return 1
  fi
  grep -E '^[0-9]+% tests passed' "$state/$target.txt" >"$state/summary"
}
# The closing line of CTest in the step just run.
test_summary() { say "  $(cat "$state/summary")"; }

# The compilers of both releases must find nothing to warn about in the build and the tests.
no_compiler_warnings() {
  ! grep -h -A3 ': warning:' "$logs"/*-make-build.log "$state"/test*.txt
}

package_file() { find "$base/src/corvalen/build" -maxdepth 1 -name 'corvalen_*.deb' | head -n 1; }

check_package() {
  local deb
  deb=$(package_file)
  [ -n "$deb" ] || { echo "make package made no .deb"; return 1; }
  dpkg-deb -I "$deb"
  dpkg-deb -c "$deb"
  lintian --no-tag-display-limit "$deb" | tee "$work/lintian.txt"
  ! grep -q '^E:' "$work/lintian.txt"
}

install_package() {
  local deb
  deb=$(package_file)
  cp "$deb" "$clean/tmp/"
  in_root "$clean" apt-get update -qq
  in_root "$clean" apt-get install -y "/tmp/$(basename "$deb")"
  desktop-file-validate "$clean"/usr/share/applications/*.desktop
  appstreamcli validate --no-net "$clean"/usr/share/metainfo/*.metainfo.xml
}

# Every hardening the Debian flags give, on the installed programs: a "no" fails, unless waived.
# The linker marks a program for control-flow protection only if every object in it is marked,
# and the C library's start files of a release built without it never are; the checker of
# Debian 13 also asks for branch protection, which exists on arm64 only.
hardening() {
  local waive=() out
  readelf -n "$base"/usr/lib/*/Scrt1.o | grep -q 'x86 feature: IBT' || waive+=(--nocfprotection)
  if [ "$(uname -m)" != aarch64 ] && grep -q nobranchprotection "$(command -v hardening-check)"; then
    waive+=(--nobranchprotection)
  fi
  echo "hardening-check ${waive[*]}"
  out=$(hardening-check "${waive[@]}" "$clean/usr/bin/corvalen" "$clean/usr/bin/corvalen-table") \
    || { echo "$out"; return 1; }
  echo "$out" | tee "$work/hardening.txt"
  ! grep -E ': no\b' <<<"$out" | grep -v '(ignored)$'
}

start_from_desktop_entry() {
  local exec_line
  exec_line=$(sed -n 's/^Exec=//p' "$clean"/usr/share/applications/*.desktop | head -n 1)
  exec_line=${exec_line// %[fFuUdDnNickvm]/}
  echo "Exec=$exec_line"
  # shellcheck disable=SC2086 # the Exec line is split into words as a launcher does
  run_until_window "$clean" $exec_line
}

mkdir -p "$logs" "$state"
rm -f "$logs"/*.log
say "commit $(git -C "$repo" log -1 --format='%h %s' "$commit")"
total=$(date +%s)
step "make a minimal $release root ($suite)" make_roots
step "clone the commit into it" clone_commit
step "mount /proc, /sys, /dev" mount_system "$base"
desktop_tests() {
  step "make test-desktops (tests without network)" make_test_offline test-desktops --test \
    --desktops --screen-reader
  test_summary
}
if $desktops; then
  desktop_tests
  say "all steps passed in $(($(date +%s) - total)) s; logs in $logs"
  exit 0
fi
step "start Xvfb and openbox on this host" start_display
step "make build" in_root "$base" make -C /src/corvalen build
step "make run until the window shows" run_until_window "$base" make -C /src/corvalen run
step "make test (tests without network)" make_test_offline
test_summary
desktop_tests
step "no compiler warnings in the build and the tests" no_compiler_warnings
step "make package" in_root "$base" make -C /src/corvalen package
step "check the package (lintian)" check_package
step "mount /proc, /sys, /dev in a second clean root" mount_system "$clean"
step "apt-get install ./$(basename "$(package_file)")" install_package
step "hardening-check on the installed programs" hardening
step "start it from its desktop entry" start_from_desktop_entry
say "all steps passed in $(($(date +%s) - total)) s; logs in $logs"
