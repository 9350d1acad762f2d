/*
 * Registers the collectible types with the type registry in one call. Most types bring their own
 * RegisterType, while Gem and GemsObserver are registered directly here. A new collectible type
 * has to be added to this function to be registered along with the others.
 */
#include "gameplay/collectibles/CollectibleTypes.h"

#include "engine/assets/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "gameplay/collectibles/CollectibleItemTrigger.h"
#include "gameplay/collectibles/CollectibleKeyComponent.h"
#include "gameplay/collectibles/CollectiblesMagnit.h"
#include "gameplay/collectibles/Fever.h"
#include "gameplay/collectibles/GUIEffectSpawner.h"
#include "gameplay/collectibles/Gem.h"
#include "gameplay/collectibles/GemsObserver.h"

namespace Quorlin::Dunmarrow {

void RegisterCollectibleTypes() {
    // Makes repeated calls harmless: only the first one in the process registers anything.
    static bool done = false;
    if (done) return;
    done = true;
    using Casual::SDK::CollectibleItemTrigger;
    using Casual::SDK::Mechanics::PrizeMachine::CollectibleKeyComponent;

    Fever::RegisterType();

    GUIEffectSpawner::RegisterType();

    CollectibleItemTrigger::RegisterType();

    CollectibleKeyComponent::RegisterType();

    CollectiblesMagnit::RegisterType();

    engine::Register<Gem>("Gem");
    // The strings are the names the fields are registered under, separate from the C++
    // identifiers, so renaming a member does not change them.
    engine::Register<GemsObserver>("GemsObserver")
        .Field("MoveSpeed", &GemsObserver::MoveSpeed)
        .Field("DistanceWhenIntoPlayer", &GemsObserver::DistanceWhenIntoPlayer);
}

}  // namespace Quorlin::Dunmarrow
