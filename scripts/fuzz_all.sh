#!/bin/sh
# Runs every libFuzzer target of a sanitizer build for FUZZ_SECONDS (default 300) each and prints
# one table row per target: executions, executions per second, coverage (edges and features) at
# the end, and what was found. Inputs that crash go to BUILD/fuzz/crash-*; new corpus entries to
# BUILD/fuzz/found/TARGET (the seed corpus in fuzz/corpus/ is only read).
# Usage: scripts/fuzz_all.sh BUILD   (exit status 1 when any target found a fault)
set -u
build=${1:?usage: fuzz_all.sh BUILD}
seconds=${FUZZ_SECONDS:-300}
here=$(cd "$(dirname "$0")/.." && pwd)
status=0
found_any=
echo "| Target | Seconds | Executions | Per second | Coverage (edges/features) | Found |"
echo "|---|---|---|---|---|---|"
for t in "$build"/fuzz/fuzz_*; do
  [ -x "$t" ] || continue
  found_any=1
  name=$(basename "$t")
  mkdir -p "$build/fuzz/found/$name"
  seeds="$here/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=
  log="$build/fuzz/$name.log"
  "$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/" "$build/fuzz/found/$name" $seeds >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 | sed 's/cov: \([0-9]*\) ft: \([0-9]*\)/\1\/\2/')
  if [ "$rc" -eq 0 ]; then
    result=nothing
  else
    result="fault (exit $rc), see $log"
    status=1
  fi
  echo "| $name | $seconds | ${runs:-?} | ${speed:-?} | ${cov:-?} | $result |"
done
if [ -z "$found_any" ]; then
  echo "fuzz_all: no fuzz targets in $build/fuzz (configure with -DVESK_FUZZ=ON)" >&2
  exit 1
fi
exit $status
