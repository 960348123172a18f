// Same-run ratios: the baseline and the subject are timed alternately, batch by batch, so both see the
// same machine state (a busy neighbour slows both, not one). A batch should be long enough for each
// side to run warm: the first call after a switch pays for the other side's use of the caches. The benchmark reports "ratio" (the
// subject's total time over the baseline's) and "goal"; tools/bench_ratios.py checks one against the
// other. The iteration time is the subject's, per batch.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

template <class Baseline, class Subject>
void Ratio(benchmark::State& st, Baseline&& baseline, Subject&& subject, double goal, int batch = 1) {
    using Clock = std::chrono::steady_clock;
    double baseTotal = 0, subjectTotal = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) baseline();
        auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i) subject();
        auto t2 = Clock::now();
        baseTotal += std::chrono::duration<double>(t1 - t0).count();
        subjectTotal += std::chrono::duration<double>(t2 - t1).count();
        st.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    st.counters["ratio"] = subjectTotal / baseTotal;
    st.counters["goal"] = goal;
}

// The same, for a baseline and a subject that share one set-up: before each side's batch, untimed,
// toBaseline or toSubject switches the set-up over and warms it.
template <class ToBaseline, class Baseline, class ToSubject, class Subject>
void RatioSwitched(benchmark::State& st, ToBaseline&& toBaseline, Baseline&& baseline, ToSubject&& toSubject, Subject&& subject,
                   double goal, int batch = 1) {
    using Clock = std::chrono::steady_clock;
    double baseTotal = 0, subjectTotal = 0;
    for (auto _ : st) {
        toBaseline();
        auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) baseline();
        auto t1 = Clock::now();
        toSubject();
        auto t2 = Clock::now();
        for (int i = 0; i < batch; ++i) subject();
        auto t3 = Clock::now();
        baseTotal += std::chrono::duration<double>(t1 - t0).count();
        subjectTotal += std::chrono::duration<double>(t3 - t2).count();
        st.SetIterationTime(std::chrono::duration<double>(t3 - t2).count());
    }
    st.counters["ratio"] = subjectTotal / baseTotal;
    st.counters["goal"] = goal;
}

}  // namespace bench
