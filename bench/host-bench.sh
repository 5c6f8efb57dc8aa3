#!/usr/bin/env bash
# Host command benchmark: the host's commands (through invoke_handler, in
# process) side by side with the same work done by the sqlite3 CLI.
#   bench/host-bench.sh [build dir]
# Medians of 5 runs; ratio = host / CLI (below 1: the host is faster); the
# last two columns subtract the CLI's bare start-up time.
# The CLI times include starting the sqlite3 process (its start-up alone is
# printed as a baseline) and reading the SQL text; the host times include
# decoding the JSON arguments and building the reply.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
RUNS=5
ROW_BYTES=200

cmake --build "$BUILD" --target tj_host_bench >/dev/null
DRIVER="$BUILD/tj_host_bench"
command -v sqlite3 >/dev/null || { echo "sqlite3 CLI missing (apt package sqlite3)" >&2; exit 1; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/tj-bench-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

median() { tr ' ' '\n' | sort -g | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]}'; }
now_ns() { date +%s%N; }
# Runs a command RUNS times with a preparation step before each; prints the times (ms).
time_runs() {  # prepare-function command...
  local prepare="$1"; shift
  local out=""
  for ((r = 0; r < RUNS; r++)); do
    "$prepare" "$r"
    local t0; t0=$(now_ns)
    "$@" >/dev/null
    local t1; t1=$(now_ns)
    out+="$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.3f ", (b - a) / 1e6}')"
  done
  echo "$out"
}
noop() { :; }

BASELINE=0
row() {  # name host-times cli-times
  local h c
  h=$(echo "$2" | median)
  c=$(echo "$3" | median)
  printf "%-34s %10s %12s %8s %14s %10s\n" "$1" "$h" "$c" \
    "$(awk -v h="$h" -v c="$c" 'BEGIN {printf "%.2f", h / c}')" \
    "$(awk -v c="$c" -v b="$BASELINE" 'BEGIN {printf "%.2f", c - b}')" \
    "$(awk -v h="$h" -v c="$c" -v b="$BASELINE" 'BEGIN {d = c - b; if (d > 0) printf "%.2f", h / d; else print "-"}')"
}

echo "sqlite3 CLI $(sqlite3 --version | cut -d' ' -f1), library in the host: $(sqlite3 :memory: 'select sqlite_version()')"
echo "machine: $(nproc) CPUs, $(df -h "$WORK" | awk 'NR==2 {print $1}') for $WORK"
echo
printf "%-34s %10s %12s %8s %14s %10s\n" "measurement (median of $RUNS, ms)" "host" "sqlite3 CLI" "ratio" \
  "CLI - start-up" "ratio"

# Start-up of the CLI alone (process, library, timing overhead), subtracted
# in the last two columns.
BASELINE=$(time_runs noop sqlite3 :memory: "select 1" | median)
printf "%-34s %10s %12s\n" "sqlite3 CLI start-up (baseline)" "-" "$BASELINE"

# An empty project as the template for the CLI's inserts.
"$DRIVER" make "$WORK/kosong.taksorajt" 0 "$ROW_BYTES"

for n in 1 100 10000; do
  host=$("$DRIVER" put "$WORK" "$n" "$ROW_BYTES" "$RUNS")
  sql="$WORK/put-$n.sql"
  {
    echo "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN DEFERRED;"
    awk -v n="$n" -v bytes="$ROW_BYTES" -v q="'" 'BEGIN {
      for (i = 0; i < n; i++) {
        v = "baris " i " "; while (length(v) < bytes) v = v "x";
        print "INSERT INTO kv(ns,key,value,updated) VALUES(" q "legacy.ls" q "," q "k" i q "," q v q ",1700000000000)" \
              " ON CONFLICT(ns,key) DO UPDATE SET value=excluded.value, updated=excluded.updated;"
      }
    }'
    echo "UPDATE meta SET value='1700000000001' WHERE key='updated'; COMMIT;"
  } >"$sql"
  prepare_put() { cp "$WORK/kosong.taksorajt" "$WORK/cli-put.taksorajt"; }
  cli=$(time_runs prepare_put sh -c "sqlite3 '$WORK/cli-put.taksorajt' < '$sql'")
  test "$(sqlite3 "$WORK/cli-put.taksorajt" 'select count(*) from kv')" = "$n"
  row "project_put $n rows x $ROW_BYTES B" "$host" "$cli"
done

# project_entries of 10,000 rows against the CLI's JSON output of the same query.
"$DRIVER" make "$WORK/rows.taksorajt" 10000 "$ROW_BYTES"
host=$("$DRIVER" entries "$WORK/rows.taksorajt" "$RUNS" 2>/dev/null)
cli=$(time_runs noop sqlite3 -json "$WORK/rows.taksorajt" "SELECT ns,key,value FROM kv ORDER BY ns,key")
row "project_entries 10000 rows" "$host" "$cli"

# project_save_as of a 200 MB project (100 MB of rows, a 100 MB model blob)
# against the CLI's .backup.
"$DRIVER" make "$WORK/besar.taksorajt" 1000 $((100 * 1024)) 100
size_mb=$(du -m "$WORK/besar.taksorajt" | cut -f1)
mkdir -p "$WORK/saveas"
host=$("$DRIVER" saveas "$WORK/besar.taksorajt" "$WORK/saveas" "$RUNS")
prepare_backup() { rm -f "$WORK/cli-kopi.taksorajt"; }
cli=$(time_runs prepare_backup sqlite3 "$WORK/besar.taksorajt" ".backup '$WORK/cli-kopi.taksorajt'")
row "project_save_as ${size_mb} MB" "$host" "$cli"
