#pragma once
// The scene's "Particles" pool: declares one object pool per effect template when the scene starts, so
// attack kinds spawn their effects by name (BaseAttack::AttackEffectPrefName) without holding templates.
// Pools live in the engine's ObjectPool system; without that system installed nothing is declared.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

// One named effect of the pool.
struct PooledTemplate {
    std::string Name;              // the name attacks spawn it by
    engine::TemplateRef Template;  // the effect's template
    int Prewarm = 0;               // instances made at once, so the first hit does not build one
};

class ParticlesPool : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    std::vector<PooledTemplate> Effects;

    void OnCreate() override;

    // Declares every entry with the current ObjectPool; entries without a name or template are logged and
    // skipped. Returns how many pools were declared.
    int Declare();
};

}  // namespace Quorlin::Dunmarrow
