#pragma once
// On a one-off reward effect: destroys its object once every particle system under it has died out, or
// after MaxLifetime seconds, so effects spawned on every pickup never pile up under the fighter.
#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK {

class EffectLifetime : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float MaxLifetime = 4.0f;  // seconds of game time

    void OnFrame() override;

private:
    float _age = 0.0f;
};

}  // namespace Quorlin::Casual::SDK
