// GameManager: the level list, level instantiation, environment and the default camera.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/EnvironmentData.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "gameplay/PlayerController.h"

namespace Quorlin::Casual::SDK {

int GameManager::LevelsCount() const {
    const LevelsPreset& preset = ActiveLevelsPreset();
    return static_cast<int>(preset.UseResourcesLoading ? preset.Levels.size() : preset.NonResourcesLevels.size());
}

int GameManager::SelectNextLevel() {
    int n = LevelsCount();
    int index = n > 0 ? ((CurrentLevel - 1) % n + n) % n : 0;
    const CommonGameConfig& config = ActiveConfig();
    if (config.RateAppActive && CurrentLevel == config.RateAppAfterLevel + 1) RateApp();
    return index;
}

std::string GameManager::GetLevelTemplateName(int index) const {
    // Directly referenced levels need no name list; report their resource path then.
    const LevelsPreset& preset = ActiveLevelsPreset();
    if (index >= 0 && index < static_cast<int>(preset.Levels.size())) return preset.Levels[index];
    if (index >= 0 && index < static_cast<int>(preset.NonResourcesLevels.size()))
        return preset.NonResourcesLevels[index];
    return "";
}

int GameManager::GetLoopNumber() const {
    int m = static_cast<int>(ActiveLevelsPreset().Levels.size());
    if (m == 0) m = LevelsCount();  // directly referenced levels: loop over that list instead
    if (m <= 0) return 1;
    return CurrentLevel / m + (CurrentLevel % m != 0 ? 1 : 0);
}

int GameManager::InstantiateLevel(int LevelIndex) {
    engine::Log::Info("Level index: " + std::to_string(LevelIndex));
    _needSendLevelStartEvent = true;
    AppSDK::Services::LevelInfo info;
    info.LevelNumber = LevelIndex + 1;
    info.LevelName = GetLevelTemplateName(LevelIndex);
    info.LevelLoop = GetLoopNumber();
    info.LevelRandom = false;
    info.CurrentLevel = CurrentLevel;
    _currentLevelInfo = info;

    engine::GameObject* root = InstantiateLevel_Internal(LevelIndex);
    // The new level exists before the old one goes.
    if (CurrentLevelGO && CurrentLevelGO.Get() != root) {
        CurrentLevelGO->SetActive(false);
        engine::GameObject::Destroy(CurrentLevelGO.Get());
    }
    CurrentLevelGO = root;
    CurrentLevelController = root ? root->GetComponent<LevelController>() : nullptr;
    if (root && !CurrentLevelController)
        engine::Log::Error("Level \"" + info.LevelName + "\" has no LevelController on its root");
    ResetPlayer();
    return CurrentLevelController ? CurrentLevelController->NeededProgression : 0;
}

engine::GameObject* GameManager::InstantiateLevel_Internal(int index) {
    if (Seams.InstantiateLevelRoot) return Seams.InstantiateLevelRoot(index);
    // TODO(levels): instantiate the level template (by name from the resources when UseResourcesLoading,
    // else the referenced template; _debugLevel in development) once the template loader exists. Until
    // then an empty level root keeps the flow running.
    std::string name = _isDebug && !_debugLevel.empty() ? _debugLevel : GetLevelTemplateName(index);
    engine::Log::Warning("Level templates cannot be loaded yet; \"" + name + "\" is an empty level");
    engine::GameObject* root = engine::GameObject::Create(name.empty() ? "Level" : name);
    root->AddComponent<LevelController>();
    return root;
}

Casual::SDK::EnvironmentData* GameManager::InitializeEnvironment(const std::string& environmentTemplate) {
    if (!ActiveConfig().EnvironmentTemplatesEnabled) return nullptr;
    if (environmentTemplate == _currentEnvTemplateName) return EnvironmentData.Get();
    // TODO(levels): load and instantiate the environment template; until templates load, the current
    // environment data stays in force, as for a missing template.
    return EnvironmentData.Get();
}

// ---- camera ----

void GameManager::AddPlayerTransformToCam() {
    if (!_isTracking || VirtualCameras.empty() || !CurrentPlayerController) return;
    // TODO(camera): set each virtual camera's follow target to the player's transform.
}

void GameManager::SetCamsActivations() {
    if (VirtualCameras.empty()) return;
    for (auto& cam : VirtualCameras)
        if (cam) cam->SetActive(false);
    if (VirtualCameras[0]) VirtualCameras[0]->SetActive(true);
    _currentCam = 0;
}

void GameManager::ActivateCam(int index) {
    // TODO(camera): the blend rules of the framing work; this only switches the live camera.
    if (index < 0 || index >= static_cast<int>(VirtualCameras.size())) return;
    for (auto& cam : VirtualCameras)
        if (cam) cam->SetActive(false);
    if (VirtualCameras[index]) VirtualCameras[index]->SetActive(true);
    _currentCam = index;
}

}  // namespace Quorlin::Casual::SDK
