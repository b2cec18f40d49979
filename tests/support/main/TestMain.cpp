// The main function of the test programs: GoogleTest's, with a watchdog.
// Every wait in a test has its own bound; a test that still runs after
// kTestBound (a modal loop nobody ends, a wait that slipped through) is
// named on stderr with the waits it was in and the last ones it ended, and
// the program ends at once, failed, long before the test runner's own
// timeout and with the test's name instead of silence.
#include "Waits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr std::chrono::seconds kTestBound(240);

class Watchdog : public ::testing::EmptyTestEventListener {
public:
    Watchdog() : m_thread([this] { Watch(); }) {}
    ~Watchdog() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_test = std::string(test.test_suite_name()) + "." + test.name();
        m_deadline = std::chrono::steady_clock::now() + kTestBound;
        m_running = true;
        testsupport::ForgetEndedWaits();
        m_changed.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
        m_changed.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done) {
            if (!m_running) {
                m_changed.wait(lock);
                continue;
            }
            const auto deadline = m_deadline;
            if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout && m_running &&
                m_deadline == deadline) {
                std::fprintf(stderr,
                             "\nwatchdog: %s still runs after %lld s: a wait without a bound; its waits (the last "
                             "ended, then the ones it is in):\n%sending the program\n",
                             m_test.c_str(), static_cast<long long>(kTestBound.count()),
                             testsupport::DescribeWaits().c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_test;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_running = false, m_done = false;
    std::thread m_thread;  // last: starts once the members it reads exist
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The listeners own it; it is deleted when the program's tests are torn down.
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    return RUN_ALL_TESTS();
}
