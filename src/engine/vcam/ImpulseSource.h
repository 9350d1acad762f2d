#pragma once
// Makes impulses of one definition into a world's impulse manager, at a position the owner supplies
// (its transform's, when wrapped by a scene component).
#include "engine/core/Ref.h"
#include "engine/vcam/ImpulseDefinition.h"
#include "engine/vcam/ImpulseManager.h"

namespace engine {

class ImpulseSource {
public:
    ImpulseSource() = default;
    explicit ImpulseSource(ImpulseManager& manager) : Manager(manager) {}

    Ref<ImpulseManager> Manager;              // where impulses go; a source without one makes none
    ImpulseDefinition Definition;             // copied into each impulse, so later edits affect only new ones
    Vec3 DefaultVelocity{0.0f, -1.0f, 0.0f};  // direction (and force 1) when only a force is given

    // Each returns false when no impulse was made (no manager, or a zero velocity).
    bool GenerateImpulse(const Vec3& position);               // DefaultVelocity
    bool GenerateImpulse(const Vec3& position, float force);  // DefaultVelocity scaled by force
    bool GenerateImpulse(const Vec3& position, const Vec3& velocity);
};

}  // namespace engine
