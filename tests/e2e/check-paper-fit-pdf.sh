#!/usr/bin/env bash
# Checks a chart printed on paper of any size, from the words' boxes (pdftotext -bbox): each of
# the twelve table lines that corvalen-table gives appears exactly once and ends above the
# footer of its page, and no word lies outside its page.
# Usage: check-paper-fit-pdf.sh PDF CORVALEN-TABLE
set -euo pipefail
pdf=$1
table=$2

rotation=$(pdfinfo "$pdf" | sed -n 's/^Page rot: *//p')

# One row per text line: page, top, page width, page height, footer top, units, text. A line is
# the words of one page that share a top, left to right. The footer's first line ("While ...")
# sits 9 units below the footer's top and its print time ("Printed at ...") 70 units lower
# still; their distance gives the size of a layout unit on the sheet.
lines=$(pdftotext -bbox "$pdf" - | awk -v rotation="${rotation:-0}" '
  /<page / {
    page++
    match($0, /width="[0-9.]+"/); w = substr($0, RSTART + 7, RLENGTH - 8)
    match($0, /height="[0-9.]+"/); h = substr($0, RSTART + 8, RLENGTH - 9)
    # Words are laid out on the page as shown, so a page turned by a quarter swaps its sides.
    if (rotation == 90 || rotation == 270) { width[page] = h; height[page] = w }
    else { width[page] = w; height[page] = h }
  }
  /<word / {
    n++
    split($0, a, "\"")
    xmin[n] = a[2]; ymin[n] = a[4]; xmax[n] = a[6]; ymax[n] = a[8]
    text = $0; sub(/.*">/, "", text); sub(/<\/word>.*/, "", text)
    gsub(/&amp;/, "\\&", text)
    word[n] = text; pg[n] = page
    if (xmin[n] < -0.5 || ymin[n] < -0.5 || xmax[n] > width[page] + 0.5 || ymax[n] > height[page] + 0.5)
      printf "outside\t%d\t%s\n", page, text
    if (text == "While" && !(page in whiletop)) whiletop[page] = ymin[n]
    if (text == "Printed" && !(page in printedtop)) printedtop[page] = ymin[n]
  }
  END {
    for (i = 1; i <= n; i++) {
      key = pg[i] SUBSEP sprintf("%.1f", ymin[i])
      order[key] = order[key] sprintf("%012.3f\t%s\n", xmin[i], word[i])
      top[key] = ymin[i]
    }
    for (key in order) {
      split(key, k, SUBSEP)
      p = k[1]
      cnt = split(order[key], parts, "\n")
      # Words of a line, sorted by their left edge.
      for (x = 1; x < cnt; x++)
        for (y = x + 1; y < cnt; y++)
          if (parts[y] < parts[x]) { t = parts[x]; parts[x] = parts[y]; parts[y] = t }
      textline = ""
      for (x = 1; x < cnt; x++) { sub(/^[^\t]*\t/, "", parts[x]); textline = textline (x > 1 ? " " : "") parts[x] }
      unit = (p in printedtop && p in whiletop) ? (printedtop[p] - whiletop[p]) / 70 : 0
      footer = (p in whiletop) ? whiletop[p] - 9 * unit : -1
      printf "line\t%d\t%.3f\t%.3f\t%.4f\t%s\n", p, top[key], footer, unit, textline
    }
  }')

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

while IFS=$'\t' read -r _ page word; do
  fail "'$word' on page $page lies outside the page"
done < <(grep '^outside' <<<"$lines" || true)

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
footers=$(grep -c $'^line\t[0-9]*\t[0-9.]*\t[0-9.]*\t[0-9.]*\tWhile effort' <<<"$lines" || true)
[ "$footers" -eq "$pages" ] || fail "$footers footers on $pages pages"

rows=0
while IFS= read -r row; do
  rows=$((rows + 1))
  expected=$(sed -e 's/^"//' -e 's/"$//' -e 's/","/\n/g' <<<"$row" | sed -e 's/^ *//' -e 's/ *$//' | paste -sd' ')
  found=$(awk -F'\t' -v want="$expected" '$1 == "line" && $6 == want' <<<"$lines")
  count=$(grep -c . <<<"$found" || true)
  if [ "$count" -ne 1 ]; then
    fail "'$expected' printed $count times"
    continue
  fi
  IFS=$'\t' read -r _ page top footer unit _ <<<"$found"
  # The detail band is 24 units tall and its text starts 3 units below its top.
  if awk -v top="$top" -v footer="$footer" -v unit="$unit" \
    'BEGIN { exit !(footer < 0 || unit <= 0 || (top - 3 * unit) + 24 * unit > footer + 0.5 * unit) }'; then
    fail "'$expected' on page $page runs into the footer (line top $top, footer top $footer)"
  else
    echo "ok: page $page: $expected"
  fi
done < <("$table" --format csv)
[ "$rows" -eq 12 ] || fail "corvalen-table gave $rows rows"

[ "$failures" -eq 0 ] || {
  echo "$failures check(s) failed; the lines:"
  grep '^line' <<<"$lines" | sort -t$'\t' -k2,2n -k3,3n | cut -f2,3,6
  exit 1
}
echo "every table line printed once, above the footer, on $pages page(s)"
