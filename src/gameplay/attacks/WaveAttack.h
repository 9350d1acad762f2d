#pragma once
// Sends a shock wave through the impulse-listening cells: the impulse source makes an impulse of force
// Impulse; listeners within IgnoredRadius of the wave's origin answer with gain MinGain for one second
// (so the cells under the fighter barely move). Further waves are ignored during that second.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/scene/LayerMask.h"
#include "gameplay/attacks/BaseAttack.h"

namespace engine {
class ImpulseListenerComponent;
class ImpulseSourceComponent;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class WaveAttack : public BaseAttack {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::ImpulseSourceComponent> ImpulseSource;
    float Impulse = 1.0f;
    float MinGain = 0.2f;
    float IgnoredRadius = 1.0f;
    engine::LayerMask LayerMask;

    void Attack(engine::Transform& attackTransform, engine::Vec3 direction) override;
    bool IsRunning() const { return _running; }

private:
    engine::Routine RestoreGains();

    std::vector<engine::Ref<engine::ImpulseListenerComponent>> _independentImpulseListeners;
    float _gain = 1.0f;  // the gain restored (the last lowered listener's)
    bool _running = false;
};

}  // namespace Quorlin::Dunmarrow
