#!/usr/bin/env bash
# corvalen-table's output between processes: full devices and disks, a file-size limit, closed
# and redirected standard output, a FIFO, file names that are not UTF-8, and --pdf without a
# runtime folder or a working display. The full disk (a small tmpfs) needs root; the rest runs
# for anyone.
# Usage: tst_cli_output_faults.sh CORVALEN-TABLE WORK-DIR
set -uo pipefail
table=$(realpath "$1")
work=$(realpath -m "$2/cli-output-faults")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1 # an old build's stray file lands here
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LANG=C.UTF-8
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pids=()
mounted=
socket=
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$mounted" ] && umount "$mounted"
  [ -n "$socket" ] && rm -f "$socket"
}
trap cleanup EXIT

# Runs the table with a deadline; sets status and err, leaves stdout in $work/out.
run() {
  status=0
  timeout 60 "$table" "$@" >"$work/out" 2>"$work/err" || status=$?
  err=$(cat "$work/err")
}
expect_failure() { # STATUS MESSAGE-PATTERN WHAT
  [ "$status" -eq "$1" ] || fail "$3: exit $status, not $1"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$3: not one line on stderr: $err"
  grep -qE -- "$2" "$work/err" || fail "$3: stderr '$err' does not match '$2'"
}
leftovers() { find "$1" -name '.corvalen-*' | head -1; }

echo "--- /dev/full as the PDF and as standard output"
run --pdf /dev/full
expect_failure 3 "^corvalen-table: cannot write '/dev/full': No space left on device$" "--pdf /dev/full"
[ -c /dev/full ] || fail "/dev/full is no longer a device"
status=0
"$table" >/dev/full 2>"$work/err" || status=$?
err=$(cat "$work/err")
expect_failure 3 "^corvalen-table: cannot write standard output: No space left on device$" ">/dev/full"

echo "--- closed standard output"
status=0
"$table" --format csv >&- 2>"$work/err" || status=$?
err=$(cat "$work/err")
expect_failure 3 "^corvalen-table: cannot write standard output: " ">&-"
status=0
"$table" --pdf - >&- 2>"$work/err" || status=$?
err=$(cat "$work/err")
expect_failure 3 "^corvalen-table: cannot write standard output: " "--pdf - >&-"

echo "--- --pdf - is the PDF on standard output"
run --pdf - --loan 250000
[ "$status" -eq 0 ] || fail "--pdf - exited $status: $err"
head -c 5 "$work/out" | grep -q '^%PDF-' || fail "--pdf - did not write a PDF"
tail -c 7 "$work/out" | grep -q '%%EOF' || fail "--pdf - wrote an unfinished PDF"
cp "$work/out" "$work/stdout.pdf"

echo "--- a file-size limit keeps the old file"
run --pdf "$work/limited.pdf"
[ "$status" -eq 0 ] || fail "writing limited.pdf exited $status: $err"
cp "$work/limited.pdf" "$work/limited.before"
status=0
(ulimit -f 8 && exec timeout 60 "$table" --pdf "$work/limited.pdf" --loan 250000) \
  >"$work/out" 2>"$work/err" || status=$?
err=$(cat "$work/err")
expect_failure 3 "^corvalen-table: cannot write '$work/limited.pdf': File too large$" "ulimit -f"
cmp -s "$work/limited.pdf" "$work/limited.before" || fail "the file-size limit changed limited.pdf"
[ -z "$(leftovers "$work")" ] || fail "a temporary file was left: $(leftovers "$work")"

echo "--- a FIFO is written in place"
mkfifo "$work/fifo"
timeout 60 cat "$work/fifo" >"$work/from-fifo" &
reader=$!
pids+=("$reader")
run --pdf "$work/fifo"
[ "$status" -eq 0 ] || fail "--pdf FIFO exited $status: $err"
wait "$reader" || fail "the FIFO's reader did not finish"
[ -p "$work/fifo" ] || fail "the FIFO was replaced"
head -c 5 "$work/from-fifo" | grep -q '^%PDF-' || fail "no PDF came through the FIFO"

