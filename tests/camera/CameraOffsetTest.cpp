// The camera's breathing around the thumb: pull-back while held, the release swing towards the stick,
// the return, the damping fades, and the follow camera filming the target through them.
#include "camera/CameraFixture.h"
#include "camera/CameraOffsetChanger.h"
#include "engine/vcam/FramingTransposer.h"
#include "flow/GameManager.h"

namespace cameratest {
namespace {

using Quorlin::Dunmarrow::CameraOffsetChanger;

class OffsetFixture : public CameraFixture {
protected:
    void Build(bool useOffsetXZ = true) {
        MakeJoystick();
        MakeRig();
        changer = engine::GameObject::Create("Rig")->AddComponent<CameraOffsetChanger>();
        changer->UseYOffset = true;
        changer->UseOffsetXZ = useOffsetXZ;
        changer->VirtualCamera = vcam;
        changer->OffsetSettings = {Quorlin::Dunmarrow::OffsetSettings{}};
        Run(0.04f);
    }
    Vec3 Offset() const { return vcam->Offset; }

    CameraOffsetChanger* changer = nullptr;
};

struct ReleaseCase {
    const char* name;
    Vec2 drag;   // window fraction from the centre, y down
    Vec3 swing;  // expected target of the release swing
};

class ReleaseSwingTest : public OffsetFixture, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseSwingTest, PullsBackWhileHeldSwingsTowardsTheStickThenReturnsToRest) {
    Build();
    EXPECT_EQ(changer->Joystick.Get(), joystick);  // found in the scene when not set
    const ReleaseCase& c = GetParam();
    Down();
    if (c.drag != Vec2(0.0f)) Drag(CENTRE + c.drag);
    Run(0.6f);
    ExpectVec(Offset(), Vec3(0, 0, -2));  // pulled back while the thumb is down

