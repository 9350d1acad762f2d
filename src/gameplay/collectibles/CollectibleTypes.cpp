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
    static bool done = false;
    if (done) return;
    done = true;
    using Casual::SDK::CollectibleItemTrigger;
    using Casual::SDK::Mechanics::PrizeMachine::CollectibleKeyComponent;

    engine::Register<Fever>("Fever")
        .Field("RectTransform", &Fever::RectTransform)
        .Field("MinScale", &Fever::MinScale)
        .Field("MaxScale", &Fever::MaxScale)
        .Field("Fill", &Fever::Fill)
        .Field("FillName", &Fever::FillName)
        .Field("Duration", &Fever::Duration)
        .Field("ToZeroDuration", &Fever::ToZeroDuration)
        .Field("CanvasGroup", &Fever::CanvasGroup)
        .Method("Show", &Fever::Show)
        .Method("Hide", &Fever::Hide)
        .Method("SetProgress", &Fever::SetProgress);

    engine::Register<GUIEffectSpawner>("GUIEffectSpawner")
        .Field("ZoneCleaned", &GUIEffectSpawner::ZoneCleaned)
        .Field("RectSizeUp", &GUIEffectSpawner::RectSizeUp)
        .Field("RectSuperPower", &GUIEffectSpawner::RectSuperPower)
        .Field("ZoneCleanedKey", &GUIEffectSpawner::ZoneCleanedKey)
        .Field("SizeUpKey", &GUIEffectSpawner::SizeUpKey)
        .Field("SuperPowerKey", &GUIEffectSpawner::SuperPowerKey)
        .Method("PlayZoneCleaned", &GUIEffectSpawner::PlayZoneCleaned)
        .Method("PlaySizeUp", &GUIEffectSpawner::PlaySizeUp)
        .Method("PlaySuperPower", &GUIEffectSpawner::PlaySuperPower);

    engine::Register<CollectibleItemTrigger>("CollectibleItemTrigger")
        .Field("isBigItem", &CollectibleItemTrigger::isBigItem)
        .Field("StopMoveToPlayerDistance", &CollectibleItemTrigger::StopMoveToPlayerDistance)
        .Field("MoveSpeed", &CollectibleItemTrigger::MoveSpeed);

    engine::Register<CollectibleKeyComponent>("CollectibleKeyComponent");

    engine::Register<CollectiblesMagnit>("CollectiblesMagnit")
        .Field("MaxScale", &CollectiblesMagnit::MaxScale);

    engine::Register<Gem>("Gem");
    engine::Register<GemsObserver>("GemsObserver")
        .Field("MoveSpeed", &GemsObserver::MoveSpeed)
        .Field("DistanceWhenIntoPlayer", &GemsObserver::DistanceWhenIntoPlayer);
}

}  // namespace Quorlin::Dunmarrow
