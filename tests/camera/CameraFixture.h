/*
 * Gives camera tests a running engine that can be steered by thumb. SetUp registers the types and
 * installs the game systems, MakeJoystick and MakeRig build the scene on request, and the pointer
 * helpers and Run move time forward. Each pointer helper queues one event and runs one frame, so
 * it also costs 0.02 seconds of game time. The object pointers own nothing and stay null until
 * their builder has run or the test sets them.
 */
#pragma once
// A headless engine with tweens, impulses and the interface, a real camera rig (brain, follow camera,
// target) and a full-screen floating joystick driven by real pointer events.
#include <gtest/gtest.h>

#include <memory>

#include "camera/CameraTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "engine/vcam/scene/CameraBrainComponent.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"
#include "frame/GameSystems.h"

namespace cameratest {

using engine::Vec2;
using engine::Vec3;
constexpr float DT = 0.02f;
const Vec2 CENTRE{0.5f, 0.5f};

// Compares axis by axis, so a failure shows which axis is off; the tolerance applies to each axis
// and not to the distance.
inline void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch is global, so TearDown has to turn the console back on for the tests that
        // follow.
        engine::Log::SetConsoleEnabled(false);
        engine::RegisterUiTypes();
        Quorlin::Dunmarrow::RegisterCameraTypes();
        eng.Input().SetScreenSize(540, 960);
        Quorlin::AppSDK::InstallGameSystems(eng);
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    void MakeJoystick() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        engine::GameObject* area = engine::GameObject::Create("JoystickArea", &canvas->transform());
        auto* rt = area->AddComponent<engine::RectTransform>();
        // Anchors from (0, 0) to (1, 1) stretch the area over its parent, so a press at CENTRE
        // lands on the joystick.
        rt->AnchorMin = {0, 0};
        rt->AnchorMax = {1, 1};
        joystick = area->AddComponent<engine::FloatingJoystick>();
    }

    // The brain on "Main Camera" and a follow camera looking down 50 degrees at Target.
    void MakeRig() {
        brain = engine::GameObject::Create("Main Camera")->AddComponent<engine::CameraBrainComponent>();
        target = engine::GameObject::Create("Target");
        engine::GameObject* camObject = engine::GameObject::Create("CM FollowCamera");
        camObject->transform().SetEulerAngles(Vec3(50, 0, 0));
        vcam = camObject->AddComponent<engine::VirtualCameraComponent>();
        vcam->CameraDistance = 20.0f;
        vcam->SetFollow(&target->transform());
    }

    void Pointer(engine::InputEventType type, Vec2 at) {
        eng.Input().Queue({type, at, std::string(), 0});
        eng.Frame(DT);
    }
    void Down(Vec2 at = CENTRE) { Pointer(engine::InputEventType::PointerDown, at); }
    void Drag(Vec2 at) { Pointer(engine::InputEventType::PointerMove, at); }
    void Up(Vec2 at = CENTRE) { Pointer(engine::InputEventType::PointerUp, at); }
    // Adding 0.5 before the cast rounds to the nearest frame. 0.6 / 0.02 can come out just under
    // 30, and plain truncation would then lose a frame.
    void Run(float seconds) { eng.RunFrames(static_cast<int>(seconds / DT + 0.5f), DT); }

    engine::Engine eng;
    engine::FloatingJoystick* joystick = nullptr;
    engine::CameraBrainComponent* brain = nullptr;
    engine::VirtualCameraComponent* vcam = nullptr;
    engine::GameObject* target = nullptr;
};

}  // namespace cameratest
