// Which camera is live and what it follows (GameManager), the blend-finished report, and the small
// camera-side components; the main scene's rig as shipped.
#include "app/GameTypes.h"
#include "camera/CameraBlendFinishedHandler.h"
#include "camera/CameraController.h"
#include "camera/CameraFixture.h"
#include "camera/CameraOffsetChanger.h"
#include "camera/CameraRotation.h"
#include "camera/FX_Track_Player.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "flow/GameManager.h"
#include "gameplay/fighter/PlayerController.h"

namespace cameratest {
namespace {

using namespace Quorlin::Dunmarrow;
using Quorlin::Casual::SDK::GameManager;

// Adds bare cameras and a manager to the base fixture, so that a test can call single GameManager
// methods by hand.
class RigFixture : public CameraFixture {
protected:
    // Cameras made without a priority share the value 10, so the first test tells them apart by
    // their active state alone.
    engine::VirtualCameraComponent* Camera(const std::string& name, int priority = 10) {
        auto* cam = engine::GameObject::Create(name)->AddComponent<engine::VirtualCameraComponent>();
        cam->Priority = priority;
        return cam;
    }
    GameManager* Manager() {
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->SetEnabled(false);  // its start-up flow is not under test
        return gm;
    }
};

TEST_F(RigFixture, SetCamsActivationsLeavesOnlyTheFirstCameraActiveAndActivateCamSwitches) {
    brain = engine::GameObject::Create("Main Camera")->AddComponent<engine::CameraBrainComponent>();
    GameManager* gm = Manager();
    auto *a = Camera("A"), *b = Camera("B"), *c = Camera("C");
    gm->VirtualCameras = {a, nullptr, b, c};  // an empty entry is skipped
    gm->SetCamsActivations();
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_FALSE(c->gameObject().activeSelf());
    // The objects' active state is checked right after the call, but the brain's live camera only
    // after a frame has let the brain update.
    eng.Frame(DT);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);

    // The index counts the empty entry too, so C is at 3 and the gap at 1.
    gm->ActivateCam(3);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(c->gameObject().activeSelf());
    EXPECT_EQ(gm->_currentCam, 3);
    eng.Frame(DT);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);
    // The list has entries 0 to 3, so 4 is the first index past the end and -1 lies below the
    // start. A bad index must leave both the stored index and the active camera alone.
    for (int bad : {4, 17, -1}) {
        gm->ActivateCam(bad);
        EXPECT_EQ(gm->_currentCam, 3);
        EXPECT_TRUE(c->gameObject().activeSelf());
    }
    gm->ActivateCam(1);  // an empty entry: the current camera goes off, nothing comes on
    EXPECT_FALSE(c->gameObject().activeSelf());
    // Starts again from the first entry, even though the current index points at the empty one.
    gm->SetCamsActivations();
    EXPECT_EQ(gm->_currentCam, 0);
    EXPECT_TRUE(a->gameObject().activeSelf());

    gm->VirtualCameras.clear();
    gm->SetCamsActivations();  // nothing to do, nothing breaks
    gm->ActivateCam(0);
}

TEST_F(RigFixture, EveryCameraFollowsTheCurrentPlayerWhileTrackingIsOn) {
    GameManager* gm = Manager();
    auto *a = Camera("A"), *b = Camera("B");
    gm->VirtualCameras = {a, b};
    gm->AddPlayerTransformToCam();  // no player yet
    EXPECT_FALSE(a->Follow.Raw());

    auto* fighter = engine::GameObject::Create("Fighter");
    auto* player = fighter->AddComponent<Quorlin::Casual::SDK::PlayerController>();
    player->SetEnabled(false);
    gm->CurrentPlayerController = player;
    // Having a player is not enough: with tracking off the call must leave Follow unset.
    gm->_isTracking = false;
    gm->AddPlayerTransformToCam();
    EXPECT_FALSE(a->Follow.Raw());
    gm->_isTracking = true;
    gm->AddPlayerTransformToCam();
    // Both cameras in the list get the target, not just the current one, so a later switch finds
    // its camera already following.
    EXPECT_EQ(a->Follow.Get(), fighter);
    EXPECT_EQ(b->Follow.Get(), fighter);
}

