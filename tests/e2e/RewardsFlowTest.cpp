// The reward loop played by the real binary headless: keys picked up in a level open the prize machine,
// the daily reward is collected on two days 24 hours apart, an ads chest is opened on the development ad
// screens, and a game killed on the win window keeps the level's coins and keys.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>

#include "e2e/LaneLevel.h"
#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// A content copy whose only level is a short lane: pickups along it, the finish at its end.
class RewardsFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("dm_rewards_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = dir / "content";
        fs::copy(DM_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
        std::ofstream(content / "presets" / "levels_control.json")
            << R"({ "UseResourcesLoading": true, "Levels": ["level_lane"] })";
        prefs = (dir / "p.sqlite3").string();
        script = (dir / "script.txt").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // `pickups` is a list of template and z pairs laid along the lane before the finish at z 7.
    void Lane(const std::vector<std::pair<std::string, float>>& pickups) {
        std::string children;
        for (const auto& [tpl, z] : pickups)
            children += R"(, { "template": ")" + tpl + R"(", "position": [0, 0.8, )" + std::to_string(z) + "] }";
        std::ofstream(content / "levels" / "level_lane.json") << e2e::LaneLevelJson(children);
    }
    std::unique_ptr<engine::PrefsStore> Store() {
        std::string err;
        return engine::PrefsStore::Open(prefs, &err);
    }
    std::string Args(const std::string& extra) const {
        return "--headless --dt 0.02 --content " + content.string() + " --prefs " + prefs + " " + extra;
    }
    void Script(const std::string& lines) { std::ofstream(script) << lines; }

    fs::path dir, content;
    std::string prefs, script;
};

// Hold the thumb and push up: the fighter runs up the lane over the pickups into the finish.
const char* RUN_UP_THE_LANE = "0.5 down 0.5 0.6\n0.6 move 0.5 0.45\n4.0 up\n";

// How many times the audio log at `path` started `clip` (a clip path such as "sounds/coin").
int Plays(const fs::path& path, const std::string& clip) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"clip\":\"" + clip + "\"") != std::string::npos) ++n;
    return n;
}

std::vector<std::string> Matches(const std::string& text, const std::regex& re) {
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}

}  // namespace

TEST_F(RewardsFlowTest, ThreeKeysFromALevelOpenThePrizeMachineAndItsBoxesPayOnce) {
    Lane({{"collectibles/key", 2.0f}, {"collectibles/key", 3.5f}, {"collectibles/key", 5.0f}});
    e2e::MarkDailyRewardCollected(prefs);
    Script(std::string(RUN_UP_THE_LANE) +
           "7.5 tap ContinueButton\n9.0 tap PrizeBox0\n10.0 tap PrizeBox4\n11.0 tap PrizeBox8\n"
           "11.5 tap PrizeBox2\n13.0 tap TapToContinue\n");
    const fs::path audio = dir / "audio.jsonl";
    e2e::RunResult r = e2e::RunBinary(Args("--seconds 15 --input " + script + " --audio-log " + audio.string()));
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_NE(r.output.find("Game state -> Done"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("no prize machine window to show"), std::string::npos);

    auto prizes = Matches(r.output, std::regex("Prize machine box: ([0-9]+) coins"));
    auto skins = Matches(r.output, std::regex("Prize machine box: skin ([0-9]+)"));
    ASSERT_EQ(prizes.size() + skins.size(), 3u) << "three keys open three boxes; the fourth tap finds none left\n"
                                                << r.output;
    EXPECT_LE(skins.size(), 1u);
    EXPECT_EQ(Plays(audio, "sounds/prize_box"), 3) << "each box that gives a prize is heard opening, no other";
    EXPECT_EQ(std::set<std::string>(prizes.begin(), prizes.end()).size(), prizes.size()) << "a prize repeated";
    int coins = 0;
    for (const auto& p : prizes) coins += std::stoi(p);

    auto store = Store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("keys", -1), 0) << "the three saved keys are spent";
    EXPECT_EQ(store->GetInt("coins", -1), coins);
    EXPECT_EQ(store->GetInt("clevel", -1), 2);
    EXPECT_FALSE(store->HasKey("pbank")) << "the win was banked";
    EXPECT_NE(r.output.find("Level index: 0"), std::string::npos);
}

