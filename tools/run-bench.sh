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
  "$b" --benchmark_format=console --benchmark_out="$out/$name.json" --benchmark_out_format=json || status=1
done
python3 tools/bench_ratios.py "$out" || status=1
exit $status
