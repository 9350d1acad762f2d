// Camera components inside a running engine: live camera choice, blends, following and impulses.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/vcam/scene/CameraBrainComponent.h"
#include "engine/vcam/scene/ImpulseListenerComponent.h"
#include "engine/vcam/scene/ImpulseSourceComponent.h"
#include "engine/vcam/scene/ImpulseSystem.h"
#include "engine/vcam/scene/VcamTypes.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"

namespace engine {
namespace {

// At 0.02 s a frame, 50 frames make one second, so the frame counts below convert directly: 26
// frames are 0.52 s and 200 frames are 4 s.
constexpr float DT = 0.02f;

class VcamSceneTest : public ::testing::Test {
protected:
    // Each camera sits on its own object, so a test can deactivate, destroy or move one without
    // touching another. The returned pointer is not owning and goes stale once the object is
    // destroyed.
    VirtualCameraComponent* MakeCamera(const char* name, int priority, Vec3 position) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        auto* cam = o->AddComponent<VirtualCameraComponent>();
        cam->Priority = priority;
        return cam;
    }
    // Reads the brain's own transform, where the chosen camera's pose ends up. A virtual camera's
    // transform can differ from it, as it does while following a target.
    Vec3 BrainPosition() const { return Brain->transform().Position(); }

    // Must stay the first member. GameObject::Create takes no engine argument and runs in the
    // initialisers below, and members are initialised in declaration order.
    Engine EngineInstance;
    GameObject* CameraObject = GameObject::Create("Main Camera");
    CameraBrainComponent* Brain = CameraObject->AddComponent<CameraBrainComponent>();
};

// The low camera is made first, so a brain that simply took the first camera it met would fail
// here.
TEST_F(VcamSceneTest, BrainCutsToTheHighestPriorityLiveCamera) {
    MakeCamera("Low", 5, Vec3(1, 0, 0));
    VirtualCameraComponent* high = MakeCamera("High", 20, Vec3(0, 3, 0));
    high->FieldOfView = 40.0f;
    // A yaw of 90 degrees turns the forward axis from +Z to +X, which gives the (1, 0, 0) expected
    // below.
    high->transform().SetEulerAngles(Vec3(0, 90, 0));
    EngineInstance.Frame(DT);
    EXPECT_EQ(Brain->ActiveVirtualCamera(), high);
    EXPECT_FALSE(Brain->IsBlending());  // the first camera cuts in
    EXPECT_NEAR(glm::distance(BrainPosition(), Vec3(0, 3, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(Brain->transform().Forward(), Vec3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Brain->FieldOfView, 40.0f);
}

// Priority alone would pick the camera at 20, so the one at 5 can win only because the other
// object is inactive. Reactivating it must give it back the lead on the next frame.
TEST_F(VcamSceneTest, CameraOnAnInactiveObjectIsNeverLive) {
    VirtualCameraComponent* low = MakeCamera("Low", 5, Vec3(1, 0, 0));
    VirtualCameraComponent* high = MakeCamera("High", 20, Vec3(0, 3, 0));
    high->gameObject().SetActive(false);
    EngineInstance.Frame(DT);
    EXPECT_EQ(Brain->ActiveVirtualCamera(), low);
    high->gameObject().SetActive(true);
    EngineInstance.Frame(DT);
    EXPECT_EQ(Brain->ActiveVirtualCamera(), high);
}

TEST_F(VcamSceneTest, DisablingTheLiveCameraBlendsToTheNext) {
    VirtualCameraComponent* low = MakeCamera("Low", 5, Vec3(10, 0, 0));
    VirtualCameraComponent* high = MakeCamera("High", 20, Vec3(0, 0, 0));
    // With a linear blend the distance covered is proportional to time, so the halfway position
    // can be bounded by simple arithmetic.
    Brain->DefaultBlend.BlendStyle = BlendDefinition::Style::Linear;
    Brain->DefaultBlend.Time = 1.0f;
    // The high camera has to be live before it is disabled. Otherwise the low one would be the
    // first camera seen and would cut in without a blend.
    EngineInstance.Frame(DT);
    ASSERT_EQ(Brain->ActiveVirtualCamera(), high);

    high->SetEnabled(false);
    // 26 frames are 0.52 s of a 1 s blend from x = 0 to x = 10, so the brain should be near x = 5.
    // The bounds of 3 and 7 leave room for a frame of difference in when the blend starts.
    EngineInstance.RunFrames(26, DT);  // about half the blend
    EXPECT_EQ(Brain->ActiveVirtualCamera(), low);
    EXPECT_TRUE(Brain->IsBlending());
    EXPECT_GT(BrainPosition().x, 3.0f);
    EXPECT_LT(BrainPosition().x, 7.0f);

    // Brings the total to 56 frames, or 1.12 s, which is past the end of the 1 s blend.
    EngineInstance.RunFrames(30, DT);
    EXPECT_FALSE(Brain->IsBlending());
    EXPECT_NEAR(BrainPosition().x, 10.0f, 1e-3f);
}

TEST_F(VcamSceneTest, DestroyedLiveCameraHandsOverAndTheBrainKeepsWorking) {
    VirtualCameraComponent* low = MakeCamera("Low", 5, Vec3(10, 0, 0));
    VirtualCameraComponent* high = MakeCamera("High", 20, Vec3(0, 0, 0));
    EngineInstance.Frame(DT);
    // The brain has this camera live when its object goes, so it must drop the reference and
    // choose again instead of using a dead camera.
    GameObject::Destroy(&high->gameObject());
    // This test leaves DefaultBlend as it is, so it waits 4 s for the hand-over to finish before
    // it checks the position.
    EngineInstance.RunFrames(200, DT);
    EXPECT_EQ(Brain->ActiveVirtualCamera(), low);
    EXPECT_NEAR(BrainPosition().x, 10.0f, 1e-3f);
}

// The position is set to something other than the origin, so a brain that wrote a default pose
// would be noticed.
TEST_F(VcamSceneTest, WithoutAnyCameraTheBrainLeavesItsTransformAlone) {
    CameraObject->transform().SetPosition(Vec3(4, 5, 6));
    EngineInstance.RunFrames(3, DT);
    EXPECT_EQ(Brain->ActiveVirtualCamera(), nullptr);
    EXPECT_NEAR(glm::distance(BrainPosition(), Vec3(4, 5, 6)), 0.0f, 1e-5f);
}

// Starts each test with a camera already settled on a target at the origin. The camera's own
// transform is at (50, 50, 50), far from any followed position, so the two sources of its pose
// can't be confused.
class FollowTest : public VcamSceneTest {
protected:
    void SetUp() override {
        Target->transform().SetPosition(Vec3(0, 0, 0));
        Cam->SetFollow(&Target->transform());
        // The camera is not rotated and looks along +Z, so a distance of 10 puts it at (0, 0, -10)
        // for a target at the origin.
        Cam->CameraDistance = 10.0f;
        Cam->XDamping = Cam->YDamping = Cam->ZDamping = 0.5f;
        EngineInstance.Frame(DT);  // the first live frame snaps to the target
    }
    GameObject* Target = GameObject::Create("Target");
    // Built by the base class helper. That works in an initialiser because the base, with its
    // engine, is fully constructed before the members of this class.
    VirtualCameraComponent* Cam = MakeCamera("Follow", 10, Vec3(50, 50, 50));
};

TEST_F(FollowTest, TracksAMovingTargetWithDamping) {
    EXPECT_NEAR(glm::distance(BrainPosition(), Vec3(0, 0, -10)), 0.0f, 1e-3f);
    // The target jumps 5 units in one step. After a single damped frame the camera must have
    // moved, but by less than half of that.
    Target->transform().SetPosition(Vec3(5, 0, 0));
    EngineInstance.Frame(DT);
    EXPECT_GT(BrainPosition().x, 0.0f);
    EXPECT_LT(BrainPosition().x, 2.5f);  // lagging, not jumping
    // 100 frames are 2 s, four times the damping value of 0.5, so the remaining lag has to be
    // under 0.01.
    EngineInstance.RunFrames(100, DT);
    EXPECT_NEAR(glm::distance(BrainPosition(), Vec3(5, 0, -10)), 0.0f, 1e-2f);
}

// Losing the target by destruction differs from clearing Follow: the camera keeps its last
// followed pose and does not go back to its own transform.
TEST_F(FollowTest, DestroyedTargetHoldsTheCameraWhereItWas) {
    Target->transform().SetPosition(Vec3(5, 0, 0));
    EngineInstance.RunFrames(5, DT);
    GameObject::Destroy(Target);
    EngineInstance.Frame(DT);  // the target goes at the end of this frame
    const Vec3 before = BrainPosition();
    // The camera must be between the old target position at x = 0 and the new one at x = 5. Had it
    // already arrived, holding still would look the same as finishing the move.
    ASSERT_GT(before.x, 0.5f);
    ASSERT_LT(before.x, 4.5f);  // still on its way
    EngineInstance.RunFrames(50, DT);
    // The reference to the destroyed target must test as empty, although nobody called
    // SetFollow(nullptr).
    EXPECT_FALSE(Cam->Follow);
    EXPECT_NEAR(glm::distance(BrainPosition(), before), 0.0f, 1e-2f);
}

// Following does not overwrite the camera's own transform, so (50, 50, 50) is still there to
// return to. The return takes a single frame, with no damping on the way.
TEST_F(FollowTest, ClearingFollowReturnsTheCameraToItsOwnTransform) {
    Cam->SetFollow(nullptr);
    EngineInstance.Frame(DT);
    EXPECT_NEAR(glm::distance(BrainPosition(), Vec3(50, 50, 50)), 0.0f, 1e-3f);
}

class ImpulseSceneTest : public VcamSceneTest {
protected:
    // Installed on the base class engine, which already exists when this member is initialised.
    ImpulseSystem& Impulses = ImpulseSystem::Install(EngineInstance);
    // Rests at the origin, and MaxShake relies on that: the length of the brain's position is then
    // the shake itself.
    VirtualCameraComponent* Cam = MakeCamera("Cam", 10, Vec3(0, 0, 0));
    ImpulseSourceComponent* Source = GameObject::Create("Blast")->AddComponent<ImpulseSourceComponent>();

    // Largest distance of the brain from the camera's rest pose over `frames` frames.
    float MaxShake(int frames) {
        // The peak can fall on any frame, so the position is sampled after each one and not just
        // at the end.
        float most = 0.0f;
        for (int i = 0; i < frames; ++i) {
            EngineInstance.Frame(DT);
            most = std::max(most, glm::length(BrainPosition()));
        }
        return most;
    }
};

TEST_F(ImpulseSceneTest, ImpulseFromASourceMovesAListeningCamera) {
    Cam->gameObject().AddComponent<ImpulseListenerComponent>();
    EXPECT_EQ(ImpulseSystem::Current(), &Impulses);
    // Makes the camera live and settled before the impulse, so the movement measured next comes
    // from the impulse alone.
    EngineInstance.Frame(DT);
    ASSERT_TRUE(Source->GenerateImpulseWithForce(2.0f));
    EXPECT_GT(MaxShake(30), 0.05f);
    EngineInstance.RunFrames(100, DT);  // the impulse dies away and the camera settles
    // By now 130 frames, or 2.6 s, have passed since the impulse. The camera must be back at rest,
    // and the count of zero shows that the manager drops impulses that have run out.
    EXPECT_NEAR(glm::length(BrainPosition()), 0.0f, 1e-4f);
    EXPECT_EQ(Impulses.Manager().ActiveCount(), 0u);
}

TEST_F(ImpulseSceneTest, CameraWithoutAnEnabledListenerDoesNotShake) {
    auto* listener = Cam->gameObject().AddComponent<ImpulseListenerComponent>();
    // The impulse itself is still generated, as the assertion below checks. The listener is what
    // passes it to the camera, so with it disabled the brain must not move at all.
    listener->SetEnabled(false);
    EngineInstance.Frame(DT);
    ASSERT_TRUE(Source->GenerateImpulseWithForce(2.0f));
    EXPECT_FLOAT_EQ(MaxShake(30), 0.0f);
}

TEST_F(ImpulseSceneTest, SourceMakesNothingWithoutASystemOrWhenDisabled) {
    Source->SetEnabled(false);
    EXPECT_FALSE(Source->GenerateImpulse());
    Source->SetEnabled(true);
    // Constructing a second engine makes it the current one, and systems are looked up there. The
    // source is enabled again by now, so the missing system is the only reason left for it to
    // refuse.
    Engine other;  // current engine without an impulse system
    EXPECT_EQ(ImpulseSystem::Current(), nullptr);
    EXPECT_FALSE(Source->GenerateImpulse());
}

// Needs no engine, since the registry is reached through a singleton. The names looked up are the
// registered ones, which lack the Component suffix of the classes.
TEST(VcamTypesTest, RegistersComponentsWithTheirFields) {
    RegisterVcamTypes();
    const TypeRegistry& reg = TypeRegistry::Instance();
    // The loop asserts instead of expecting, because the lines after it dereference the result of
    // Find.
    for (const char* name : {"VirtualCamera", "CameraBrain", "ImpulseSource", "ImpulseListener"})
        ASSERT_NE(reg.Find(name), nullptr) << name;
    EXPECT_NE(reg.Find("VirtualCamera")->FindField("Follow"), nullptr);
    EXPECT_NE(reg.Find("VirtualCamera")->FindField("XDamping"), nullptr);
    EXPECT_NE(reg.Find("CameraBrain")->FindField("DefaultBlend"), nullptr);
    EXPECT_NE(reg.Find("ImpulseSource")->FindMethod("GenerateImpulse"), nullptr);
}

}  // namespace
}  // namespace engine
