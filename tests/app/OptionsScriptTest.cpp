/*
 * Checks the command-line parser and the input-script parser and player, without starting the
 * application. Failure cases run from tables that pair a bad input with a piece of the expected
 * message, so wording outside that piece can change freely. The player tests alternate Feed, which
 * queues the events due by a given time, with BeginFrame, which turns the queue into the input
 * state the checks read.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "app/Options.h"

using namespace dunmarrow;

namespace {
// Puts a program name in front, because the parser takes its arguments in the form main receives
// them, with the first entry not an option. The vector is taken by value so the insertion leaves
// the caller's list alone. Its data has no null pointer at the end; the count alone marks where
// the arguments stop.
bool Parse(std::vector<const char*> args, AppOptions& o, std::string& err) {
    args.insert(args.begin(), "dunmarrow");
    return ParseOptions(static_cast<int>(args.size()), args.data(), o, err);
}
}  // namespace

TEST(OptionsTest, ParsesValuesAndRejectsMalformedOnes) {
    AppOptions o;
    std::string err;
    // Mixes both spellings, a value as the next argument and a value after an equals sign, to show
    // that either is accepted in one command line.
    ASSERT_TRUE(Parse({"--headless", "--frames", "30", "--dt=0.02", "--prefs", "/tmp/p.sqlite3", "--seed", "7", "--now",
                       "2026-01-02 03:04:05", "--size", "1080x1920"},
                      o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_FLOAT_EQ(o.dtSec, 0.02f);
    EXPECT_EQ(o.prefsPath, "/tmp/p.sqlite3");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.width, 1080);

    struct Bad {
        std::vector<const char*> args;
        const char* fragment;
    };
    // The rows cover different stages of rejection: an unknown name, a value missing because the
    // list ends, text that is no number, a number out of range such as a zero time step, and a
    // value given to a plain switch.
    for (const Bad& b : std::vector<Bad>{{{"--bogus"}, "unknown option '--bogus'"},
                                         {{"--frames"}, "needs a value"},
                                         {{"--frames", "ten"}, "invalid value 'ten' for option --frames"},
                                         {{"--dt", "0"}, "--dt"},
                                         {{"--now", "tomorrow"}, "--now"},
                                         {{"--headless=1"}, "takes no value"},
                                         {{"--size", "10x10"}, "--size"},
                                         {{"--input", "/tmp"}, "--input: a folder, not an input script"},
                                         {{"--prefs", "file:/tmp/p.sqlite3?nolock=1"}, "not an SQLite URI"}}) {
        // Fresh options and message for each row, so nothing left by an earlier row can satisfy
        // the checks.
        AppOptions bad;
        std::string e;
        EXPECT_FALSE(Parse(b.args, bad, e));
        EXPECT_NE(e.find(b.fragment), std::string::npos) << e;
    }
}

TEST(InputScriptTest, ParsesEventsAndNamesTheBadLine) {
    std::string err;
    // Seven lines give five events: the comment line and the blank line yield none, and the
    // trailing comment is cut from the move. The tap is therefore at index 4.
    auto events = ParseInputScript(
        "# start\n0.5 down 0.5 0.8\n0.6 move 0.4 0.7  # drag\n\n1 up\n1.2 key 1\n2 tap PlayButton\n", "s.txt", err);
    ASSERT_TRUE(events) << err;
    ASSERT_EQ(events->size(), 5u);
    EXPECT_EQ((*events)[0].kind, ScriptEvent::Kind::Down);
    EXPECT_FLOAT_EQ((*events)[1].position.x, 0.4f);
    EXPECT_EQ((*events)[4].name, "PlayButton");

    // Line numbers in messages count from 1. In the row with times 1 and 0.5 each line is valid
    // alone, and the second is blamed because 0.5 comes after 1. The value 1e308 fits a double but
    // exceeds the limit, while 1e400 does not fit at all, hence the different "bad time" message.
    for (auto [text, fragment] : std::vector<std::pair<const char*, const char*>>{
             {"0 down 0.5\n", "s.txt:1: down needs X and Y"},
             {"0 up\nx up\n", "s.txt:2: bad time 'x'"},
             {"1 up\n0.5 up\n", "s.txt:2: time goes backwards"},
             {"0 jump\n", "unknown event 'jump'"},
             {"0 down 2 0\n", "window fractions"},
             {"0 up now\n", "unexpected 'now'"},
             // A time must be a finite number of seconds: NaN passed every comparison and blocked the rest.
             {"0 up\nnan down 0.5 0.5\n1 up\n", "s.txt:2: time 'nan' is not a number of seconds from 0 to 1000000"},
             {"inf up\n", "s.txt:1: time 'inf'"},
             {"-inf up\n", "s.txt:1: time '-inf'"},
             {"1e308 up\n", "s.txt:1: time '1e308'"},
             {"1e400 up\n", "s.txt:1: bad time '1e400'"},
             {"-0.5 up\n", "s.txt:1: negative time"},
             {"0 down nan 0.5\n", "s.txt:1: down needs X and Y"},
             {"0 move 0.5 -nan\n", "s.txt:1: move needs X and Y"}}) {
        std::string e;
        EXPECT_FALSE(ParseInputScript(text, "s.txt", e));
        EXPECT_NE(e.find(fragment), std::string::npos) << e;
    }
}

TEST(InputScriptTest, ARecordingsVerbsParseAndQueueAsRecorded) {
    // What a session recording writes: a release where it happened, and keys pressed and released apart.
    std::string err;
    auto events = ParseInputScript("0 down 0.25 0.5\n0.5 up 0.75 0.125\n1 keydown F2\n1.5 keyup F2\n", "r", err);
    ASSERT_TRUE(events) << err;
    InputScriptPlayer player(*events);
    engine::Input in;
    // An event is due at exactly its own time, so feeding 0.5 queues both the press at 0 and the
    // release at 0.5.
    player.Feed(in, 0.5);
    ASSERT_EQ(in.Pending().size(), 2u);
    EXPECT_EQ(in.Pending()[1].type, engine::InputEventType::PointerUp);
    EXPECT_FLOAT_EQ(in.Pending()[1].position.x, 0.75f);
    // Empties the queue; without it the next count would still include the two pointer events.
    in.BeginFrame();
    player.Feed(in, 1.0);
    ASSERT_EQ(in.Pending().size(), 1u) << "the press alone";
    EXPECT_EQ(in.Pending()[0].type, engine::InputEventType::KeyDown);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKey("F2"));
    // F2 stays held until this feed, since a keydown brings no release of its own.
    player.Feed(in, 1.5);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp("F2"));
    for (auto [text, fragment] :
         std::vector<std::pair<const char*, const char*>>{{"0 up 0.5\n", "r:1: up needs Y after X"},
                                                          {"0 up 0.5 3\n", "window fractions"},
                                                          {"0 keydown\n", "keydown needs a name"}}) {
        EXPECT_FALSE(ParseInputScript(text, "r", err));
        EXPECT_NE(err.find(fragment), std::string::npos) << err;
    }
}

TEST(InputScriptTest, PlayerQueuesDueEventsAndSplitsTaps) {
    std::string err;
    auto events = ParseInputScript("0 down 0.5 0.5\n0.1 up\n0.2 tap Start\n", "s", err);
    ASSERT_TRUE(events);
    InputScriptPlayer player(*events);
    // Taps name a target instead of a position, so the player asks this callback where it is, in
    // window fractions.
    player.SetLocator([](const std::string& n) -> std::optional<engine::Vec2> {
        if (n == "Start") return engine::Vec2(0.5f, 0.9f);
        return std::nullopt;
    });
    engine::Input in;
    player.Feed(in, 0.0);
    in.BeginFrame();
    EXPECT_TRUE(in.PointerDown());
    player.Feed(in, 0.05);
    in.BeginFrame();
    EXPECT_TRUE(in.PointerHeld());
    // Both the release at 0.1 and the tap at 0.2 are due now, so one frame receives an up followed
    // by a down, and the new press must still register.
    player.Feed(in, 0.2);
    in.BeginFrame();
    EXPECT_TRUE(in.PointerDown()) << "the tap presses";
    EXPECT_FLOAT_EQ(in.PointerFraction().y, 0.9f);
    // The script has no line at 0.22: what arrives is the tap's second half, held back for a later
    // feed so that press and release do not share a frame.
    player.Feed(in, 0.22);
    in.BeginFrame();
    EXPECT_TRUE(in.PointerUp()) << "and releases a frame later";
    EXPECT_TRUE(player.Finished());
}
