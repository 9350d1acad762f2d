// --watch: a level file rewritten while the game runs is checked and the running level built again from
// it; a broken rewrite is refused with its file and JSON pointer, and the game plays on as it was.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/RunBinary.h"

namespace fs = std::filesystem;

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The game running in the background, its output going to a file the test reads as it grows.
class Running {
public:
    Running(const std::string& args, const fs::path& out) : _out(out) {
        _pid = fork();
        if (_pid == 0) {
            const std::string cmd = std::string("exec ") + DM_BINARY + " " + args + " > " + out.string() + " 2>&1";
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Running() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
    }
    // Waits (up to a minute) until the output holds `what` `times` times.
    bool WaitFor(const std::string& what, int times = 1) const {
        for (int i = 0; i < 600; ++i) {
            if (Count(e2e::ReadAll(_out), what) >= times) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    std::string Output() const { return e2e::ReadAll(_out); }

private:
    fs::path _out;
    pid_t _pid = -1;
};

// A fresh scratch folder holding a copy of the test content, which the tests edit under the game.
fs::path CopyContent(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path content = dir / "content";
    fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
    return content;
}

// The game headless under --watch on that content, for long enough that only the test ends it.
Running Watching(const fs::path& dir, const fs::path& content) {
    return Running("--headless --watch --dt 0.02 --seconds 900 --keep-recordings 0 --content " + content.string() +
                       " --prefs " + (dir / "p.sqlite3").string(),
                   dir / "out.txt");
}

}  // namespace

TEST(HotReloadTest, ARewrittenLevelIsBuiltAgainAndABrokenOneIsRefused) {
    const fs::path dir = e2e::ScratchDir("dm_hot_reload");
    const fs::path content = CopyContent(dir);
    const fs::path level = content / "levels" / "level_1.json";
    const std::string original = e2e::ReadAll(level);

    Running game = Watching(dir, content);
    ASSERT_TRUE(game.WaitFor("Level index: 0")) << game.Output();

    // A designer's edit: the level gains a marker object.
    std::string edited = original;
    const size_t children = edited.find("\"children\"");
    ASSERT_NE(children, std::string::npos);
    const size_t open = edited.find('[', children);
    edited.insert(open + 1, R"({ "name": "HotReloadMarker", "position": [0, 0, 0] }, )");
    std::ofstream(level) << edited;
    ASSERT_TRUE(game.WaitFor("Hot reload: levels/level_1.json changed; the level is built again from its start"))
        << game.Output();
    ASSERT_TRUE(game.WaitFor("Level index: 0", 2)) << "the level is built again\n" << game.Output();

    // A broken edit is refused, named by file and JSON pointer, and the level is not built again.
    std::ofstream(level) << R"({ "name": "level_1", "components": [ { "type": "LevelControllerX" } ] })";
    ASSERT_TRUE(game.WaitFor("changed, refused: " + level.string() + ": /components/0/type: unknown component type"))
        << game.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Count(game.Output(), "Level index: 0"), 2) << game.Output();
    EXPECT_EQ(Count(game.Output(), "Game state -> Restart"), 1);

    // A localization table: read again when it passes its check, refused by name when it does not.
    std::ofstream(level) << original;
    const fs::path table = content / "localization" / "localization_english.json";
    std::string text = e2e::ReadAll(table);
    const size_t brace = text.find('{');
    ASSERT_NE(brace, std::string::npos);
    std::ofstream(table) << text.substr(0, brace + 1) << " \"HOT_RELOAD_KEY\": \"seen\", " << text.substr(brace + 1);
    ASSERT_TRUE(game.WaitFor("Hot reload: levels/level_1.json, localization/localization_english.json changed") ||
                game.WaitFor("Hot reload: localization/localization_english.json changed;"))
        << game.Output();
    std::ofstream(table) << "{ \"not closed\": ";
    ASSERT_TRUE(game.WaitFor("localization/localization_english.json changed, refused: " + table.string()))
        << game.Output();
    fs::remove_all(dir);
}

TEST(HotReloadTest, ARewrittenPresetIsPlayedFromTheRebuiltLevelAndABrokenOneIsRefused) {
    const fs::path dir = e2e::ScratchDir("dm_hot_reload_preset");
    const fs::path content = CopyContent(dir);
    const fs::path levels = content / "presets" / "levels_control.json";

    Running game = Watching(dir, content);
    ASSERT_TRUE(game.WaitFor("Level index: 0")) << game.Output();

    // The designer puts level 3 first in the control cohort's list: the rebuilt first level is level 3.
    std::ofstream(levels)
        << R"({ "UseResourcesLoading": true, "Levels": ["level_3", "level_1"], "NonResourcesLevels": [] })";
    ASSERT_TRUE(
        game.WaitFor("Hot reload: presets/levels_control.json changed; the level is built again from its start"))
        << game.Output();
    EXPECT_TRUE(game.WaitFor("Level index: 0 (level_3)")) << "the rebuilt level comes from the new list\n"
                                                          << game.Output();

    // A list naming a level that does not exist is refused with its file and place; the game plays on.
    std::ofstream(levels) << R"({ "UseResourcesLoading": true, "Levels": ["level_99"], "NonResourcesLevels": [] })";
    ASSERT_TRUE(game.WaitFor("presets/levels_control.json changed, refused: " + levels.string() +
                             ": /Levels/0: no level template 'levels/level_99'"))
        << game.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Count(game.Output(), "Level index: 0"), 2) << game.Output();
    fs::remove_all(dir);
}
