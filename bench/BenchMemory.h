// The process's memory as the benchmarks report it.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

// A line of /proc/self/status in MB (VmRSS: the resident memory now; VmHWM:
// its peak as the kernel keeps it).
inline double StatusMb(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
    return 0;
}

// The most resident memory seen while it lives, sampled every tenth of a
// millisecond by a thread of its own: the kernel's high-water mark (VmHWM,
// ru_maxrss) comes from lagging counters, and missed a copy of 100 MB given
// back within a run.
class ResidentPeak {
public:
    ResidentPeak() : m_peak(StatusMb("VmRSS:")), m_thread([this] {
        while (!m_stop) {
            m_peak = std::max(m_peak.load(), StatusMb("VmRSS:"));
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    })
    {
    }
    ~ResidentPeak()
    {
        m_stop = true;
        m_thread.join();
    }
    ResidentPeak(const ResidentPeak&) = delete;
    ResidentPeak& operator=(const ResidentPeak&) = delete;
    double Peak() const { return m_peak; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_peak;
    std::thread m_thread;
};
