/*
 * Raises a bridge's cleaned event on request and swaps its default look for the one the
 * environment data picks.
 */
#include "gameplay/zones/LevelBridge.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/LayerMask.h"
#include "flow/EnvironmentData.h"

namespace Quorlin::Dunmarrow {

void LevelBridge::Activate() {
    // Logged so that a headless run's trace shows each cleaned zone opening its way on.
    engine::Log::Info("Bridge activated: " + gameObject().name());
    OnZoneCleaned.Invoke();
}

void LevelBridge::SwitchVisual(const Casual::SDK::EnvironmentData* environmentData) {
    if (!environmentData || BridgeVisual.empty() || environmentData->BridgeVisualID == 0) return;
    const int id = environmentData->BridgeVisualID;
    // The range tests run before the vector is indexed. With three looks, ids 1 and 2 pass and id
    // 3 is reported, as is an entry whose reference is empty.
    if (id < 0 || id >= static_cast<int>(BridgeVisual.size()) || !BridgeVisual[id]) {
        engine::Log::Warning("Bridge '" + gameObject().name() + "' has no visual " + std::to_string(id) + " (it has " +
                             std::to_string(BridgeVisual.size()) + "); keeping its default look");
        return;
    }
    // The default goes off only once the replacement is known to exist, so a bad id cannot leave
    // the bridge without a look.
    if (BridgeVisual[0]) BridgeVisual[0]->SetActive(false);
    BridgeVisual[id]->SetActive(true);
}

void LevelBridge::RegisterType() {
    engine::Register<LevelBridge>("LevelBridge")
        .Field("BridgeVisual", &LevelBridge::BridgeVisual)
        .Field("OnZoneCleaned", &LevelBridge::OnZoneCleaned)
        .Method("Activate", &LevelBridge::Activate);
}

}  // namespace Quorlin::Dunmarrow
