// The input script's text event: quoted UTF-8 with its two escapes, comments after it, and the errors.
#include <gtest/gtest.h>

#include "app/InputScript.h"

using namespace dunmarrow;

TEST(InputScriptText, ParsesQuotedTextAndQueuesItAsTyping) {
    std::string err;
    // The # inside the quotes belongs to the text, while the one after the closing quote starts a
    // comment.
    auto events = ParseInputScript(
        "1.0 text \"7\"\n"
        "1.5 text \"Rush # Економіка\"  # a comment after the text\n"
        "2.0 text \"say \\\"hi\\\" \\\\ ok\"\n"
        "2.5 text \"\"\n",
        "s.txt", err);
    ASSERT_TRUE(events) << err;
    ASSERT_EQ(events->size(), 4u);
    EXPECT_EQ((*events)[0].kind, ScriptEvent::Kind::Text);
    EXPECT_EQ((*events)[0].name, "7");
    EXPECT_EQ((*events)[1].name, "Rush # Економіка");
    EXPECT_EQ((*events)[2].name, "say \"hi\" \\ ok");
    EXPECT_EQ((*events)[3].name, "");

    engine::Input input;
    // The events are moved into the player, so the list must not be read after this.
    InputScriptPlayer player(std::move(*events));
    // 1.6 is past the events at 1.0 and 1.5 but short of those at 2.0 and 2.5, so two typed
    // entries are expected.
    player.Feed(input, 1.6);
    input.BeginFrame();
    ASSERT_EQ(input.Typed().size(), 2u) << "the empty text types nothing, and is not due yet anyway";
    EXPECT_TRUE(input.Typed()[0].IsText);
    EXPECT_EQ(input.Typed()[1].Value, "Rush # Економіка");

    struct Bad {
        const char* line;
        const char* fragment;
    };
    // The last case holds a backslash followed by the letter n, not a line break: an escape
    // outside the two that are allowed.
    for (const Bad& b :
         {Bad{"1 text 7", "s.txt:1: text needs a quoted text"}, Bad{"1 text", "s.txt:1: text needs a quoted text"},
          Bad{"1 text \"open", "closing quote is missing"}, Bad{"1 text \"a\" b", "unexpected ' b' after the text"},
          Bad{"1 text \"a\\n\"", "may be escaped"}}) {
        SCOPED_TRACE(b.line);
        std::string error;
        EXPECT_FALSE(ParseInputScript(b.line, "s.txt", error));
        EXPECT_NE(error.find(b.fragment), std::string::npos) << error;
    }
}
