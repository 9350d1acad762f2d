/*
 * Checks how Log escapes and limits text: control characters become visible escapes, over-long
 * text is cut with its full byte length added, and UTF-8 characters stay whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::Log;

TEST(LogTest, LinesAreOneLineOfPrintableTextAndBoundedInLength) {
    struct Case {
        const char* name;
        std::string message;
        std::string logged;
    };
    // The prefix "bad time '" takes 10 bytes, so the limit leaves MAX_LINE_BYTES - 10 for the x's.
    // The stated length counts prefix and closing quote: 10485760 + 11 = 10485771 bytes.
    const std::string huge(10u << 20, 'x');
    const Case cases[] = {
        {"newline and escape", "bad \"a\nb\x1b[31m\"", "bad \"a\\nb\\x1b[31m\""},
        {"NUL does not cut the line", std::string("key\0tail", 8), "key\\x00tail"},
        {"tabs, returns and DEL", "a\tb\rc\x7f", "a\\tb\\rc\\x7f"},
        {"UTF-8 kept as it is", "Рівень 2", "Рівень 2"},
        {"10 MB token", "bad time '" + huge + "'",
         "bad time '" + huge.substr(0, Log::MAX_LINE_BYTES - 10) + "... (" + std::to_string(huge.size() + 11) +
             " bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Log::SetConsoleEnabled(false);
        Log::Error(c.message);
        // Restored before the ASSERT, which may leave the test early, because the console setting
        // outlasts this test.
        Log::SetConsoleEnabled(true);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].text, c.logged);
    }
}

TEST(LogTest, TokensAreCutOnCharacterBoundariesWithTheirLength) {
    EXPECT_EQ(Log::Token("short"), "short");
    EXPECT_EQ(Log::Token(std::string(100, 'a'), 10), "aaaaaaaaaa... (100 bytes)");
    // "ї" is two bytes: a cut after 3 bytes of "aїї" keeps "aї", never half a character.
    EXPECT_EQ(Log::Token("aїї", 4), "aї... (5 bytes)");
    EXPECT_EQ(Log::Token("aїї", 3), "aї... (5 bytes)");
    EXPECT_EQ(Log::Token("aїї", 2), "a... (5 bytes)");
}

}  // namespace
