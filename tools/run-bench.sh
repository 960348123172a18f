#!/usr/bin/env bash
# Runs every benchmark program and prints the ratios each goal is stated in.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/default/bench-results
mkdir -p "$out"
status=0
for b in build/default/bench/bench_* build/default/bench/*_bench; do
  [[ -x "$b" ]] || continue
  name=$(basename "$b")
  echo "== $name"
  # Programs with goals run several times and their medians count, the machine may be busy.
  repeat=()
  if python3 tools/bench_ratios.py --repeated "$name"; then
    repeat=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
  fi
  "$b" "${repeat[@]}" --benchmark_format=console --benchmark_out="$out/$name.json" --benchmark_out_format=json || status=1
done
python3 tools/bench_ratios.py "$out" || status=1
exit $status
