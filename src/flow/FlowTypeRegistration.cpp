#include "flow/FlowTypeRegistration.h"

#include "engine/assets/Fields.h"
#include "engine/core/Reflection.h"
#include "flow/AfterLevelDisabler.h"
#include "flow/EnvironmentData.h"
#include "flow/GameEndHelper.h"
#include "flow/GameManager.h"
#include "flow/GameStartHelper.h"
#include "flow/LevelController.h"
#include "frame/ConfigEnumNames.h"
#include "gameplay/LevelBridge.h"
#include "gameplay/LevelWiringTypes.h"
#include "gameplay/LevelZone.h"
#include "ui/GuiController.h"

namespace Quorlin::Casual::SDK {

// TODO(assets): register the remaining editor-set fields (GameManager's DailyRewardActive, DailyRewards,
// EliteSkinCost, VirtualCameras, _isTracking, _forceDefaultCamOnStart; GameStartHelper's OnPressedEvent;
// AfterLevelDisabler's Level, Target).
void RegisterFlowTypes() {
    using engine::TypeBuilder;
    Dunmarrow::RegisterLevelWiringTypes();
    // What scene and template events may bind on the manager: the score and coin sources that content
    // wires, the flow entry points and the switches.
    engine::Register<GameManager>("GameManager")
        .Field("EnvironmentData", &GameManager::EnvironmentData)
        .Field("_debugLevel", &GameManager::_debugLevel)
        .Field("_isDebug", &GameManager::_isDebug)
        .Method("StartGame", &GameManager::StartGame)
        .Method("LevelCompleted", &GameManager::LevelCompleted)
        .Method("UpdateLevelProgress", &GameManager::UpdateLevelProgress)
        .Method("IncreaseScore", static_cast<void (GameManager::*)(int)>(&GameManager::IncreaseScore))
        .Method("IncreaseCoins", static_cast<void (GameManager::*)(int)>(&GameManager::IncreaseCoins))
        .Method("IncreaseCoinsAndSave", static_cast<void (GameManager::*)(int)>(&GameManager::IncreaseCoinsAndSave))
        .Method("IncreaseKeys", &GameManager::IncreaseKeys)
        .Method("SwitchColor", &GameManager::SwitchColor)
        .Method("GetFreeCoins", &GameManager::GetFreeCoins)
        .Method("RateApp", &GameManager::RateApp)
        .Method("SwitchVibration", &GameManager::SwitchVibration)
        .Method("SwitchMusic", &GameManager::SwitchMusic)
        .Method("SwitchSounds", &GameManager::SwitchSounds);
    TypeBuilder<GameStartHelper>("GameStartHelper").Method("OnPointerDown", &GameStartHelper::OnPointerDown);
    engine::Register<GameEndHelper>("GameEndHelper")
        .Field("isFailed", &GameEndHelper::isFailed)
        .Field("Tag", &GameEndHelper::Tag)
        .Field("TriggeredEvent", &GameEndHelper::TriggeredEvent)
        .Method("ResetInvoker", &GameEndHelper::ResetInvoker);
    TypeBuilder<AfterLevelDisabler>("AfterLevelDisabler");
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
        .Method("CheckWin", &LevelController::CheckWin);
    engine::Register<EnvironmentData>("EnvironmentData")
        .Field("UseBorder", &EnvironmentData::UseBorder)
        .Field("BridgeVisualID", &EnvironmentData::BridgeVisualID);
    // The start area's event is bound to these in the main scene.
    TypeBuilder<GuiController>("GuiController")
        .Method("StartGame", &GuiController::StartGame)
        .Method("RestartGame", &GuiController::RestartGame);
}

}  // namespace Quorlin::Casual::SDK
