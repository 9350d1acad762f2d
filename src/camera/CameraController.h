#pragma once
// A plain follow camera that moves its own transform (no virtual cameras): after every frame update it
// keeps the offset it had from the fighter when it was initialized, on all axes or on one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Quorlin::Dunmarrow {

class CameraController : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    enum class CameraAxis : int { All = 0, X = 1, Y = 2, Z = 3 };
    static inline const std::string PLAYER_TAG = "Player";

    CameraAxis FollowAxis = CameraAxis::All;
    engine::Ref<engine::GameObject> player;  // looked up again by tag while empty
    engine::Vec3 offset{0.0f};               // own position minus the player's, taken at initialization
    engine::Vec3 CameraDefaultPosition{0.0f};
    bool isInitialized = false;

    void InitializeCamera();
    void ResetCameraPosition();
    void OnAfterFrame() override;
};

}  // namespace Quorlin::Dunmarrow
