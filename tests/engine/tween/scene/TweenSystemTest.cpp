// The tween system inside a running engine: frame phase, object death, time scale and unscaled tweens.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/scene/TweenSystem.h"
#include "engine/tween/scene/TweenTransform.h"

namespace engine {
namespace {

// Ten frames make one second. The half-second tweens need five frames, and their tests run six so
// that rounding cannot leave them unfinished.
constexpr float DT = 0.1f;

// Records the object's x in OnFrame (before tweens) and OnAfterFrame (after them).
class PhaseProbe : public Component {
public:
    void OnFrame() override { BeforeTweens = transform().Position().x; }
    void OnAfterFrame() override { AfterTweens = transform().Position().x; }
    // Both readings start at -1, a position the tween never passes through, so a hook that did not
    // run cannot look like a correct result.
    float BeforeTweens = -1.0f;
    float AfterTweens = -1.0f;
};

// Members are initialised in the order written: the engine must exist before the system is
// installed into it, and both are ready before the object is created.
class TweenSystemTest : public ::testing::Test {
protected:
    Engine EngineInstance;
    TweenSystem& System = TweenSystem::Install(EngineInstance);
    GameObject* Mover = GameObject::Create("Mover");
};

TEST_F(TweenSystemTest, InstallsItsManagerAsDefaultOnceAndRestoresOnDestruction) {
    EXPECT_EQ(&TweenManager::Default(), &System.Manager());
    EXPECT_EQ(&TweenSystem::Install(EngineInstance), &System);
    {
        // A second engine takes over the default manager while it lives. Its destruction must hand
        // the default back to the outer system and not leave it pointing at a dead manager.
        Engine inner;
        TweenSystem& innerSystem = TweenSystem::Install(inner);
        EXPECT_EQ(&TweenManager::Default(), &innerSystem.Manager());
    }
    EXPECT_EQ(&TweenManager::Default(), &System.Manager());
}

TEST_F(TweenSystemTest, MoveAdvancesInTheTweenPhaseOfTheFrame) {
    auto* probe = Mover->AddComponent<PhaseProbe>();
    TweenTransform::Move(Mover->transform(), Vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
    // The move covers 10 units in 1 s, so each frame adds 1. In the second frame OnFrame reads 1,
    // the tween steps, and OnAfterFrame reads 2.
    EngineInstance.Frame(DT);
    EngineInstance.Frame(DT);
    // The frame's OnFrame still saw the previous frame's value; OnAfterFrame sees this frame's step.
    EXPECT_NEAR(probe->BeforeTweens, 1.0f, 1e-4f);
    EXPECT_NEAR(probe->AfterTweens, 2.0f, 1e-4f);
    // With the two frames above this makes 12, two more than the tween needs, so it has finished
    // and left the manager.
    EngineInstance.RunFrames(10, DT);
    EXPECT_NEAR(Mover->transform().Position().x, 10.0f, 1e-4f);
    EXPECT_EQ(System.Manager().ActiveCount(), 0);
}

TEST_F(TweenSystemTest, EachTransformPropertyReachesItsTarget) {
    GameObject* parent = GameObject::Create("Parent");
    // The offset tells local from world space: with the parent at y = 5, the local target (1, 2,
    // 3) is (1, 7, 3) in the world.
    parent->transform().SetPosition(Vec3(0, 5, 0));
    Mover->transform().SetParent(&parent->transform());
    TweenTransform::LocalMove(Mover->transform(), Vec3(1, 2, 3), 0.5f);
    TweenTransform::Scale(Mover->transform(), Vec3(2, 2, 2), 0.5f);
    TweenTransform::LocalRotate(Mover->transform(), Vec3(0, 90, 0), 0.5f);
    EngineInstance.RunFrames(6, DT);
    const Transform& t = Mover->transform();
    EXPECT_NEAR(glm::distance(t.LocalPosition(), Vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(t.Position(), Vec3(1, 7, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(t.LocalScale(), Vec3(2, 2, 2)), 0.0f, 1e-4f);
    // Angles are in degrees. Comparing direction vectors avoids comparing angles, where different
    // sets can mean the same rotation: 90 about y turns forward onto +x, and below, 90 about z
    // turns right onto +y.
    EXPECT_NEAR(glm::distance(t.Forward(), Vec3(1, 0, 0)), 0.0f, 1e-3f);

    GameObject* spinner = GameObject::Create("Spinner");
    TweenTransform::Rotate(spinner->transform(), Vec3(0, 0, 90), 0.5f);
    EngineInstance.RunFrames(6, DT);
    EXPECT_NEAR(glm::distance(spinner->transform().Right(), Vec3(0, 1, 0)), 0.0f, 1e-3f);
}

TEST_F(TweenSystemTest, DestroyedObjectEndsItsTweenSilently) {
    bool completed = false, updatedAfterDeath = false;
    bool dead = false;
    // The update callback copies `dead`, which becomes true only after the object is gone. A
    // single late update would therefore be recorded.
    TweenHandle h = TweenTransform::Move(Mover->transform(), Vec3(10, 0, 0), 1.0f)
                        .OnUpdate([&] { updatedAfterDeath = dead; })
                        .OnComplete([&] { completed = true; });
    EngineInstance.RunFrames(2, DT);
    GameObject::Destroy(Mover);
    EngineInstance.Frame(DT);  // destroyed at the end of this frame
    dead = true;
    // Long enough for the 1 s move to have completed had it survived, so the missing completion
    // means something.
    EngineInstance.RunFrames(12, DT);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(updatedAfterDeath);
    EXPECT_EQ(System.Manager().ActiveCount(), 0);
    // An empty reference matches no tweens and must not act as a wildcard.
    EXPECT_EQ(Tween::Kill(Ref<GameObject>()), 0);
}

TEST_F(TweenSystemTest, KillByObjectFindsTransformTweens) {
    TweenTransform::Move(Mover->transform(), Vec3(10, 0, 0), 1.0f);
    TweenTransform::Scale(Mover->transform(), Vec3(3, 3, 3), 1.0f);
    // The returned count is the number of tweens ended. They were created from the transform but
    // are found through the object that owns it.
    EXPECT_EQ(Tween::Kill(*Mover), 2);
}

struct TimeCase {
    const char* name;
    float timeScale;
    bool unscaled;
    float expectedX;  // after 5 frames of DT, linear 0 -> 10 over 1 s
};

// Takes the engine, system and object from the base fixture and adds the parameter, so each case
// gets a fresh engine and time scale.
class TweenTimeTest : public TweenSystemTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TweenTimeTest, HonoursTimeScaleUnlessUnscaled) {
    const TimeCase& c = GetParam();
    EngineInstance.Time().timeScale = c.timeScale;
    // SetUpdate chooses the clock: true follows unscaled time and ignores the time scale set
    // above.
    TweenTransform::Move(Mover->transform(), Vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetUpdate(c.unscaled);
    EngineInstance.RunFrames(5, DT);
    EXPECT_NEAR(Mover->transform().Position().x, c.expectedX, 1e-3f);
}

// Five frames give 0.5 s of real time. At half scale that is 0.25 s of game time and x = 2.5;
// unscaled cases reach 5 whatever the scale. The last argument names each case, and gtest needs
// those names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TweenTimeTest,
                         ::testing::Values(TimeCase{"Normal", 1.0f, false, 5.0f}, TimeCase{"Half", 0.5f, false, 2.5f},
                                           TimeCase{"Paused", 0.0f, false, 0.0f},
                                           TimeCase{"PausedUnscaled", 0.0f, true, 5.0f},
                                           TimeCase{"HalfUnscaled", 0.5f, true, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
