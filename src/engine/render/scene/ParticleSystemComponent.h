#pragma once
// A particle effect on a scene object ("ParticleSystem"). Follows its object's world pose, starts
// playing when enabled if PlayOnAwake, and is simulated by the render system in the animate step (so it
// runs headless too and IsAlive tells when a spawned effect may be destroyed).
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/scene/EnabledList.h"

namespace engine {

class ParticleSystemComponent : public Component {
public:
    bool UnscaledTime = false;  // keeps running during slow motion and pauses

    ParticleSystemComponent();
    ~ParticleSystemComponent() override;
    static const std::vector<ParticleSystemComponent*>& All() { return EnabledList<ParticleSystemComponent>::Items(); }

    ParticleSettings& Settings() { return _system.Settings; }
    ParticleSystem& System() { return _system; }
    const ParticleSystem& System() const { return _system; }

    void Play();
    void Stop(bool clear = false) { _system.Stop(clear); }
    void Clear() { _system.Clear(); }
    void Emit(int count);
    bool IsPlaying() const { return _system.IsPlaying(); }
    bool IsAlive() const { return _system.IsAlive(); }

    // Moves the emitter to the object and advances the simulation.
    void Tick(float dtSec, float unscaledDtSec);

    void OnEnable() override;
    void OnDisable() override;
    size_t& ListSlot() { return _listSlot; }

private:
    void FollowTransform();

    ParticleSystem _system;
    size_t _listSlot = EnabledList<ParticleSystemComponent>::NOT_LISTED;
};

}  // namespace engine
