/*
 * Damps the impulse listeners near this object, fires the impulse, then lets a routine put the
 * gain back after a wait. Attack fills the listener list and the saved gain, and RestoreGains
 * consumes both, so the two must not overlap; the running flag that the routine holds keeps a
 * second wave out until the list is empty again.
 */
#include "gameplay/attacks/WaveAttack.h"

#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Physics.h"
#include "engine/vcam/scene/ImpulseListenerComponent.h"
#include "engine/vcam/scene/ImpulseSourceComponent.h"
#include "gameplay/attacks/AttackKindRegistration.h"

namespace Quorlin::Dunmarrow {

namespace {
constexpr float LOWERED_GAIN_SEC = 1.0f;  // how long the centre's listeners stay damped; also the lockout
}  // namespace

void WaveAttack::Attack(engine::Transform& attackTransform, engine::Vec3 direction) {
    (void)attackTransform;
    (void)direction;
    if (_running) return;
    SpawnEffect(transform().Position(), false);
    // The sphere is centred on this component's own object; the transform and direction passed in
    // play no part.
    const auto near = engine::Physics::OverlapSphere(transform().Position(), IgnoredRadius, LayerMask);
    if (!near.empty()) {
        _independentImpulseListeners.clear();
        for (engine::Collider* collider : near) {
            auto* listener = collider->GetComponent<engine::ImpulseListenerComponent>();
            // Colliders without a listener are skipped, so the list holds just the objects whose
            // gain was changed.
            if (!listener) continue;
            _independentImpulseListeners.emplace_back(listener);
            _gain = listener->Gain;
            listener->Gain = MinGain;
        }
    }
    // Comes after the damping, so the near listeners already have MinGain when the impulse is
    // made. With the defaults, a listener at gain 1.0 meets it at 0.2.
    if (ImpulseSource) ImpulseSource->GenerateImpulseWithForce(Impulse);
    StartRoutine(RestoreGains());
}

engine::Routine WaveAttack::RestoreGains() {
    _running = true;
    co_await engine::Wait{LOWERED_GAIN_SEC};
    // A listener can be destroyed during the wait, so each reference is tested again before it is
    // written.
    for (auto& listener : _independentImpulseListeners)
        if (listener) listener->Gain = _gain;
    _independentImpulseListeners.clear();
    _running = false;
}

void WaveAttack::RegisterType() {
    RegisterAttackKind<WaveAttack>("WaveAttack")
        .Field("ImpulseSource", &WaveAttack::ImpulseSource)
        .Field("Impulse", &WaveAttack::Impulse)
        .Field("MinGain", &WaveAttack::MinGain)
        .Field("IgnoredRadius", &WaveAttack::IgnoredRadius)
        .Field("LayerMask", &WaveAttack::LayerMask);
}

}  // namespace Quorlin::Dunmarrow
