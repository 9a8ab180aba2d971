#!/usr/bin/env bash
# Where the start-up of corvalen goes, beside the minimal 12 x 8 table program, each stopped at
# its first frame on an Xvfb display of its own: instructions by phase (callgrind, repeatable on
# a busy machine), on-CPU time by phase (perf, median of the runs), the heap still held at the
# first frame (heaptrack) and the resident memory at the first map by kind of mapping.
# Usage: profile-startup.sh <build dir> [corvalen program] [perf runs]
# Needs valgrind, perf and heaptrack; leaves its data in <build dir>/artifacts/startup-profile/.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
corvalen=${2:-$build/bin/corvalen}
perf_runs=${3:-7}
watch=$build/bench-tools/startup_watch
minimal=$build/bench-tools/minimal_table
for tool in valgrind callgrind_annotate perf heaptrack heaptrack_print; do
  command -v "$tool" >/dev/null || { echo "profile-startup: $tool is not installed" >&2; exit 1; }
done
out=$build/artifacts/startup-profile
rm -rf "$out"
mkdir -p "$out"
. "$(dirname "$0")/startup-display.sh"
trap stop_display EXIT
start_display "$out"

# Rows as "label|callgrind name|perf name", the same in both programs unless a second pair of
# names follows for the minimal one; the rows after the rule overlap those before.
phases=(
  "QApplication (platform, X connection, input method)|QApplication::QApplication(int&, char**, int)|QApplicationPrivate::init"
  "main window built (minimal: its QTableWidget)|TfrmMain::TfrmMain(QWidget*)|TfrmMain::TfrmMain|QTableWidget::QTableWidget(int, int, QWidget*)|QTableWidget::QTableWidget"
  "hidden preview window built|TFmPreview::TFmPreview(QWidget*)|TFmPreview::TFmPreview"
  "report definition built|TQRPaymentChart::TQRPaymentChart(QObject*)|TQRPaymentChart::TQRPaymentChart"
  "show()|QWidget::show()|QWidget::show"
  "event loop to the first frame|QApplication::exec()|QCoreApplication::exec"
  "other threads (D-Bus, accessibility bus)|start_thread|start_thread"
)
across=(
  "font database (fontconfig)|QFontconfigDatabase::populateFontDatabase()|QFontconfigDatabase::populateFontDatabase"
  "fonts opened (matching, faces)|QFontDatabasePrivate::loadEngine(int, QFontDef const&, QtFontFamily*, QtFontFoundry*, QtFontStyle*, QtFontSize*)|QFontDatabasePrivate::loadEngine"
  "text shaped|QTextEngine::shapeText(int) const|QTextEngine::shapeText"
  "text glyphs rasterised|FT_Load_Glyph|FT_Load_Glyph"
  "button glyphs drawn (SVG)|Glyph::pixmap(QString const&, QSize const&, double)|Glyph::pixmap"
  "window icon read (PNG)|QIcon::QIcon(QString const&)|QIcon::QIcon"
  "plugins and libraries opened|dlopen@@GLIBC_2.34|dlopen_doit"
  "widgets painted|QWidgetRepaintManager::paintAndFlush()|QWidgetRepaintManager::paintAndFlush"
)

# The inclusive instructions of a function named exactly so, from callgrind_annotate's listing.
instructions() {
  awk -v fn="$2" 'index($0, ":" fn " [") { gsub(",", "", $1); print $1; exit }' "$1"
}
total_instructions() { awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }' "$1"; }

callgrind() {
  local name=$1 program=$2
  "$watch" 900000 valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.$name.%p" \
    "$program" >/dev/null 2>"$out/callgrind.$name.log"
  # The largest file is the program; the others are children that forked (D-Bus autolaunch).
  local data
  data=$(ls -S "$out"/callgrind."$name".[0-9]* | head -n 1)
  callgrind_annotate --threshold=100 --inclusive=yes "$data" >"$out/callgrind.$name.txt" 2>/dev/null
}

# On-CPU milliseconds of every thread, by phase: samples of 0.2 ms whose stack holds the phase.
perf_runs() {
  local name=$1 program=$2
  for i in $(seq "$perf_runs"); do
    "$watch" 120000 perf record -q -e task-clock -c 200000 --call-graph dwarf,65528 \
      -o "$out/perf.$name.$i.data" "$program" >/dev/null 2>>"$out/perf.$name.log"
    perf report -i "$out/perf.$name.$i.data" --children --sort sym -g none --stdio \
      --percent-limit 0 2>/dev/null >"$out/perf.$name.$i.txt"
    perf script -i "$out/perf.$name.$i.data" -F period 2>/dev/null |
      awk '{s += $1} END {print s / 1e6}' >"$out/perf.$name.$i.total"
    rm -f "$out/perf.$name.$i.data"
  done
}
perf_ms() {
  local name=$1 symbol=$2
  for i in $(seq "$perf_runs"); do
    awk -v sym="$symbol" -v total="$(cat "$out/perf.$name.$i.total")" '
      { line = $0; sub(/ \(inlined\)$/, "", line); n = split(line, f, /\] /) }
      n > 1 && f[n] == sym { p = $1; sub("%", "", p); if (p > best) best = p }
      END { printf "%.1f\n", best * total / 100 }' "$out/perf.$name.$i.txt"
  done | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}
perf_total_ms() {
  for i in $(seq "$perf_runs"); do cat "$out/perf.$1.$i.total"; done |
    sort -g | awk '{a[NR] = $1} END {printf "%.1f\n", a[int((NR + 1) / 2)]}'
}

