#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

TEST(LogTest, DefaultSinkWritesTheLevelAndTextToStderr) {
    ::testing::internal::CaptureStderr();
    Log::Debug("d");
    Log::Info("[Kelvane] i");
    Log::Warning("w");
    Log::Error("Аналитика e");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "DEBUG d\nINFO [Kelvane] i\nWARNING w\nERROR Аналитика e\n");
}

TEST(LogTest, CapturesNestAndRestoreTheirPredecessor) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("to inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    Log::Warning("to outer");
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].Level, LogLevel::Warning);
    EXPECT_EQ(outer.Texts(LogLevel::Warning), std::vector<std::string>{"to outer"});
    EXPECT_TRUE(outer.Texts(LogLevel::Info).empty());
    outer.Clear();
    EXPECT_FALSE(outer.Contains("outer"));
}

}  // namespace
