#include "engine/render/scene/ParticleSystemComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace engine {
namespace {
// Each effect gets its own seed, in creation order and mixed with the run's --seed: runs stay
// reproducible, yet two effects spawned side by side do not throw identical particles.
uint32_t NextSeed() {
    static uint32_t next = 0;
    return ++next ^ static_cast<uint32_t>(Random::SeedValue() * 0x9E3779B97F4A7C15ull >> 32);
}
}  // namespace

// The bare system plays on construction when PlayOnAwake; here playing waits for OnEnable.
ParticleSystemComponent::ParticleSystemComponent() : _system(ParticleSettings{}, NextSeed()) { _system.Stop(true); }

ParticleSystemComponent::~ParticleSystemComponent() { EnabledList<ParticleSystemComponent>::Remove(_listSlot); }

void ParticleSystemComponent::OnEnable() {
    EnabledList<ParticleSystemComponent>::Add(this, _listSlot);
    if (_system.Settings.PlayOnAwake) Play();
}

void ParticleSystemComponent::OnDisable() {
    EnabledList<ParticleSystemComponent>::Remove(_listSlot);
    // A disabled effect shows nothing; enabling it again starts afresh.
    _system.Stop(true);
}

void ParticleSystemComponent::FollowTransform() {
    _system.SetTransform(transform().Position(), transform().Rotation());
}

void ParticleSystemComponent::Play() {
    // Spawn at the current pose, not where the object was when the effect last ran.
    FollowTransform();
    _system.Play();
}

void ParticleSystemComponent::Emit(int count) {
    FollowTransform();
    _system.Emit(count);
}

void ParticleSystemComponent::Tick(float dtSec, float unscaledDtSec) {
    FollowTransform();
    _system.Simulate(UnscaledTime ? unscaledDtSec : dtSec);
}

}  // namespace engine
