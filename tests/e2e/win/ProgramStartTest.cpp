// A program that does not start says why: the system's error code and its
// text go to the log, so that a failed start names its cause.
#include "driver/ProgramRun.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

TEST(ProgramStart, AStartThatFailsLogsTheSystemsErrorCode)
{
    wchar_t folder[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
    testing::internal::CaptureStderr();
    const e2e::ProgramRun run(std::wstring(folder) + L"no-such-program.exe", L"");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(run.Started());
    // A missing file: the system's "file not found", tried once only, as it
    // is no want of the machine's.
    EXPECT_NE(log.find("CreateProcessW gave error 2 ("), std::string::npos) << log;
    EXPECT_NE(log.find("attempt 1 of"), std::string::npos) << log;
    EXPECT_EQ(log.find("attempt 2 of"), std::string::npos) << log;
}
