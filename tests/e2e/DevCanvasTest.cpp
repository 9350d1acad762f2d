// The developer tools in the real binary: the panel opened by --dev and a tap, a level and a cohort
// applied for the next launch, bad levels refused, the frame-time overlay and the transparent screenshot
// on screen (under Xvfb), and none of it in a normal run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The reader's implementation is compiled once for this suite, in ScreenshotTest.cpp.
#include <stb/stb_image.h>

#include "e2e/PrefsSeed.h"
#include "e2e/RunBinary.h"
#include "engine/device/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

struct Png {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgba;
    bool Empty() const { return Rgba.empty(); }
};

Png LoadPng(const std::string& path) {
    Png p;
    int channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &p.Width, &p.Height, &channels, 4)) {
        p.Rgba.assign(data, data + size_t(p.Width) * size_t(p.Height) * 4);
        stbi_image_free(data);
    }
    return p;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class DevCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs of the same suite from other checkouts out of each other's way.
        dir = fs::temp_directory_path() / ("dm_dev_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = (dir / "p.sqlite3").string();
        e2e::MarkDailyRewardCollected(prefs);  // keep the daily window from taking the first press
    }
    void TearDown() override { fs::remove_all(dir); }

    e2e::RunResult Run(const std::string& script, const std::string& args) {
        std::string path = (dir / "script.txt").string();
        std::ofstream(path) << script;
        return e2e::RunBinary(args + " --prefs " + prefs + " --input " + path);
    }
    std::unique_ptr<engine::PrefsStore> Store() {
        std::string err;
        return engine::PrefsStore::Open(prefs, &err);
    }
    bool Display() const { return std::getenv("DISPLAY") != nullptr; }

    fs::path dir;
    std::string prefs;
};

TEST_F(DevCanvasTest, ALevelAndACohortAppliedInThePanelStartTheNextLaunch) {
    auto r =
        Run("1.0 tap DevButton\n"
            "1.3 tap LevelInput\n"
            "1.4 text \"7\"\n"
            "1.6 tap ApplyLevelButton\n"
            "1.9 tap CohortDropdown\n"
            "2.2 tap Item1\n",
            "--headless --dev --dt 0.02 --seconds 3");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Count(r.output, "no element named"), 0) << r.output;
    auto store = Store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("clevel", 1), 7);
    EXPECT_FALSE(store->HasKey("cohort")) << "picking a cohort stores nothing before it is applied";
    store.reset();

    r =
        Run("1.0 tap DevButton\n"
            "1.3 tap CohortDropdown\n"
            "1.6 key Down\n"  // from Control to RushEconomy with the keyboard
            "1.8 key Return\n"
            "2.0 tap ApplyCohortV2Button\n",
            "--headless --dev --dt 0.02 --seconds 3");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Developer canvas: cohort \"RushEconomy\" stored for the next launch"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Active Cohort -> 0 - Control"), std::string::npos) << "this launch keeps its cohort";

    // The next launch: a press on the joystick starts the game, which reports the level it plays.
    const std::string analytics = (dir / "a.jsonl").string();
    r = Run("1.0 down 0.5 0.8\n1.2 move 0.5 0.7\n1.4 up\n",
            "--headless --dt 0.02 --seconds 2 --analytics-log " + analytics);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Active Cohort -> 1 - RushEconomy"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Level index: 6"), std::string::npos) << "the cohort's 7th level is the 7th of its list";
    std::ifstream in(analytics);
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("\"level\":\"Level 7\""), std::string::npos) << first;
}

TEST_F(DevCanvasTest, LevelsThatAreNoPositiveWholeNumberAreRefusedAndStoreNothing) {
    for (const char* text : {"0", "-3", "abc", "", "7x"}) {
        SCOPED_TRACE(text);
        {
            auto store = Store();
            ASSERT_TRUE(store);
            store->SetInt("clevel", 4);
        }
        auto r = Run(
            std::string("1.0 tap DevButton\n1.3 tap LevelInput\n1.4 text \"") + text + "\"\n1.6 tap ApplyLevelButton\n",
            "--headless --dev --dt 0.02 --seconds 2");
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(Count(r.output, "Invalid new level index"), 1) << r.output;
        auto store = Store();
        EXPECT_EQ(store->GetInt("clevel", 1), 4);
    }
}