echo "--- a file name that is not UTF-8 is used byte for byte"
name=$'\xff\x1b.pdf'
run --pdf "$work/$name"
[ "$status" -eq 0 ] || fail "--pdf with a Latin-1 name exited $status: $err"
[ -f "$work/$name" ] || fail "the file is not named by the bytes given: $(ls "$work")"
run --pdf "$work/missing/$name"
expect_failure 3 "^corvalen-table: cannot write '.*/missing/\\\\xff\\\\x1b\\.pdf': No such file or directory$" \
  "a missing directory"

echo "--- no runtime folder is made and no display is opened"
mkdir "$work/tmp"
status=0
env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" timeout 60 "$table" --pdf "$work/runtime.pdf" \
  >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "--pdf without XDG_RUNTIME_DIR exited $status"
[ ! -s "$work/err" ] || fail "--pdf without XDG_RUNTIME_DIR wrote to stderr: $(cat "$work/err")"
[ -z "$(ls -A "$work/tmp")" ] || fail "--pdf made $(ls -A "$work/tmp") in TMPDIR"
# An X server that takes the connection and never answers, on the first free display number.
number=99
while [ -e "/tmp/.X11-unix/X$number" ] && [ "$number" -lt 199 ]; do number=$((number + 1)); done
if mkdir -p /tmp/.X11-unix 2>/dev/null && [ -w /tmp/.X11-unix ] &&
  [ ! -e "/tmp/.X11-unix/X$number" ]; then
  socket=/tmp/.X11-unix/X$number
  python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[2]); s.listen(8)
open(sys.argv[1], "w").close()
held = []
while True:
    held.append(s.accept()[0])
' "$work/x-ready" "$socket" &
  pids+=("$!")
  deadline=$((SECONDS + 10))
  until [ -e "$work/x-ready" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
  if [ -e "$work/x-ready" ]; then
    status=0
    DISPLAY=:$number timeout 30 "$table" --pdf "$work/silent-x.pdf" >"$work/out" 2>"$work/err" ||
      status=$?
    [ "$status" -eq 0 ] || fail "--pdf with an unanswering DISPLAY exited $status (124: hung)"
    [ -s "$work/silent-x.pdf" ] || fail "--pdf with an unanswering DISPLAY wrote no PDF"
  else
    fail "the silent X server did not start"
  fi
  kill "${pids[-1]}" 2>/dev/null
  wait "${pids[-1]}" 2>/dev/null
  rm -f "$socket"
  socket=
else
  fail "no display socket could be made in /tmp/.X11-unix for the silent X server"
fi

echo "--- a full disk keeps the old file"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: mounting a small tmpfs needs root"
else
  mkdir "$work/disk"
  mount -t tmpfs -o size=64k tmpfs "$work/disk" || exit 1
  mounted=$work/disk
  run --pdf "$work/disk/chart.pdf"
  [ "$status" -eq 0 ] || fail "writing on the small disk exited $status: $err"
  cp "$work/disk/chart.pdf" "$work/chart.before"
  dd if=/dev/zero of="$work/disk/filler" bs=1k 2>/dev/null # until the disk is full
  run --pdf "$work/disk/chart.pdf" --loan 250000
  expect_failure 3 "^corvalen-table: cannot write '$work/disk/chart.pdf': No space left on device$" \
    "a full disk"
  cmp -s "$work/disk/chart.pdf" "$work/chart.before" || fail "the full disk changed chart.pdf"
  [ -z "$(leftovers "$work/disk")" ] || fail "a temporary file was left on the full disk"
  run --pdf "$work/disk/new.pdf"
  expect_failure 3 "No space left on device$" "a new file on a full disk"
  [ ! -e "$work/disk/new.pdf" ] || fail "a truncated new.pdf was left on the full disk"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all passed"
[ "$(id -u)" -eq 0 ] || exit 77
