// Same-run ratios: the baseline and the subject are timed alternately, batch by batch, so both see the
// same machine state (a busy neighbour slows both, not one). A batch should be long enough for each
// side to run warm: the first call after a switch pays for the other side's use of the caches. The benchmark reports "ratio" (the
// subject's total time over the baseline's) and "goal"; tools/bench_ratios.py checks one against the
// other. The iteration time is the subject's, per batch. With a CPU goal, the process's CPU time (all
// its threads, such as a software rasterizer's) is compared the same way: "cpu_ratio" and
// "cpu_ratio_goal".
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace bench {

// CPU seconds used so far by every thread of the process.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <class Baseline, class Subject>
void Ratio(benchmark::State& st, Baseline&& baseline, Subject&& subject, double goal, int batch = 1, double cpuGoal = 0) {
    using Clock = std::chrono::steady_clock;
    double baseTotal = 0, subjectTotal = 0, baseCpu = 0, subjectCpu = 0;
    for (auto _ : st) {
        const double c0 = cpuGoal > 0 ? ProcessCpuSeconds() : 0;
        auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) baseline();
        auto t1 = Clock::now();
        const double c1 = cpuGoal > 0 ? ProcessCpuSeconds() : 0;
        for (int i = 0; i < batch; ++i) subject();
        auto t2 = Clock::now();
        const double c2 = cpuGoal > 0 ? ProcessCpuSeconds() : 0;
        baseTotal += std::chrono::duration<double>(t1 - t0).count();
        subjectTotal += std::chrono::duration<double>(t2 - t1).count();
        baseCpu += c1 - c0;
        subjectCpu += c2 - c1;
        st.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    st.counters["ratio"] = subjectTotal / baseTotal;
    st.counters["goal"] = goal;
    if (cpuGoal > 0) {
        st.counters["cpu_ratio"] = baseCpu > 0 ? subjectCpu / baseCpu : 0;
        st.counters["cpu_ratio_goal"] = cpuGoal;
    }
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