TEST_F(DevCanvasTest, ANormalRunHasNoPanel) {
    // A tap on an element that is not on screen stops the run with an error naming it.
    auto r = Run("1.0 tap DevButton\n", "--headless --dt 0.02 --seconds 2");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "no visible element named 'DevButton'"), 1) << r.output;
    EXPECT_EQ(r.output.find("Developer canvas"), std::string::npos);
    r = Run("1.2 key F2\n1.4 tap ApplyLevelButton\n", "--headless --dt 0.02 --seconds 2");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "no visible element named 'ApplyLevelButton'"), 1) << "F2 opens nothing either";
    EXPECT_EQ(r.output.find("Developer canvas"), std::string::npos);
    EXPECT_NE(e2e::RunBinary("--help").output.find("--dev "), std::string::npos) << "the option is documented";
}

TEST_F(DevCanvasTest, FrameTimeOverlayShowsAcrossTheTopOfTheScreen) {
    if (!Display()) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    std::string png = (dir / "overlay.png").string();
    auto r = Run("1.0 key F2\n1.3 tap FrameRateToggle\n1.6 tap CloseButton\n",
                 "--dev --dt 0.02 --seconds 2.1 --screenshot " + png + " --screenshot-at 2.0");
    ASSERT_EQ(r.status, 0) << r.output;
    Png img = LoadPng(png);
    ASSERT_FALSE(img.Empty());
    const int w = img.Width, h = img.Height;
    const unsigned char* data = img.Rgba.data();
    // The label is a fiftieth of the screen tall: look for its dark blue text in that band only.
    int blue = 0, below = 0;
    for (int y = 0; y < h * 4 / 100; ++y)
        for (int x = 0; x < w / 2; ++x) {
            const unsigned char* p = &data[(y * w + x) * 4];
            bool isBlue = p[0] < 50 && p[1] < 50 && p[2] > 80 && p[2] < 180;
            (y < h * 2 / 100 + 2 ? blue : below) += isBlue;
        }
    EXPECT_GT(blue, 40) << "the overlay's text is drawn in its band";
    EXPECT_LT(below, blue / 4);
}

TEST_F(DevCanvasTest, TransparentScreenshotIsSavedBesideThePreferences) {
    if (!Display()) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    auto r = Run("1.0 tap DevButton\n1.3 tap AlphaScreenshotButton\n",
                 "--dev --dt 0.02 --seconds 1.6 --now \"2026-03-04 05:06:07\"");
    ASSERT_EQ(r.status, 0) << r.output;
    fs::path folder = dir / "Screenshots";
    ASSERT_TRUE(fs::is_directory(folder)) << r.output;
    std::vector<fs::path> files(fs::directory_iterator(folder), fs::directory_iterator{});
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_EQ(name.rfind("Dunmarrow_2026-03-04T05_06_", 0), 0u) << name;
    EXPECT_EQ(files[0].extension(), ".png");
    Png img = LoadPng(files[0].string());
    ASSERT_FALSE(img.Empty());
    const int w = img.Width, h = img.Height;
    const unsigned char* data = img.Rgba.data();
    EXPECT_EQ(w, 1080) << "the main camera's 270 x 480 at four times";
    EXPECT_EQ(h, 1920);
    // The main camera sees arena everywhere (the empty background is covered by the renderer's own
    // test); what matters here is a PNG with its alpha channel, the arena opaque, and no interface.
    int fileW = 0, fileH = 0, channels = 0;
    ASSERT_TRUE(stbi_info(files[0].c_str(), &fileW, &fileH, &channels));
    EXPECT_EQ(channels, 4);
    long opaque = 0;
    for (long i = 0; i < long(w) * h; ++i) opaque += data[i * 4 + 3] == 255;
    EXPECT_GT(opaque, long(w) * h * 9 / 10) << "the arena is drawn opaque";
    EXPECT_NE(r.output.find("Screenshot saved: "), std::string::npos);
}

}  // namespace
