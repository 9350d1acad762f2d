#include "flow/FlowTypeRegistration.h"

#include "engine/assets/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/render/scene/RenderFields.h"
#include "engine/vcam/scene/CameraBrainComponent.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"
#include "flow/AfterLevelDisabler.h"
#include "flow/EnvironmentData.h"
#include "flow/GameEndHelper.h"
#include "flow/GameManager.h"
#include "flow/GameStartHelper.h"
#include "flow/LevelController.h"
#include "frame/ConfigEnumNames.h"
#include "gameplay/zones/LevelBridge.h"
#include "gameplay/LevelWiringTypes.h"
#include "gameplay/zones/LevelZone.h"

namespace Quorlin::Casual::SDK {

void RegisterFlowTypes() {
    using engine::TypeBuilder;
    engine::StructFields<DailyRewardEntity>::Define("DailyRewardEntity", engine::Field("isSkin", &DailyRewardEntity::isSkin),
                                                    engine::Field("Value", &DailyRewardEntity::Value),
                                                    engine::Field("AlternativeValue", &DailyRewardEntity::AlternativeValue));
    Dunmarrow::RegisterLevelWiringTypes();
    // What scene and template events may bind on the manager: the score and coin sources that content
    // wires, the flow entry points and the switches.
    engine::Register<GameManager>("GameManager")
        .Field("EnvironmentData", &GameManager::EnvironmentData)
        .Field("_debugLevel", &GameManager::_debugLevel)
        .Field("_isDebug", &GameManager::_isDebug)
        .Field("_isTracking", &GameManager::_isTracking)
        .Field("_forceDefaultCamOnStart", &GameManager::_forceDefaultCamOnStart)
        .Field("DailyRewardActive", &GameManager::DailyRewardActive)
        .Field("DailyRewards", &GameManager::DailyRewards)
        .Field("EliteSkinCost", &GameManager::EliteSkinCost)
        .Field("VirtualCameras", &GameManager::VirtualCameras)
        .Field("Brain", &GameManager::Brain)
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
    engine::Register<GameStartHelper>("GameStartHelper")
        .Field("OnPressedEvent", &GameStartHelper::OnPressedEvent)
        .Method("OnPointerDown", &GameStartHelper::OnPointerDown);
    engine::Register<GameEndHelper>("GameEndHelper")
        .Field("isFailed", &GameEndHelper::isFailed)
        .Field("Tag", &GameEndHelper::Tag)
        .Field("TriggeredEvent", &GameEndHelper::TriggeredEvent)
        .Method("ResetInvoker", &GameEndHelper::ResetInvoker);
    engine::Register<AfterLevelDisabler>("AfterLevelDisabler")
        .Field("Level", &AfterLevelDisabler::Level)
        .Field("Target", &AfterLevelDisabler::Target);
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
    engine::Register<EnvironmentData>("EnvironmentData")
        .Field("UseBorder", &EnvironmentData::UseBorder)
        .Field("BuildingMaterial", &EnvironmentData::BuildingMaterial)
        .Field("BridgeVisualID", &EnvironmentData::BridgeVisualID)
        .Field("UseCellColors", &EnvironmentData::UseCellColors)
        .Field("CellColor", &EnvironmentData::CellColor)
        .Field("CellMaxColor", &EnvironmentData::CellMaxColor);
    // The start area's event is bound to these in the main scene.
}

}  // namespace Quorlin::Casual::SDK