TEST_F(RigFixture, BlendFinishedFiresOnceWhenTheAwaitedCameraIsLiveAndTheBlendIsOver) {
    brain = engine::GameObject::Create("Main Camera")->AddComponent<engine::CameraBrainComponent>();
    // A linear blend of 0.5 seconds gives the runs below a known length to work against: 0.3
    // seconds ends inside the blend, and 0.4 more, 0.7 in total, ends after it.
    brain->DefaultBlend.BlendStyle = engine::BlendDefinition::Style::Linear;
    brain->DefaultBlend.Time = 0.5f;
    auto* handler = brain->gameObject().AddComponent<CameraBlendFinishedHandler>();
    int fired = 0;
    // The event belongs to the class and not to one handler, and the listener holds a local by
    // reference, so it has to be removed before the test ends.
    auto id = CameraBlendFinishedHandler::OnBlendFinished.AddListener([&] { ++fired; });
    Camera("A", 10)->transform().SetPosition(Vec3(10, 0, 0));
    auto* next = Camera("B", 5);
    eng.RunFrames(3, DT);

    // The wait starts while B, at priority 5, is still behind A at 10. Awaiting a camera does not
    // make it live; raising its priority to 20 below does.
    handler->SwitchCamera(next);
    Run(0.2f);
    EXPECT_EQ(fired, 0);  // B is not live yet
    next->Priority = 20;
    Run(0.3f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(fired, 0);
    Run(0.4f);
    EXPECT_EQ(fired, 1);
    // The handler switches itself off after its report, and the further half second must bring no
    // second one.
    EXPECT_FALSE(handler->enabled());
    Run(0.5f);
    EXPECT_EQ(fired, 1);

    // An awaited camera that dies ends the wait quietly.
    auto* doomed = Camera("C", 1);
    handler->SwitchCamera(doomed);
    // C goes away while it is awaited. The handler must switch off with the count still at 1, not
    // wait on for a camera that cannot become live.
    engine::GameObject::Destroy(&doomed->gameObject());
    Run(0.1f);
    EXPECT_FALSE(handler->enabled());
    EXPECT_EQ(fired, 1);
    CameraBlendFinishedHandler::OnBlendFinished.RemoveListener(id);
}

TEST_F(RigFixture, CameraControllerKeepsItsOffsetFromThePlayerOnTheChosenAxes) {
    struct Case {
        CameraController::CameraAxis axis;
        // On an axis that is not followed the camera keeps its own value. For X, the player's 2
        // plus the offset 1 gives 3, while y and z stay at 10 and -8.
        Vec3 expected;
    };
    // Camera at (1, 10, -8), player from (0, 0, 0) to (2, 1, 3): offset (1, 10, -8).
    const Case cases[] = {{CameraController::CameraAxis::All, {3, 11, -5}},
                          {CameraController::CameraAxis::X, {3, 10, -8}},
                          {CameraController::CameraAxis::Y, {1, 11, -8}},
                          {CameraController::CameraAxis::Z, {1, 10, -5}}};
    auto* player = engine::GameObject::Create("Fighter");
    // Nothing hands the player to the controller, so it has to find the object in the scene, and
    // the tag marks it.
    player->SetTag("Player");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        // The case before left the player at (2, 1, 3). It has to be back at the origin before
        // InitializeCamera for the offset to be (1, 10, -8).
        player->transform().SetPosition(Vec3(0.0f));
        auto* cam = engine::GameObject::Create("Cam")->AddComponent<CameraController>();
        cam->transform().SetPosition(Vec3(1, 10, -8));
        cam->FollowAxis = c.axis;
        eng.Frame(DT);
        ExpectVec(cam->transform().Position(), Vec3(1, 10, -8));  // uninitialized: stays
        cam->InitializeCamera();
        player->transform().SetPosition(Vec3(2, 1, 3));
        eng.Frame(DT);
        ExpectVec(cam->transform().Position(), c.expected);
        // The reset must work at once, so the position is checked without a frame in between.
        cam->ResetCameraPosition();
        ExpectVec(cam->transform().Position(), Vec3(1, 10, -8));
        engine::GameObject::Destroy(&cam->gameObject());
        // Destruction is completed by a frame, so the old camera is gone before the next case
        // creates its own.
        eng.Frame(DT);
    }
}

