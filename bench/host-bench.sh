#!/bin/sh
# Host command benchmark: the host's commands (through invoke_handler, in
# process: argument decoding, checks and the reply included) side by side
# with the same database work done by plain SQLite calls in the same process.
#   bench/host-bench.sh [build dir]
# Medians of 5 runs in milliseconds; ratio = host / SQLite (goal for
# project_entries of 10,000 rows: 1.5 or less).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-${TJ_BUILD_DIR:-$ROOT/build}}
RUNS=5
ROW_BYTES=200

cmake --build "$BUILD" --target tj_host_bench >/dev/null
DRIVER=$BUILD/tj_host_bench

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tj-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

median() { tr ' ' '\n' | grep . | sort -g | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]}'; }

row() {  # name host-times peer-times
  h=$(echo "$2" | median)
  p=$(echo "$3" | median)
  printf "%-34s %10s %14s %8s\n" "$1" "$h" "$p" "$(awk -v h="$h" -v p="$p" 'BEGIN {printf "%.2f", h / p}')"
}

echo "SQLite $("$DRIVER" version)"
echo "machine: $(nproc) CPUs, $(df -h "$WORK" | awk 'NR==2 {print $1}') for $WORK"
echo
printf "%-34s %10s %14s %8s\n" "measurement (median of $RUNS, ms)" "host" "plain SQLite" "ratio"

for n in 1 100 10000; do
  row "project_put $n rows x $ROW_BYTES B" \
    "$("$DRIVER" put "$WORK" "$n" "$ROW_BYTES" "$RUNS")" \
    "$("$DRIVER" peer-put "$WORK" "$n" "$ROW_BYTES" "$RUNS")"
done

"$DRIVER" make "$WORK/rows.taksorajt" 10000 "$ROW_BYTES"
row "project_entries 10000 rows" \
  "$("$DRIVER" entries "$WORK/rows.taksorajt" "$RUNS" 2>/dev/null)" \
  "$("$DRIVER" peer-entries "$WORK/rows.taksorajt" "$RUNS" 2>/dev/null)"

# A 200 MB project: 100 MB of rows and a 100 MB model blob.
"$DRIVER" make "$WORK/besar.taksorajt" 1000 $((100 * 1024)) 100
size_mb=$(du -m "$WORK/besar.taksorajt" | cut -f1)
mkdir -p "$WORK/saveas"
row "project_save_as ${size_mb} MB" \
  "$("$DRIVER" saveas "$WORK/besar.taksorajt" "$WORK/saveas" "$RUNS")" \
  "$("$DRIVER" peer-saveas "$WORK/besar.taksorajt" "$WORK/saveas" "$RUNS")"
