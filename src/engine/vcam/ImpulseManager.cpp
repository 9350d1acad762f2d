/*
 * Stores each impulse with its start time on a clock that Update moves forward. A query works out
 * from the impulse's age and travel delay how far its signal has played at that position, then
 * adds the weakened result to the sum. Queries change nothing, so many listeners can ask within
 * one frame.
 */
#include "engine/vcam/ImpulseManager.h"

#include <algorithm>

#include "engine/vcam/VcamMath.h"

namespace engine {

bool ImpulseManager::AddImpulse(const ImpulseDefinition& definition, const Vec3& origin, const Vec3& velocity) {
    // The negated test also refuses a velocity whose length is NaN.
    if (!(glm::length(velocity) > 0.0f)) return false;
    if (_impulses.size() >= MAX_IMPULSES) _impulses.erase(_impulses.begin());
    _impulses.push_back({definition, origin, velocity, _time, vcam::Hash32(++_sequence)});
    return true;
}

void ImpulseManager::Update(float dt) {
    if (dt > 0.0f) _time += dt;
    std::erase_if(_impulses, [this](const Impulse& i) {
        // The lifetime includes the longest travel time, so a distant listener still gets the
        // whole envelope.
        return _time - i.StartTime >= static_cast<double>(i.Definition.TotalDuration());
    });
}

bool ImpulseManager::GetImpulseAt(const Vec3& position, bool distance2D, int channelMask, Vec3& outPosition,
                                  Quat& outRotation) const {
    outPosition = Vec3(0.0f);
    outRotation = math::Identity();
    bool found = false;
    for (const Impulse& impulse : _impulses) {
        const ImpulseDefinition& def = impulse.Definition;
        if ((def.ImpulseChannel & channelMask) == 0) continue;
        Vec3 delta = position - impulse.Origin;
        if (distance2D) delta.y = 0.0f;
        const float distance = glm::length(delta);
        if (distance > def.Reach()) continue;
        const float delay = def.ArrivalDelay(distance);
        if (delay > ImpulseDefinition::MAX_PROPAGATION_DELAY) continue;
        // With default settings, an impulse 0.5 s old heard from 20 units away has a delay of
        // about 0.058 s, so t is about 0.442.
        const float t = static_cast<float>(_time - impulse.StartTime) - delay;
        if (t < 0.0f || t >= def.TimeEnvelope.Duration()) continue;  // not arrived yet, or already passed
        const float strength = def.DissipationAt(distance);
        if (strength <= 0.0f) continue;
        const Pose signal = def.Signal(t, impulse.Velocity, impulse.Seed);
        outPosition += signal.Position * strength;
        outRotation = outRotation * vcam::ScaleRotation(signal.Rotation, strength);
        found = true;
    }
    return found;
}

}  // namespace engine