TEST_F(RigFixture, TrackedEffectsStayOnTheFighterAndRotationSpins) {
    auto* player = engine::GameObject::Create("Fighter");
    player->SetTag("Player");
    auto* fx = engine::GameObject::Create("Fx");
    fx->transform().SetEulerAngles(Vec3(0, 30, 0));
    fx->AddComponent<FX_Track_Player>();
    // The fighter is moved after the effect got its component, so the effect has to pick up the
    // new position during the frame.
    player->transform().SetPosition(Vec3(4, 0, 2));
    player->transform().SetEulerAngles(Vec3(0, 90, 0));
    eng.Frame(DT);
    ExpectVec(fx->transform().Position(), Vec3(4, 0, 2));
    EXPECT_NEAR(fx->transform().EulerAngles().y, 30.0f, 1e-3f);  // rotation is its own

    auto* spinner = engine::GameObject::Create("Spinner")->AddComponent<CameraRotation>();
    // 50 frames of 0.02 seconds make one second, so the yaw reached equals the speed in degrees a
    // second.
    eng.RunFrames(50, DT);
    EXPECT_NEAR(spinner->transform().EulerAngles().y, 5.0f, 1e-2f);  // 5 degrees a second
}

TEST_F(RigFixture, TheMainSceneFilmsTheFighterFromBehindAndAboveWithTheBreathingRig) {
    // The content root and the types come first: the load looks the scene up under the root, and
    // the instances are built from registered types.
    engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
    Quorlin::Casual::SDK::RegisterGameTypes();
    RegisterCameraTypes();
    std::vector<std::string> errors;
    engine::TemplateRef scene = engine::Resources::Load("scenes/main_scene", &errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());
    // Only the camera objects: the rest of the scene starts the game's whole flow.
    engine::TemplateNode cameras;
    for (const engine::TemplateNode& node : scene->Root().children)
        if (node.name == "Main Camera" || node.name == "CM FollowCamera") cameras.children.push_back(node);
    // The loop looks only at the direct children of the root, so a camera that is renamed or
    // nested deeper stops the test here.
    ASSERT_EQ(cameras.children.size(), 2u);
    engine::Template cameraTemplate(scene->File(), "scenes/main_scene", cameras, 3);
    EXPECT_EQ(engine::InstantiateChildrenInto(cameraTemplate, eng.ActiveScene()).size(), 2u);
    eng.RunFrames(2, DT);
    auto* rig = eng.FindObjectOfType<CameraOffsetChanger>();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->UseYOffset);
    ASSERT_TRUE(rig->VirtualCamera);
    EXPECT_EQ(rig->VirtualCamera->name(), "CM FollowCamera");
    const Vec3 forward = rig->VirtualCamera->transform().Forward();
    // Forward has length 1, so its y is minus the sine of the downward angle. At 50 degrees y is
    // about -0.766, and the arcsine of 0.766 gives 50 back; the check accepts 45 to 55.
    const float down = glm::degrees(std::asin(-forward.y));
    EXPECT_NEAR(down, 50.0f, 5.0f);
    EXPECT_GT(forward.z, 0.0f);  // looking ahead along the field
    EXPECT_NE(eng.FindObjectOfType<engine::CameraBrainComponent>(), nullptr);
}

}  // namespace
}  // namespace cameratest
