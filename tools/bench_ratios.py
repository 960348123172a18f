#!/usr/bin/env python3
"""Reads the benchmark results and prints each goal as a ratio against its baseline from the same run."""
import json
import os
import sys

# (program, measured, baseline, limit, what): measured / baseline must stay at or below limit.
# Benchmarks that time their baseline alternately report "ratio" and "goal" counters instead; those
# are checked below as well.
GOALS = [
    ("bench_routines", "BM_RoutinesNoneDue", "BM_EmptyFrame", 1.5, "routines: 1,000 waiting routines vs an empty frame"),
]

# The same comparisons run one after the other rather than alternately: printed for reference, as
# they drift with whatever else the machine is doing.
SEPARATE = [
    ("bench_frame", "BM_EngineFrame", "BM_HandWrittenLoop", "component tick, run separately"),
    ("bench_physics", "BM_ControllerMove", "BM_RayCast", "character-controller move vs ray cast, run separately"),
    ("bench_routines", "BM_RoutinesAllDue", "BM_BareResume", "timed resumes, run separately"),
    ("bench_routines", "BM_RoutinesNextFrame", "BM_BareResume", "next-frame resumes, run separately"),
]

# Programs with goals run several times; the medians count.
REPEATED = {"bench_frame", "bench_routines", "bench_save", "bench_physics", "bench_particles", "bench_world", "bench_living", "bench_level_draw"}


def load(folder, program):
    path = os.path.join(folder, program + ".json")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        data = json.load(f)
    results = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                results[b["run_name"]] = b  # repeated runs: the median stands for the benchmark
            continue
        results.setdefault(b["name"], b)
    return results


def main(folder):
    failed = False
    for program, measured, baseline, limit, what in GOALS:
        results = load(folder, program)
        if not results or measured not in results or baseline not in results:
            continue
        ratio = results[measured]["real_time"] / results[baseline]["real_time"]
        ok = ratio <= limit
        failed |= not ok
        print(f"{'ok  ' if ok else 'MISS'} {what}: {ratio:.2f} x (goal <= {limit})")
    for program, measured, baseline, what in SEPARATE:
        results = load(folder, program)
        if results and measured in results and baseline in results:
            print(f"     {what}: {results[measured]['real_time'] / results[baseline]['real_time']:.2f} x")
    # Programs that compute their own ratios report them as counters named ratio*; with a "goal"
    # counter beside "ratio", the ratio must stay at or below it.
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        for b in load(folder, name[:-5]).values():
            if "ratio" in b and "goal" in b:
                ok = b["ratio"] <= b["goal"]
                failed |= not ok
                print(f"{'ok  ' if ok else 'MISS'} {name[:-5]} {b['name']}: {b['ratio']:.2f} x (goal <= {b['goal']:g})")
            # Any other counter K with a counter K_goal beside it must stay at or below it.
            for key, value in b.items():
                if key.endswith("_goal") and key[:-5] in b:
                    got = b[key[:-5]]
                    ok = got <= value
                    failed |= not ok
                    print(f"{'ok  ' if ok else 'MISS'} {name[:-5]} {b['name']} {key[:-5]}: {got:.2f} (goal <= {value:g})")
            for key, value in b.items():
                if key.startswith("ratio") and not (key == "ratio" and "goal" in b):
                    print(f"     {name[:-5]} {b['name']} {key} = {value:.2f}")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--repeated":
        sys.exit(0 if sys.argv[2] in REPEATED else 1)
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/default/bench-results"))
