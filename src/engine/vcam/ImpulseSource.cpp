/*
 * The shorter overloads derive a velocity from DefaultVelocity and forward it to the last one,
 * which alone looks up the manager. A negative force reverses the direction.
 */
#include "engine/vcam/ImpulseSource.h"

namespace engine {

bool ImpulseSource::GenerateImpulse(const Vec3& position) { return GenerateImpulse(position, DefaultVelocity); }

bool ImpulseSource::GenerateImpulse(const Vec3& position, float force) {
    return GenerateImpulse(position, DefaultVelocity * force);
}

bool ImpulseSource::GenerateImpulse(const Vec3& position, const Vec3& velocity) {
    ImpulseManager* manager = Manager.Get();
    return manager && manager->AddImpulse(Definition, position, velocity);
}

}  // namespace engine
