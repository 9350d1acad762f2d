// GameManager: the level list, level instantiation, environment and the default camera.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"
#include "flow/EnvironmentData.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/PlayerView.h"

namespace Quorlin::Casual::SDK {

namespace {

// The last segment of a resource path: "levels/level_2" -> "level_2".
std::string NameOfPath(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// All of a refused template's errors on one line.
std::string JoinErrors(const std::vector<std::string>& errors) {
    if (errors.empty()) return "not found";
    std::string out;
    for (const auto& e : errors) out += (out.empty() ? "" : "; ") + e;
    return out;
}

// Keeps play going when a level cannot be built: a bare root with a default controller.
engine::GameObject* EmptyLevel(const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name.empty() ? "Level" : name);
    if (root) root->AddComponent<LevelController>();
    return root;
}

}  // namespace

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

// Level names and loop numbers for directly referenced levels: the name list need not cover them, so
// the name falls back to the referenced template's file name and the loop counts passes through the
// list actually played. Neither can fail; with matching lists both agree with the name list.
std::string GameManager::GetLevelTemplateName(int index) const {
    const LevelsPreset& preset = ActiveLevelsPreset();
    if (index >= 0 && index < static_cast<int>(preset.Levels.size())) return preset.Levels[index];
    if (!preset.UseResourcesLoading && index >= 0 && index < static_cast<int>(preset.NonResourcesLevels.size()) &&
        preset.NonResourcesLevels[index] && !preset.NonResourcesLevels[index]->ResourcePath().empty())
        return NameOfPath(preset.NonResourcesLevels[index]->ResourcePath());
    return "level_" + std::to_string(index + 1);
}

int GameManager::GetLoopNumber() const {
    const int m = LevelsCount();
    if (m <= 0 || CurrentLevel <= 0) return 1;
    return CurrentLevel / m + (CurrentLevel % m != 0 ? 1 : 0);
}

int GameManager::InstantiateLevel(int LevelIndex) {
    // The template's name beside the index: a crash report or a reloaded level list says which level ran.
    engine::Log::Info("Level index: " + std::to_string(LevelIndex) + " (" + GetLevelTemplateName(LevelIndex) + ")");
    _needSendLevelStartEvent = true;
    AppSDK::Services::LevelInfo info;
    info.LevelNumber = LevelIndex + 1;
    info.LevelName = GetLevelTemplateName(LevelIndex);
    info.LevelLoop = GetLoopNumber();
    info.LevelRandom = false;
    info.CurrentLevel = CurrentLevel;
    _currentLevelInfo = info;

    engine::GameObject* root = InstantiateLevel_Internal(LevelIndex);
    // The new level exists before the old one goes; the old one stops taking part at once and is
    // removed at the end of the frame.
    if (CurrentLevelGO && CurrentLevelGO.Get() != root) {
        CurrentLevelGO->SetActive(false);
        engine::GameObject::Destroy(CurrentLevelGO.Get());
    }
    CurrentLevelGO = root;
    CurrentLevelController = root ? root->GetComponent<LevelController>() : nullptr;
    if (root && !CurrentLevelController) {
        engine::Log::Error("Level \"" + info.LevelName +
                           "\" has no LevelController on its root; playing it with the defaults");
        CurrentLevelController = root->AddComponent<LevelController>();
    }
    ResetPlayer();
    return CurrentLevelController ? CurrentLevelController->NeededProgression : 0;
}

engine::GameObject* GameManager::InstantiateLevel_Internal(int index) {
    if (Seams.InstantiateLevelRoot) return Seams.InstantiateLevelRoot(index);
    const LevelsPreset& preset = ActiveLevelsPreset();
    engine::TemplateRef tpl;
    std::string path;
    if (_isDebug && !_debugLevel.empty()) {
        path = _debugLevel;
    } else if (preset.UseResourcesLoading) {
        if (index < 0 || index >= static_cast<int>(preset.Levels.size())) {
            engine::Log::Error("The levels preset names no level " + std::to_string(index) + " (it names " +
                               std::to_string(preset.Levels.size()) + "); playing an empty level");
            return EmptyLevel("");
        }
        path = LevelsPreset::ResourcePathOf(preset.Levels[index]);
    } else {
        if (index < 0 || index >= static_cast<int>(preset.NonResourcesLevels.size())) {
            engine::Log::Error("The levels preset references no level " + std::to_string(index) + " (it references " +
                               std::to_string(preset.NonResourcesLevels.size()) + "); playing an empty level");
            return EmptyLevel("");
        }
        tpl = preset.NonResourcesLevels[index];
        if (!tpl) {
            engine::Log::Error("NonResourcesLevels[" + std::to_string(index) +
                               "] of the levels preset is empty; playing an empty level");
            return EmptyLevel(GetLevelTemplateName(index));
        }
    }
    if (!tpl) {
        std::vector<std::string> errors;
        tpl = engine::Resources::Load(path, &errors);
        if (!tpl) {
            engine::Log::Error("Level template '" + path + "' (" + engine::Resources::Root() + "/" + path +
                               ".json) cannot be loaded: " + JoinErrors(errors) + "; playing an empty level");
            return EmptyLevel(NameOfPath(path));
        }
    }
    engine::GameObject* root = engine::Instantiate(*tpl);
    if (!root) {
        engine::Log::Error("Level template '" + tpl->File() + "' could not be instantiated; playing an empty level");
        return EmptyLevel(NameOfPath(path));
    }
    return root;
}

Casual::SDK::EnvironmentData* GameManager::InitializeEnvironment(const std::string& environmentTemplate) {
    if (!ActiveConfig().EnvironmentTemplatesEnabled) return nullptr;
    // The same template stays: levels sharing an environment never re-create it. A live instance is
    // required, so an environment lost with its scene is built again.
    if (environmentTemplate == _currentEnvTemplateName && (_currentEnv || environmentTemplate.empty()))
        return EnvironmentData.Get();
    if (environmentTemplate.empty()) return EnvironmentData.Get();
    std::vector<std::string> errors;
    engine::TemplateRef tpl = engine::Resources::Load(environmentTemplate, &errors);
    if (!tpl) {
        // Not an error of play: the environment in force stays.
        engine::Log::Warning("Environment template '" + environmentTemplate + "' cannot be loaded (" +
                             JoinErrors(errors) + "); keeping the current environment");
        return EnvironmentData.Get();
    }
    engine::GameObject* instance = engine::Instantiate(*tpl);
    if (!instance) return EnvironmentData.Get();
    if (_currentEnv) engine::GameObject::Destroy(_currentEnv.Get());
    _currentEnv = instance;
    _currentEnvTemplateName = environmentTemplate;
    EnvironmentData = instance->GetComponent<Casual::SDK::EnvironmentData>();
    if (!EnvironmentData)
        engine::Log::Warning("Environment template '" + tpl->File() +
                             "' has no EnvironmentData on its root; buildings and bridges keep their built-in look");
    return EnvironmentData.Get();
}

// ---- camera ----

void GameManager::AddPlayerTransformToCam() {
    if (!_isTracking || VirtualCameras.empty()) return;
    // Without a fighter there is nothing to follow; the cameras keep their targets.
    PlayerView* player = CurrentPlayerController.Get();
    if (!player) return;
    for (auto& cam : VirtualCameras)
        if (cam) cam->SetFollow(&player->transform());
}

void GameManager::SetCamsActivations() {
    if (VirtualCameras.empty()) return;
    for (auto& cam : VirtualCameras)
        if (cam) cam->gameObject().SetActive(false);
    if (VirtualCameras[0]) VirtualCameras[0]->gameObject().SetActive(true);
    // Camera 0 is the live one now; the next ActivateCam must switch away from it, not from a stale index.
    _currentCam = 0;
}

void GameManager::ActivateCam(int cameraIndex) {
    // Which camera the viewer sees, and the blend between the two, is the brain's business.
    if (cameraIndex < 0 || cameraIndex >= static_cast<int>(VirtualCameras.size())) return;
    if (_currentCam >= 0 && _currentCam < static_cast<int>(VirtualCameras.size()) && VirtualCameras[_currentCam])
        VirtualCameras[_currentCam]->gameObject().SetActive(false);
    if (VirtualCameras[cameraIndex]) VirtualCameras[cameraIndex]->gameObject().SetActive(true);
    _currentCam = cameraIndex;
}

}  // namespace Quorlin::Casual::SDK