# Heap bytes allocated under a function of the program and not freed by the first frame.
heap() {
  local name=$1 program=$2
  "$watch" 120000 heaptrack -o "$out/heaptrack.$name" "$program" >/dev/null 2>&1
  heaptrack_print -f "$out/heaptrack.$name.zst" --flamegraph-cost-type leaked \
    -F "$out/heaptrack.$name.stacks" >/dev/null 2>&1
}
heap_mb() {
  awk -v fn="$2" 'fn == "" || index($0, fn) { s += $NF } END { printf "%.2f\n", s / 1048576 }' \
    "$out/heaptrack.$1.stacks"
}

# Resident kB at the first map by kind of mapping.
smaps() {
  "$watch" --smaps "$out/smaps.$1" 60000 "$2" >"$out/map.$1"
  awk -v program="$(readlink -f "$2")" '
    /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anonymous]"; next }
    /^Rss:/ {
      kind = "other files"
      if (name == program) kind = "program"
      else if (name == "[heap]" || name == "[anonymous]") kind = "heap and anonymous"
      else if (name ~ /^\/memfd:|SYSV/) kind = "shared with the X server (backing store)"
      else if (name ~ /\.(ttf|otf)$/) kind = "font files"
      else if (name ~ /fontconfig/) kind = "fontconfig caches"
      else if (name ~ /plugins\/imageformats\// || name ~ /libjpeg/) kind = "image-format plugins"
      else if (name ~ /libQt6Svg/) kind = "Qt SVG"
      else if (name ~ /libQt6|\/qt6\/plugins\//) kind = "other Qt libraries and plugins"
      else if (name ~ /\.so/) kind = "system libraries"
      else if (name ~ /^\[/) kind = "stack and kernel"
      kb[kind] += $2
    }
    END { for (k in kb) print k "|" kb[k] }' "$out/smaps.$1" >"$out/smaps.$1.kinds"
}
smaps_mb() { awk -F'|' -v k="$2" '$1 == k { printf "%.2f", $2 / 1024; found = 1 } END { if (!found) printf "0.00" }' "$out/smaps.$1.kinds"; }

echo "profiling $corvalen and $minimal to their first frame on $DISPLAY (QT_QPA_PLATFORM=xcb LANG=C)"
callgrind c "$corvalen"
callgrind m "$minimal"
perf_runs c "$corvalen"
perf_runs m "$minimal"
heap c "$corvalen"
heap m "$minimal"
smaps c "$corvalen"
smaps m "$minimal"

row() { printf '%-52s %14s %9s %14s %9s\n' "$@"; }
phase_rows() {
  local phase label cg pf cg_m pf_m
  for phase in "$@"; do
    IFS='|' read -r label cg pf cg_m pf_m <<<"$phase"
    row "$label" "$(instructions "$out/callgrind.c.txt" "$cg")" "$(perf_ms c "$pf")" \
      "$(instructions "$out/callgrind.m.txt" "${cg_m:-$cg}")" "$(perf_ms m "${pf_m:-$pf}")"
  done
}
before_main() {
  local file=$out/callgrind.$1.txt
  echo $(($(total_instructions "$file") - $(instructions "$file" main) - $(instructions "$file" start_thread)))
}
echo
echo "instructions (callgrind) and on-CPU ms (perf, median of $perf_runs) to the first frame;"
echo "perf loses the callers of some samples, so its rows are indicative and may add up short"
row "" "corvalen" "" "minimal" ""
row "phase" "instructions" "CPU ms" "instructions" "CPU ms"
row "whole process" "$(total_instructions "$out/callgrind.c.txt")" "$(perf_total_ms c)" \
  "$(total_instructions "$out/callgrind.m.txt")" "$(perf_total_ms m)"
row "before main (libraries loaded and bound)" "$(before_main c)" "$(perf_ms c _dl_start)" \
  "$(before_main m)" "$(perf_ms m _dl_start)"
phase_rows "${phases[@]}"
echo "-- of the above, wherever it runs:"
phase_rows "${across[@]}"
echo
echo "heap held at the first frame (heaptrack), MB"
printf '%-52s %9s %9s\n' "" corvalen minimal
printf '%-52s %9s %9s\n' "all" "$(heap_mb c "")" "$(heap_mb m "")"
printf '%-52s %9s\n' "under the main window's constructor" "$(heap_mb c TfrmMain::TfrmMain)"
printf '%-52s %9s\n' "under the preview window's constructor" "$(heap_mb c TFmPreview::TFmPreview)"
printf '%-52s %9s\n' "under the report definition's constructor" "$(heap_mb c TQRPaymentChart::TQRPaymentChart)"
echo
echo "resident memory at the first map (VmRSS by mapping, /proc/PID/smaps), MB"
printf '%-52s %9s %9s\n' "" corvalen minimal
for kind in "program" "Qt SVG" "image-format plugins" "other Qt libraries and plugins" \
  "system libraries" "font files" "fontconfig caches" "heap and anonymous" \
  "shared with the X server (backing store)" "stack and kernel" "other files"; do
  printf '%-52s %9s %9s\n' "$kind" "$(smaps_mb c "$kind")" "$(smaps_mb m "$kind")"
done
printf '%-52s %9s %9s\n' "VmRSS at the map" "$(awk '{printf "%.2f", $2 / 1024}' "$out/map.c")" \
  "$(awk '{printf "%.2f", $2 / 1024}' "$out/map.m")"
