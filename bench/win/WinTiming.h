// Wall-clock timing for the windows-only timing programs, which cannot use
// Google Benchmark: runs a step once to warm up, then prints its mean time.
#pragma once

#include <windows.h>

#include <cstdio>

inline double NowMs()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

// The mean of `runs` timed calls after one untimed.
template <class F>
double MeanMs(int runs, F f)
{
    f();
    const double start = NowMs();
    for (int i = 0; i < runs; i++) f();
    return (NowMs() - start) / runs;
}

template <class F>
void Report(const char* name, int runs, F f)
{
    f();
    const double start = NowMs();
    for (int i = 0; i < runs; i++) f();
    std::printf("%-40s %10.1f ms\n", name, (NowMs() - start) / runs);
}

// The mean time of `step` over `runs` runs after one untimed, each run
// prepared by `before` and followed by `after`, neither timed.
template <class B, class F, class A>
void ReportStep(const char* name, int runs, B before, F step, A after)
{
    double total = 0;
    for (int i = 0; i <= runs; i++) {
        before();
        const double start = NowMs();
        step();
        if (i) total += NowMs() - start;
        after();
    }
    std::printf("%-40s %10.1f ms\n", name, total / runs);
}

// A large photo renders apart from the window's thread: the messages are
// handled while the condition holds.
template <typename Condition>
void PumpWhile(Condition holds)
{
    MSG msg;
    while (holds()) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}
