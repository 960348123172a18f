// The log file: a file that stops taking lines is said once on the console, and the log goes on.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/log_capture.h"

namespace {

TEST(LogFile, AFileThatCannotBeWrittenIsSaidOnceOnTheConsole) {
    ASSERT_TRUE(engine::logging::OpenFile("/dev/full"));  // opens, but every write fails: a full disk
    test::LogCapture sink;
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) engine::LogWarning("line");
    const std::string console = ::testing::internal::GetCapturedStderr();
    engine::logging::CloseFile();
    const std::string notice = "Cannot write the log file /dev/full";
    const size_t first = console.find(notice);
    ASSERT_NE(first, std::string::npos) << console;
    EXPECT_EQ(console.find(notice, first + 1), std::string::npos) << console;
    EXPECT_EQ(sink.lines.size(), 5u);  // the other outputs get every line
}

}  // namespace
