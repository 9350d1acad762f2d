#include "flow/FlowTypeRegistration.h"

#include "engine/core/Reflection.h"
#include "flow/AfterLevelDisabler.h"
#include "flow/EnvironmentData.h"
#include "flow/GameEndHelper.h"
#include "flow/GameManager.h"
#include "flow/GameStartHelper.h"
#include "flow/LevelController.h"
#include "ui/GuiController.h"

namespace Quorlin::Casual::SDK {

// TODO(assets): register the editor-set fields with engine::Field once the template loader's helpers
// exist (the list is in each header: GameManager's DailyRewardActive, DailyRewards, EliteSkinCost,
// VirtualCameras, _isTracking, _forceDefaultCamOnStart, EnvironmentData, _debugLevel, _isDebug;
// GameEndHelper's isFailed, Tag, TriggeredEvent; GameStartHelper's OnPressedEvent; AfterLevelDisabler's
// Level, Target; LevelController's GraphicsPreset, NeededProgression, EnvironmentTemplate; EnvironmentData's
// UseBorder, BridgeVisualID).
void RegisterFlowTypes() {
    using engine::TypeBuilder;
    // What scene and template events may bind on the manager: the score and coin sources that content
    // wires, the flow entry points and the switches.
    TypeBuilder<GameManager>("GameManager")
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
    TypeBuilder<GameEndHelper>("GameEndHelper").Method("ResetInvoker", &GameEndHelper::ResetInvoker);
    TypeBuilder<AfterLevelDisabler>("AfterLevelDisabler");
    TypeBuilder<LevelController>("LevelController").Method("CheckWin", &LevelController::CheckWin);
    TypeBuilder<EnvironmentData>("EnvironmentData");
    // The start area's event is bound to these in the main scene.
    TypeBuilder<GuiController>("GuiController")
        .Method("StartGame", &GuiController::StartGame)
        .Method("RestartGame", &GuiController::RestartGame);
}

}  // namespace Quorlin::Casual::SDK
