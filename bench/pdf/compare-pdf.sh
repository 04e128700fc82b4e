#!/usr/bin/env bash
# Exports the same 100-page Russian report with tables and pictures to PDF with tavlen-cli and with
# LibreOffice, whole processes, alternating runs, and prints the medians and the files' sizes:
# tavlen-cli must take at most a third of LibreOffice's time, and its PDF at most twice the size.
# Also times tavlen-cli on a 1,000-page report: ten times the pages may take at most twelve times as
# long. Needs LibreOffice Writer and poppler-utils (for the page counts):
#   sudo apt-get install --no-install-recommends libreoffice-writer-nogui poppler-utils
# Usage: compare-pdf.sh BENCH_BUILD_DIR
set -euo pipefail
export LC_ALL=C
build=${1:-build-bench}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../text/timing.sh"
cli="$build/tavlen-cli"
sample="$build/bench/helpers/pdf_make_sample"
for tool in "$cli" "$sample"; do
  [ -x "$tool" ] || { echo "missing $tool: build the bench targets first" >&2; exit 1; }
done
for tool in soffice pdfinfo; do
  command -v "$tool" >/dev/null || {
    echo "compare-pdf: needs $tool; install with" >&2
    echo "  sudo apt-get install --no-install-recommends libreoffice-writer-nogui poppler-utils" >&2
    exit 1
  }
done
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
"$sample" "$work/report.rtf" 100
"$sample" "$work/long.rtf" 1000
profile="file://$work/lo-profile" # a fresh LibreOffice profile, made once before the timed runs
soffice -env:UserInstallation="$profile" --headless --convert-to pdf --outdir "$work/warm" "$work/report.rtf" >/dev/null 2>&1

for _ in $(seq "$runs"); do
  run_timed "$work/t-ours" "$cli" pdf "$work/report.rtf" "$work/ours.pdf"
  run_timed "$work/t-lo" soffice -env:UserInstallation="$profile" --headless --convert-to pdf --outdir "$work/lo" "$work/report.rtf"
  run_timed "$work/t-long" "$cli" pdf "$work/long.rtf" "$work/long.pdf"
done

pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
ours=$(median "$work/t-ours" 1); lo=$(median "$work/t-lo" 1); long=$(median "$work/t-long" 1)
awk -v o="$ours" -v l="$lo" -v g="$long" -v runs="$runs" \
    -v os="$(stat -c %s "$work/ours.pdf")" -v ls="$(stat -c %s "$work/lo/report.pdf")" \
    -v op="$(pages "$work/ours.pdf")" -v lp="$(pages "$work/lo/report.pdf")" -v gp="$(pages "$work/long.pdf")" 'BEGIN {
  printf "Russian report with tables and pictures -> PDF, whole processes, median of %d runs (wall seconds)\n", runs
  printf "  tavlen-cli pdf         %.3f  %4d pages  %9d bytes\n", o, op, os
  printf "  soffice --convert-to   %.3f  %4d pages  %9d bytes\n", l, lp, ls
  printf "  LibreOffice / Tavlen   %.1fx time (at least 3x), Tavlen / LibreOffice %.2fx size (at most 2x)\n", l / o, os / ls
  printf "  tavlen-cli, 1000 pages %.3f  %4d pages  (%.1fx the 100 pages, allowed 12x)\n", g, gp, g / o
  fast = l >= 3 * o
  small = os <= 2 * ls
  linear = g <= 12 * o
  if (!fast) print "  FAIL: tavlen-cli is not three times as fast"
  if (!small) print "  FAIL: the PDF is more than twice the size"
  if (!linear) print "  FAIL: exporting is not linear"
  exit fast && small && linear ? 0 : 1
}'
