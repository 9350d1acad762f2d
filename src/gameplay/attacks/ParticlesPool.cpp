/*
 * Turns the Effects list into named pools in the current object pool, from which attacks later
 * spawn by the same name. It runs once at creation and only registers factories; without an object
 * pool it logs a warning and declares nothing.
 */
#include "gameplay/attacks/ParticlesPool.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/pool/ObjectPool.h"

namespace Quorlin::Dunmarrow {

// At creation, so the pools exist before any fighter in the same scene starts and strikes.
void ParticlesPool::OnCreate() { Declare(); }

int ParticlesPool::Declare() {
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    if (!pool) {
        engine::Log::Warning("ParticlesPool on '" + gameObject().name() +
                             "': no object pool installed; effects stay off");
        return 0;
    }
    int declared = 0;
    for (size_t i = 0; i < Effects.size(); ++i) {
        const PooledTemplate& entry = Effects[i];
        // A faulty entry is logged with its index and skipped, so the others still get their
        // pools; three entries of which one has no name return 2.
        if (entry.Name.empty() || !entry.Template) {
            engine::Log::Error("ParticlesPool on '" + gameObject().name() + "': Effects/" + std::to_string(i) +
                               " needs both a Name and a Template; skipped");
            continue;
        }
        // The factory captures its own copy of the template reference, so it does not depend on
        // the entry staying in Effects.
        engine::TemplateRef tpl = entry.Template;
        pool->RegisterPool(
            entry.Name, [tpl](engine::Transform* parent) { return engine::Instantiate(tpl, parent); },
            entry.Prewarm < 0 ? 0 : entry.Prewarm);
        ++declared;
    }
    return declared;
}

void ParticlesPool::RegisterType() {
    engine::Register<ParticlesPool>("ParticlesPool").Field("Effects", &ParticlesPool::Effects);
}

}  // namespace Quorlin::Dunmarrow
