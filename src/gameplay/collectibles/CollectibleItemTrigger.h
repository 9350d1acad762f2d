#pragma once
// A coin. The first touch of the fighter while a level is being played sets it flying into the fighter,
// at up to MoveSpeed world units per frame (not per second: it must catch a running fighter); within
// StopMoveToPlayerDistance of the fighter's root it credits a small or big coin and is destroyed.
// Touches outside play leave the coin where it is, so no coin is spent without being credited.
#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK {

class CollectibleItemTrigger : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string PLAYER_TAG = "Player";

    bool isBigItem = false;
    float StopMoveToPlayerDistance = 1.0f;
    float MoveSpeed = 10.0f;  // world units per frame

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool IsUsed() const { return _used; }
    bool IsRunning() const { return _running; }

private:
    bool _used = false;
    bool _running = false;
    float _stopMoveToPlayerDistanceSqr = 1.0f;
};

}  // namespace Quorlin::Casual::SDK
