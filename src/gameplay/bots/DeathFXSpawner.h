#pragma once
// On the bot's death its effect template is instantiated at this object's position + Offset, unrotated,
// under the current level's root so that it goes with the level.
#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "gameplay/bots/DamageReaction.h"

namespace Quorlin::Dunmarrow {

class DeathFXSpawner : public DamageReaction {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::TemplateRef FXPref;
    engine::Vec3 Offset{0.0f, 0.2f, 0.0f};

    engine::GameObject* LastSpawned() const { return _spawned.Get(); }

protected:
    void React(const engine::Vec3& damagePoint) override;

private:
    engine::Ref<engine::GameObject> _spawned;
};

}  // namespace Quorlin::Dunmarrow