    Up(CENTRE + c.drag);
    Run(0.1f);
    EXPECT_LT(Offset().z, -2.0f);  // swinging, starting from where it was
    EXPECT_GT(Offset().z, -6.0f);
    Run(0.6f);  // the swing is over; the return waits out its delay
    ExpectVec(Offset(), c.swing);
    ExpectVec(changer->CurrentOffset(), c.swing);
    Run(0.9f);
    ExpectVec(Offset(), Vec3(0.0f));  // back at rest
    EXPECT_FALSE(changer->IsTweening());
}

INSTANTIATE_TEST_SUITE_P(Sticks, ReleaseSwingTest,
                         ::testing::Values(ReleaseCase{"AtRest", {0, 0}, {0, 0, -6}},
                                           ReleaseCase{"RightUp", {0.2f, -0.2f}, {2, 2, -6}},
                                           ReleaseCase{"Left", {-0.25f, 0}, {-2, 0, -6}},
                                           // x is inside the dead zone: only the downward swing remains
                                           ReleaseCase{"AlmostStraightDown", {0.004f, 0.3f}, {0, -2, -6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffsetFixture, APressDuringTheSwingIsIgnoredAndAHeldThumbReturnsToThePulledBackOffset) {
    Build();
    Down();
    Run(0.6f);
    Up();
    Run(0.2f);
    const float during = Offset().z;
    Down();  // the swing is running: no pull-back
    Run(0.1f);
    EXPECT_LT(Offset().z, during);  // still heading for -6
    Run(0.4f);
    ExpectVec(Offset(), Vec3(0, 0, -6));
    Run(1.0f);  // the delayed return goes to the pulled-back offset while the thumb is held
    ExpectVec(Offset(), Vec3(0, 0, -2));

    Up();  // a release cuts whatever runs and swings from the current offset
    Run(0.04f);
    EXPECT_LT(Offset().z, -2.0f);
    EXPECT_GT(Offset().z, -3.5f);
}

TEST_F(OffsetFixture, WithoutTheSidewaysSwingOnlyZMovesAndXYKeepTheirStartValues) {
    MakeJoystick();
    MakeRig();
    vcam->Offset = Vec3(1.0f, 0.5f, 0.0f);
    changer = engine::GameObject::Create("Rig")->AddComponent<CameraOffsetChanger>();
    changer->UseYOffset = true;
    changer->UseOffsetXZ = false;
    changer->VirtualCamera = vcam;
    changer->OffsetSettings = {Quorlin::Dunmarrow::OffsetSettings{}};
    Run(0.04f);
    Down();
    Drag(CENTRE + Vec2(0.3f, -0.3f));
    Run(0.6f);
    ExpectVec(Offset(), Vec3(1.0f, 0.5f, -2.0f));
    Up(CENTRE + Vec2(0.3f, -0.3f));
    Run(0.7f);
    ExpectVec(Offset(), Vec3(1.0f, 0.5f, -6.0f));
}

TEST_F(OffsetFixture, SwitchedOffOrDuringGameOverThePointerLeavesTheOffsetAlone) {
    auto* gmObject = engine::GameObject::Create("GameManager");
    auto* gm = gmObject->AddComponent<Quorlin::Casual::SDK::GameManager>();
    gm->SetEnabled(false);
    gm->GameOver = false;
    Build();
    Down();
    Run(0.1f);
    Up();
    gm->GameOver = true;  // the level ends mid-swing: the swing and its return still play out
    Run(0.2f);
    EXPECT_LT(Offset().z, -2.0f);
    Run(1.5f);
    ExpectVec(Offset(), Vec3(0.0f));
    Down();
    Run(0.6f);
    ExpectVec(Offset(), Vec3(0.0f));
    Up();
    Run(0.6f);
    ExpectVec(Offset(), Vec3(0.0f));

    gm->GameOver = false;
    changer->UseYOffset = false;
    Down();
    Run(0.3f);
    Up();
    Run(0.3f);
    ExpectVec(Offset(), Vec3(0.0f));
    changer->Jump(true);
    changer->Jump(false);
    ExpectVec(Offset(), Vec3(0.0f));
}

TEST_F(OffsetFixture, AnAttackTypeWithoutSettingsFilmsWithTheDefaultsInsteadOfFaulting) {
    Build();
    changer->OffsetSettings.clear();
    Down();
    Run(0.6f);
    Up();
    Run(0.7f);
    ExpectVec(Offset(), Vec3(0, 0, -6));
}

TEST_F(OffsetFixture, DampingIsSetOnStartFadesOutAtTheEndAndBackInAtTheStart) {
    Build();
    EXPECT_FLOAT_EQ(vcam->XDamping, 2.0f);
    EXPECT_FLOAT_EQ(vcam->YDamping, 2.0f);
    EXPECT_FLOAT_EQ(vcam->ZDamping, 2.0f);
    changer->SetZeroDumping();
    Run(0.5f);
    EXPECT_GT(vcam->XDamping, 0.0f);
    EXPECT_LT(vcam->XDamping, 2.0f);
    Run(0.56f);
    EXPECT_FLOAT_EQ(vcam->XDamping, 0.0f);
    EXPECT_FLOAT_EQ(vcam->ZDamping, 0.0f);
    changer->SetDefaultDumping();
    Run(0.06f);
    EXPECT_GT(vcam->YDamping, 0.0f);
    EXPECT_LT(vcam->YDamping, 2.0f);
    Run(0.14f);
    EXPECT_FLOAT_EQ(vcam->YDamping, 2.0f);
    EXPECT_FLOAT_EQ(changer->CurrentDumping(), 2.0f);
}

// Where the brain must put the camera with no lag: framed target plus the camera-space offset.
Vec3 Undamped(const engine::VirtualCameraComponent& cam, const Vec3& target) {
    engine::FramingTransposer body;
    body.CameraDistance = cam.CameraDistance;
    body.ScreenX = cam.ScreenX;
    body.ScreenY = cam.ScreenY;
    engine::LensSettings lens = cam.Camera().Lens;
    const engine::Quat rotation = cam.transform().Rotation();
    return body.DesiredPosition(engine::Pose{target, engine::math::Identity()}, rotation, lens) + rotation * cam.Offset;
}

TEST_F(OffsetFixture, TheFollowCameraTracksAMovingTargetWithTheDampingAndTheOffset) {
    Build();
    vcam->ScreenY = 0.62f;
    Down();
    Run(0.6f);  // offset (0, 0, -2)
    // Damped: the camera trails a running target, then settles on the framing.
    for (int i = 0; i < 50; ++i) {
        target->transform().Translate(Vec3(0, 0, 6.0f * DT));
        eng.Frame(DT);
    }
    const Vec3 lagging = brain->transform().Position();
    const Vec3 wanted = Undamped(*vcam, target->transform().Position());
    EXPECT_LT(lagging.z, wanted.z - 0.5f);
    Run(4.0f);
    ExpectVec(brain->transform().Position(), Undamped(*vcam, target->transform().Position()), 2e-2f);
    EXPECT_LT(Undamped(*vcam, Vec3(0.0f)).z, -10.0f);  // behind the target and above it
    EXPECT_GT(Undamped(*vcam, Vec3(0.0f)).y, 12.0f);

    // Without damping (level end) it keeps the framing exactly every frame.
    changer->SetZeroDumping();
    Run(1.1f);
    for (int i = 0; i < 10; ++i) {
        target->transform().Translate(Vec3(0.3f, 0, 0.2f));
        eng.Frame(DT);
        ExpectVec(brain->transform().Position(), Undamped(*vcam, target->transform().Position()), 1e-3f);
    }
}

}  // namespace
}  // namespace cameratest
