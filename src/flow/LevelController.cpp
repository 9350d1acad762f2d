/*
 * Prepares a level's pieces when it starts and carries each cleaned zone through to the win.
 * OnStart hands the bot groups a callback that leads to OnZoneCleaned, which opens the bridge and
 * calls StageCleared; that adds a progression point and lets CheckWin compare the total with
 * NeededProgression. GameManager supplies the environment, the current level number and the
 * fighter, and is looked up afresh by each method that needs it.
 */
#include "flow/LevelController.h"

#include "camera/ShakeCameraController.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/scene/RenderFields.h"
#include "engine/tween/scene/TweenTransform.h"
#include "feedback/AudioManager.h"
#include "flow/EnvironmentData.h"
#include "flow/GameManager.h"
#include "flow/PlayerView.h"
#include "frame/ConfigEnumNames.h"
#include "frame/LevelSetupServices.h"
#include "frame/SdkLogger.h"

namespace Quorlin::Casual::SDK {

namespace {
// In seconds.
constexpr float TUTOR_SHRINK_SEC = 0.2f;
}

void LevelController::OnStart() {
    GameManager* gm = GameManager::Instance();
    const std::string level = gameObject().name();

    // Fetched first because bridges, buildings and zones below are all dressed from it; without a
    // GameManager they are handed null.
    EnvironmentData* env = gm ? gm->InitializeEnvironment(EnvironmentTemplate) : nullptr;
    if (LevelSetupServices::ChangeGraphicsPreset) LevelSetupServices::ChangeGraphicsPreset(GraphicsPreset);
    if (gm && gm->ActiveConfig().UseSecondarySlotForAccumulatedSkins) PlaceSecondarySkins();

    // Bridges are dressed before the return for missing zones, so a level without zones still gets
    // its bridges dressed.
    for (auto& bridge : Bridges)
        if (bridge) bridge->SwitchVisual(env);
    if (StartBridge) StartBridge->SwitchVisual(env);

    if (Zones.empty()) return;  // a level without arena zones ends through its end triggers only
    if (Zones[0] && Zones[0]->ZoneProxyObject()) Zones[0]->ZoneProxyObject()->SetActive(true);

    const int last = static_cast<int>(Zones.size()) - 1;
    engine::Ref<LevelController> self(this);
    for (int i = 0; i <= last; ++i) {
        LevelZoneView* zone = Zones[i].Get();
        // A skipped zone does not shift the indices: with Zones[1] null, zone 0 still gets next id
        // 1 and zone 2 still uses power entry 2 and bridge 2.
        if (!zone) {
            engine::Log::Error("Level '" + level + "': Zones[" + std::to_string(i) + "] names no LevelZone; skipped");
            continue;
        }
        if (BuildingView* building = zone->ZoneBuilding()) building->Construct(env);
        zone->DressField(env);
        BotGroupView* bots = zone->ZoneBots();
        // The group reports its cleaning only if Bridges has an entry at this index; the entry
        // itself may be null, since OnZoneCleaned tests it again.
        if (bots && i < static_cast<int>(Bridges.size())) {
            // The group keeps this callback, so it holds a Ref that is tested on each call instead
            // of a bare this.
            bots->SetCleanZoneCallback([self, i] {
                if (self) self->OnZoneCleaned(i);
            });
        }
        if (bots) {
            // With three zones and two entries, zones 0 and 1 get their share and zone 2 logs the
            // warning.
            if (i < static_cast<int>(EnemiesPowerPercentForGroup.size())) {
                bots->SetGroupPowerPercent(EnemiesPowerPercentForGroup[i]);
            } else {
                engine::Log::Warning("Level '" + level + "': no EnemiesPowerPercentForGroup entry for zone " +
                                     std::to_string(i) + "; its group keeps " +
                                     std::to_string(bots->GroupPowerPercent()));
            }
        }
        if (i == 0) zone->SetIsFirst();
        // Must come after SetGroupPowerPercent, because the group splits its power over its bots
        // while initializing.
        if (bots) bots->Initialize(true);
        // In a level with a single zone, that zone is both first and last and gets no next id.
        if (i == last) zone->SetIsLast();
        zone->SetThisZoneId(i);
        if (i != last) zone->SetNextZoneId(i + 1);
    }
}

void LevelController::OnZoneCleaned(int zoneIndex) {
    if (zoneIndex < static_cast<int>(Bridges.size()) && Bridges[zoneIndex]) Bridges[zoneIndex]->Activate();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioClipsEnum::ZoneCleaned);
    if (auto* shake = Dunmarrow::ShakeCameraController::Instance()) shake->IncrementShake();
    StageCleared();
    GameManager* gm = GameManager::Instance();
    // Level numbers count from 1 here while zone indices count from 0, so the hints change only
    // after the first zone of level 1.
    if (!gm || gm->CurrentLevel != 1 || zoneIndex != 0) return;
    if (NextZoneArrow) NextZoneArrow->SetActive(true);
    if (Tutor) engine::TweenTransform::Scale(Tutor->transform(), engine::Vec3(0.0f), TUTOR_SHRINK_SEC);
}

void LevelController::PlaceSecondarySkins() {
    // The hook may be unset or may return no template; both cases end in the log line below and
    // place nothing.
    auto tpl = LevelSetupServices::SecondarySkinTemplate ? LevelSetupServices::SecondarySkinTemplate() : nullptr;
    if (!tpl) {
        AppSDK::Core::SdkLogger::Info("Secondary skin instantiation failed: no skin found");
        return;
    }
    for (auto& place : SecondarySkinsTransforms)
        if (place) engine::Instantiate(*tpl, &place->transform());
}

void LevelController::StageCleared() {
    GameManager* gm = GameManager::Instance();
    // Gameplay collects nothing once the level is over (a zone cleaned after the fighter fell).
    if (!gm || gm->GameOver || !gm->CurrentPlayerController) return;
    // The point is added before the check, so the stage that completes the count wins at once:
    // with NeededProgression 3, the third call ends the level.
    gm->CurrentPlayerController->IncreaseProgress();
    CheckWin();
}

void LevelController::CheckWin() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CurrentPlayerController) return;
    if (gm->CurrentPlayerController->ProgressionPoints() >= NeededProgression) gm->LevelCompleted(false, false);
}

void LevelController::RegisterType() {
    engine::Register<LevelController>("LevelController")
        .Field("GraphicsPreset", &LevelController::GraphicsPreset)
        .Field("NeededProgression", &LevelController::NeededProgression)
        .Field("SecondarySkinsTransforms", &LevelController::SecondarySkinsTransforms)
        .Field("EnvironmentTemplate", &LevelController::EnvironmentTemplate)
        .Field("Zones", &LevelController::Zones)
        .Field("EnemiesPowerPercentForGroup", &LevelController::EnemiesPowerPercentForGroup)
        .Field("Bridges", &LevelController::Bridges)
        .Field("NextZoneArrow", &LevelController::NextZoneArrow)
        .Field("Tutor", &LevelController::Tutor)
        .Field("StartBridge", &LevelController::StartBridge)
        .Method("CheckWin", &LevelController::CheckWin)
        .Method("StageCleared", &LevelController::StageCleared);
}

}  // namespace Quorlin::Casual::SDK
