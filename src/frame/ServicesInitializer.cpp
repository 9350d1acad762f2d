/*
 * Brings the services up in two steps: waking loads the settings and applies logging, frame rate
 * and language, then starting picks the cohort from those settings and, if the preloader is
 * enabled, puts up the loading screen that loads the next scene. Static flags keep the second step
 * to one run per process, while a settings reload repeats only the parts that may change during
 * play.
 */
#include "frame/ServicesInitializer.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "frame/QuorlinAbTestManager.h"
#include "frame/QuorlinLocalization.h"
#include "frame/SceneLoaderCanvas.h"
#include "frame/SdkLogger.h"
#include "frame/SettingsAssets.h"

namespace Quorlin::AppSDK::Services {

using engine::Log;

void ServicesInitializer::OnAwake() {
    Log::Info("QuorlinSDK Initialization with Miravel");
    std::string error;
    // When loading fails, _settings keeps its defaults: logging off and no cohorts, so the cohort
    // choice falls back to code defaults.
    if (auto loaded = LoadQuorlinSettings(SettingsAsset, &error)) _settings = *loaded;
    else Log::Error(error);
    // Set before the localization call so that its callback already obeys the switch.
    Core::SdkLogger::EnabledLogs = _settings.LogsIsEnabled;
    SetupTargetFrameRate();
    Casual::SDK::QuorlinLocalization::Initialize([](const std::string& language) {
        Core::SdkLogger::Info("Quorlin localization loaded. Device lang -> " + language);
    });
    _servicesIsInitialized = true;
}

void ServicesInitializer::OnStart() {
    if (_cohortWasInit) return;
    _cohortWasInit = true;
    Core::SdkLogger::Info("Initialize cohort");
    std::string name = QuorlinAbTestManager::InitializeCohorts_RemoteGenerating(_settings.Cohorts);
    Core::SdkLogger::Info("Initialized cohort " + name);
    if (_mainLoaded) return;
    // Set before the checks below, so a disabled preloader or a missing template is not tried
    // again in this process.
    _mainLoaded = true;
    if (!_settings.PreloaderSceneEnabled) return;
    Core::SdkLogger::Info("Load main scene");
    engine::TemplateRef loader = engine::Resources::Load(LOADER_TEMPLATE);
    if (!loader) {
        Log::Error("The loading screen template \"" + LOADER_TEMPLATE + "\" is missing");
        return;
    }
    engine::GameObject* canvas = engine::Instantiate(loader);
    auto* sceneLoader = canvas ? canvas->GetComponent<SceneLoaderCanvas>() : nullptr;
    if (!sceneLoader) {
        Log::Error("The loading screen template has no SceneLoaderCanvas");
        return;
    }
    // The canvas's own OnCreate has run (instantiation completes the tree), so its routine may start.
    sceneLoader->StartRoutine(sceneLoader->DelayedSceneSwitch());
}

bool ServicesInitializer::ReloadSettings(std::string* error) {
    // Loaded into a local first, so a failed read leaves the current settings in force.
    auto loaded = LoadQuorlinSettings(SettingsAsset, error);
    if (!loaded) return false;
    _settings = *loaded;
    Core::SdkLogger::EnabledLogs = _settings.LogsIsEnabled;
    SetupTargetFrameRate();
    // The result is not passed on: true means the asset loaded, even if the running cohort is no
    // longer listed and keeps its old presets.
    QuorlinAbTestManager::ReplaceCohorts(_settings.Cohorts);
    return true;
}

void ServicesInitializer::SetupTargetFrameRate() {
    // With the override off, the engine's current target stays untouched, including one set by an
    // earlier call.
    if (_settings.OverrideTargetFrameRateAndroid)
        engine::Engine::Current().Time().targetFrameRate = _settings.TargetFrameRateAndroid;
}

void ServicesInitializer::RegisterType() {
    engine::Register<ServicesInitializer>("ServicesInitializer")
        .Field("SettingsAsset", &ServicesInitializer::SettingsAsset);
}

}  // namespace Quorlin::AppSDK::Services
