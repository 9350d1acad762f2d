#pragma once
// A key of the prize machine. The first touch by an object whose tag contains "player" (any case) while
// a level is being played shakes the camera a little, credits a key and removes the key. Touches outside
// play leave it in place.
#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK::Mechanics::PrizeMachine {

class CollectibleKeyComponent : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr float IMPULSE_FORCE = 0.1f;

    void OnTriggerEnter(engine::Collider& other) override;
    bool AlreadyUsed() const { return _alreadyUsed; }

private:
    // The camera shake controller's impulse source (found by its registered name); quiet when absent.
    static void GenerateImpulse();

    bool _alreadyUsed = false;
};

}  // namespace Quorlin::Casual::SDK::Mechanics::PrizeMachine
