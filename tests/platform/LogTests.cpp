/*
 * Checks the log through its two outlets, standard error and LogCapture, and then the clipping and
 * escaping done by Log::Excerpt. Expected strings are compared byte for byte, so a change to a
 * level name, a space or an escape form fails here.
 */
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
    // The inner capture ended at the brace above, so exactly one line here shows both that "to
    // inner" stayed out of this capture and that logging came back to it.
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].Level, LogLevel::Warning);
    EXPECT_EQ(outer.Texts(LogLevel::Warning), std::vector<std::string>{"to outer"});
    EXPECT_TRUE(outer.Texts(LogLevel::Info).empty());
    outer.Clear();
    EXPECT_FALSE(outer.Contains("outer"));
}

TEST(LogTest, ExcerptCutsLongOutsideTextOnACharacterBoundary) {
    const std::size_t limit = Log::ExcerptLength;
    EXPECT_EQ(Log::Excerpt(std::string(limit, 'a')), std::string(limit, 'a'));
    EXPECT_EQ(Log::Excerpt(std::string(limit + 1, 'a')),
              std::string(limit, 'a') + "... (" + std::to_string(limit + 1) + " bytes in all)");
    // "я" is two bytes; the cut falls inside the one that straddles the limit.
    const std::string text = std::string(limit - 1, 'a') + "яz";
    // The text has limit - 1 + 2 + 1 = limit + 2 bytes. Keeping limit bytes would split the
    // two-byte letter, so one byte fewer is kept.
    EXPECT_EQ(Log::Excerpt(text),
              std::string(limit - 1, 'a') + "... (" + std::to_string(limit + 2) + " bytes in all)");
}

TEST(LogTest, ExcerptShowsControlBytesEscaped) {
    EXPECT_EQ(Log::Excerpt("a\x1b[2Jb\nc\x7f\td"), "a\\x1b[2Jb\\x0ac\\x7f\\x09d");
    EXPECT_EQ(Log::Excerpt("plain я text"), "plain я text");
    // With the second argument true, line feeds pass through while the escape byte is still
    // spelled out.
    EXPECT_EQ(Log::Excerpt("a 1\nb\x1b 2\n", true), "a 1\nb\\x1b 2\n");
}

}  // namespace
