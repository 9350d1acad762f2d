// Singleton registration, duplicates, lazy creation and the logger switch.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/GenericMBSingletone.h"
#include "frame/PersistentSingleton.h"
#include "frame/SdkLogger.h"
#include "frame/SimpleSingleton.h"

namespace frametest {

using namespace Quorlin::AppSDK::Core;

class SceneManagerProbe : public GenericMBSingletone<SceneManagerProbe> {
public:
    int awakes = 0;
    void OnAwake() override { ++awakes; }
};

class PersistentProbe : public PersistentSingleton<PersistentProbe> {
public:
    // Static, so it counts wakes over all instances and carries over from test to test; a test
    // that reads it has to reset it first.
    static inline int awakes = 0;
    void OnAwake() override { ++awakes; }
};

class PlainProbe : public SimpleSingleton<PlainProbe> {
public:
    int value = 7;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        SdkLogger::EnabledLogs = true;
    }
    void TearDown() override {
        // The switch is static and some tests turn it off, so it is put back here, which also
        // covers a test that an ASSERT ends early.
        SdkLogger::EnabledLogs = true;
        engine::Log::SetConsoleEnabled(true);
    }
    // Each test gets its own engine, so scene objects do not carry over. The capture is declared
    // second: it is built after the engine and destroyed before it.
    engine::Engine eng;
    engine::LogCapture log;
};

TEST_F(SingletonTest, FirstComponentRegistersAndDuplicateIsReportedAwakenedAndRemoved) {
    SdkLogger::EnabledLogs = false;  // these lines go to the engine log directly
    auto* first = engine::GameObject::Create("Managers")->AddComponent<SceneManagerProbe>();
    auto* dupObject = engine::GameObject::Create("Extra");
    auto* second = dupObject->AddComponent<SceneManagerProbe>();
    // Taken while the duplicate's object is still alive; after the frame below, the raw pointers
    // to it must not be used, and only this reference can tell that it is gone.
    engine::Ref<engine::GameObject> dupRef(dupObject);

    EXPECT_EQ(SceneManagerProbe::Instance(), first);
    EXPECT_EQ(log.Count("GenericMBSingletone: new instance created. type=SceneManagerProbe"), 1);
    EXPECT_TRUE(
        log.Contains("Dublicated singleton was automatically destroyed. You should have only one singleton "
                     "of each type on the scene. Destroyed singleton: SceneManagerProbe on object Extra"));
    EXPECT_EQ(first->awakes, 1);
    // Has to be read before the next frame, which removes the duplicate together with its whole
    // object.
    EXPECT_EQ(second->awakes, 1);  // the duplicate still wakes once
    eng.RunFrames(1, 0.02f);
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(SceneManagerProbe::Instance(), first);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsAbsentUntilANewOneIsCreated) {
    auto* object = engine::GameObject::Create("Managers");
    object->AddComponent<SceneManagerProbe>();
    EXPECT_TRUE(SceneManagerProbe::InstanceExist());
    engine::GameObject::Destroy(object);
    // The checks for absence come after a frame, as removal is only expected once the engine has
    // run one.
    eng.RunFrames(1, 0.02f);
    EXPECT_FALSE(SceneManagerProbe::InstanceExist());
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
    auto* replacement = engine::GameObject::Create("Managers2")->AddComponent<SceneManagerProbe>();
    EXPECT_EQ(SceneManagerProbe::Instance(), replacement);
    EXPECT_FALSE(log.Contains("Dublicated"));
}

TEST_F(SingletonTest, PersistentInstanceIsCreatedOnceAndSurvivesInThePersistentScene) {
    PersistentProbe::awakes = 0;
    PersistentProbe* a = PersistentProbe::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "PersistentProbe");
    EXPECT_EQ(&a->gameObject().scene(), &eng.PersistentScene());
    EXPECT_EQ(PersistentProbe::Instance(), a);
    EXPECT_EQ(log.Count("[Quorlin] PersistentSingleton: new instance created. type=PersistentProbe"), 1);
    EXPECT_EQ(PersistentProbe::awakes, 1);

    // A second component is removed silently.
    auto* extra = engine::GameObject::Create("Extra");
    // Unlike a GenericMBSingletone duplicate, this one never gets its OnAwake: the static count is
    // still 1 at the end, though the whole extra object is removed.
    extra->AddComponent<PersistentProbe>();
    engine::Ref<engine::GameObject> extraRef(extra);
    eng.RunFrames(1, 0.02f);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(PersistentProbe::Instance(), a);
    EXPECT_EQ(PersistentProbe::awakes, 1);
}

// A component already placed in the scene is adopted by the first Instance() call, so no creation
// line may appear.
TEST_F(SingletonTest, PersistentInstanceIsFoundInTheSceneBeforeCreating) {
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<PersistentProbe>();
    EXPECT_EQ(PersistentProbe::Instance(), placed);
    EXPECT_FALSE(log.Contains("new instance created. type=PersistentProbe"));
}

TEST_F(SingletonTest, SimpleSingletonLogsItsCreationOnce) {
    // The plain singleton belongs to no engine and may already exist from an earlier run in the
    // same process. The creation line is then expected 0 times instead of once.
    bool existed = PlainProbe::InstanceExist();
    PlainProbe& a = PlainProbe::Instance();
    PlainProbe& b = PlainProbe::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(PlainProbe::InstanceExist());
    EXPECT_EQ(log.Count("SimpleSingleton: new instance created. type=PlainProbe"), existed ? 0 : 1);
}

TEST_F(SingletonTest, LoggerSwitchAndPrefixes) {
    SdkLogger::Info("hello");
    SdkLogger::Warning("careful");
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, "[Quorlin] hello");
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Entries()[1].text, "[Quorlin] [ERROR] careful");
    EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Warning);
    SdkLogger::Exception("boom", std::runtime_error("why"));
    // One Exception call adds two entries, which takes the count from 2 to 4.
    EXPECT_EQ(log.Entries().size(), 4u);

    log.Clear();
    SdkLogger::EnabledLogs = false;
    SdkLogger::Info("a");
    SdkLogger::Warning("b");
    SdkLogger::Exception("c", std::runtime_error("d"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SingletonTest, DictionaryText) {
    EXPECT_EQ(SdkLogger::GetStringFromDict({}), "{}");
    // Every pair is closed by a semicolon, the last one included.
    EXPECT_EQ(SdkLogger::GetStringFromDict({{"a", 1}, {"b", 2}}), "{a:1;b:2;}");
}

}  // namespace frametest