TEST_F(RewardsFlowTest, TheDailyRewardIsCollectedOnTwoDays24HoursApart) {
    Lane({});
    Script("1.0 tap CollectButton\n2.0 tap CloseButton\n");
    e2e::RunResult first = e2e::RunBinary(Args("--seconds 3 --now \"2026-12-20 09:00:00\" --input " + script));
    ASSERT_EQ(first.status, 0) << first.output;
    {
        auto store = Store();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("cday", -1), 2);
        EXPECT_EQ(store->GetInt("coins", -1), 50);
        EXPECT_EQ(store->GetString("lreward", "").substr(0, 16), "2026-12-20 09:00");
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_search(first.output, m, std::regex("Daily reward countdown: NEW IN (23:59:[0-9]{2})")))
        << first.output;

    // An hour before the next day nothing is due: the window stays shut and the store unchanged.
    e2e::RunResult early = e2e::RunBinary(Args("--seconds 1 --now \"2026-12-21 08:00:00\""));
    ASSERT_EQ(early.status, 0) << early.output;
    EXPECT_EQ(Store()->GetInt("cday", -1), 2);

    // 24 hours later: collected again, tripled by a rewarded ad on the development screens.
    Script("1.0 tap CollectX3Button\n2.5 tap AdsCloseButton\n3.5 tap CloseButton\n");
    e2e::RunResult second =
        e2e::RunBinary(Args("--dev-ads --seconds 4.5 --now \"2026-12-21 09:00:30\" --input " + script));
    ASSERT_EQ(second.status, 0) << second.output;
    auto store = Store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("cday", -1), 3);
    EXPECT_EQ(store->GetInt("coins", -1), 50 + 75 * 3);
    EXPECT_EQ(store->GetString("lreward", "").substr(0, 16), "2026-12-21 09:00");
    EXPECT_TRUE(std::regex_search(second.output, std::regex("Daily reward countdown: NEW IN 23:59:[0-9]{2}")));
}

TEST_F(RewardsFlowTest, AnAdsChestOpensAfterTheThirdLevelOnTheDevelopmentAdScreens) {
    Lane({});
    {
        auto store = Store();
        ASSERT_TRUE(store);
        store->SetInt("clevel", 2);
    }
    e2e::MarkDailyRewardCollected(prefs);
    // The lane holds no coins, so the win window offers nothing to triple: continue; then the chest comes.
    Script(std::string(RUN_UP_THE_LANE) +
           "7.5 tap ContinueButton\n10.5 tap OpenChestButton\n12.0 tap AdsCloseButton\n13.0 tap ChestContinueButton\n");
    const fs::path audio = dir / "audio.jsonl";
    e2e::RunResult r =
        e2e::RunBinary(Args("--dev-ads --seconds 14.5 --input " + script + " --audio-log " + audio.string()));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Plays(audio, "sounds/chest_open"), 1) << "the chest is heard opening once, on its reward";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex("Random value = ([0-9]+)"))) << r.output;
    int v = std::stoi(m[1]);
    EXPECT_LT(v, 99) << "ranges 0-59, 60-89, 90-99, the upper bound never drawn";
    auto store = Store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("clevel", -1), 3);
    if (v <= 59) EXPECT_EQ(store->GetInt("coins", -1), 100);
    else if (v <= 89) EXPECT_EQ(store->GetInt("coins", -1), 300);
    else EXPECT_NE(store->GetString("skins", "").find("30"), std::string::npos);
}

TEST_F(RewardsFlowTest, AKillOnTheWinWindowKeepsTheLevelsCoinsAndKeys) {
    Lane({{"collectibles/coin_small", 1.5f},
          {"collectibles/coin_small", 2.5f},
          {"collectibles/coin_small", 3.5f},
          {"collectibles/key", 4.5f}});
    e2e::MarkDailyRewardCollected(prefs);
    Script(RUN_UP_THE_LANE);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::string c = content.string();
        execl(DM_BINARY, DM_BINARY, "--headless", "--dt", "0.02", "--seconds", "600", "--content", c.c_str(), "--prefs",
              prefs.c_str(), "--input", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Killed as soon as the win has stored the next level number, long before the win window is left.
    bool won = false;
    for (int i = 0; i < 800 && !won; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        auto peek = Store();
        won = peek && peek->GetInt("clevel", 1) == 2;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(won) << "the level was never won";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Store()->GetInt("coins", 0), 0) << "nothing banked yet when killed";

    e2e::RunResult next = e2e::RunBinary(Args("--seconds 2"));
    ASSERT_EQ(next.status, 0) << next.output;
    auto store = Store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins", -1), 6) << "three small coins of 2\n" << next.output;
    EXPECT_EQ(store->GetInt("keys", -1), 1);
    EXPECT_EQ(store->GetInt("clevel", -1), 2);
    EXPECT_FALSE(store->HasKey("pbank"));

    // A third start banks nothing more.
    ASSERT_EQ(e2e::RunBinary(Args("--seconds 2")).status, 0);
    EXPECT_EQ(Store()->GetInt("coins", -1), 6);
    EXPECT_EQ(Store()->GetInt("keys", -1), 1);
}
