/*
 * Adds a deformer to each usable zone of the current level and ties them to one shared effector.
 * ArenaLevel must already hold the level's root and zones, because they are read once per call.
 */
#include "gameplay/zones/LevelEffectorInitializer.h"

#include "deform/ObjectTransformEffectorDeformer.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/LayerMask.h"
#include "gameplay/zones/ArenaLevel.h"
#include "gameplay/zones/LevelZone.h"

namespace Quorlin::Dunmarrow {

void LevelEffectorInitializer::Initialize() {
    if (!Effector) {
        engine::Log::Warning("LevelEffectorInitializer on '" + gameObject().name() +
                             "' has no Effector; the zones get no deformer");
        return;
    }
    if (engine::Transform* root = ArenaLevel::Root()) Effector->transform().SetParent(root);
    const auto& zones = ArenaLevel::Zones();
    for (size_t i = 0; i < zones.size(); ++i) {
        // A zone of another type or without cells is skipped but still uses up its index, so if
        // entry 0 is skipped no new deformer starts active.
        auto* zone = dynamic_cast<LevelZone*>(zones[i].Get());
        if (!zone || !zone->CellsRoot) continue;
        auto* deformer = zone->CellsRoot->AddComponent<ObjectTransformEffectorDeformer>();
        zone->ObjectTransformEffectorDeformer = deformer;
        // Height and effector are set before Activate, so the deformer that starts active already
        // has both.
        deformer->TranslateY = TranslateY;
        deformer->SetEffector(Effector->transform());
        deformer->Activate(i == 0);
    }
}

void LevelEffectorInitializer::RegisterType() {
    engine::Register<LevelEffectorInitializer>("LevelEffectorInitializer")
        .Field("Effector", &LevelEffectorInitializer::Effector)
        .Field("TranslateY", &LevelEffectorInitializer::TranslateY)
        .Method("Initialize", &LevelEffectorInitializer::Initialize);
}

}  // namespace Quorlin::Dunmarrow
