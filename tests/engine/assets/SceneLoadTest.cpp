/*
 * Loads scenes by name and checks when the running scene is replaced. Each test starts from
 * "menu", whose object Title marks the old scene as still present. An asynchronous load advances
 * as frames run and reports through its operation object, while LoadSceneNow answers in the call
 * itself. In both forms a failure must leave the menu in place.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/SceneFiles.h"

using namespace engine;
using namespace assets_test;

namespace {

class SceneLoadTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The engine gets its source of scenes before the first load, which asks for one by name.
        engine->SetSceneSource(MakeSceneSource());
        std::string err;
        ASSERT_TRUE(engine->LoadSceneNow("menu", &err)) << err;
    }
};

TEST_F(SceneLoadTest, AsyncLoadSpreadsOverFramesAndReplacesTheScene) {
    ASSERT_TRUE(engine->FindByName("Title"));
    auto op = engine->LoadSceneAsync("arena");
    bool completed = false;
    op->completed = [&] { completed = true; };
    std::vector<float> progress;
    // The cap of 10 frames turns a load that hangs into a failed assertion.
    for (int i = 0; i < 10 && !op->isDone; ++i) {
        engine->Frame(0.02f);
        progress.push_back(op->progress);
        // Checked after the frame, so the old scene may vanish no earlier than the frame that
        // finishes the load.
        if (!op->isDone) {
            EXPECT_TRUE(engine->FindByName("Title")) << "old scene gone before the load finished";
        }
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed) << op->error;
    EXPECT_TRUE(completed);
    // Fewer than three steps would mean that the work was not spread over frames. The loop below
    // also demands that progress grows each frame and does not merely hold.
    EXPECT_GE(progress.size(), 3u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    EXPECT_EQ(engine->ActiveScene().name(), "arena");
    EXPECT_FALSE(engine->FindByName("Title"));
    auto roots = engine->ActiveScene().RootObjects();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[2]->name(), "Pillar");
    EXPECT_TRUE(roots[2]->GetComponent<TestCell>());
    auto* floor = roots[0]->GetComponent<TestCell>();
    EXPECT_FLOAT_EQ(floor->Height, 2);
    EXPECT_EQ(floor->Peer.Get(), roots[1]);  // paths of a scene file start at its root objects
}

TEST_F(SceneLoadTest, AFailedLoadKeepsTheCurrentScene) {
    struct Case {
        const char* scene;
        const char* error;
    };
    // The three failures come from different places: a field of the wrong type, a file that does
    // not exist, and a name that is not an allowed path.
    for (const Case& c :
         {Case{"broken", "broken.json: /children/0/components/0/Height: expected number, got string"},
          Case{"absent", "absent.json: no such template"}, Case{"../templates/cell", "bad resource path"}}) {
        auto op = engine->LoadSceneAsync(c.scene);
        engine->RunFrames(5, 0.02f);
        // A failed load still counts as done, so code waiting on isDone must also look at failed.
        EXPECT_TRUE(op->isDone);
        EXPECT_TRUE(op->failed) << c.scene;
        EXPECT_NE(op->error.find(c.error), std::string::npos) << op->error;
        EXPECT_EQ(engine->ActiveScene().name(), "menu");
        EXPECT_TRUE(engine->FindByName("Title"));
        std::string err;
        // The immediate form must give the same reason and keep the scene too.
        EXPECT_FALSE(engine->LoadSceneNow(c.scene, &err));
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_TRUE(engine->FindByName("Title"));
    }
}

}  // namespace
