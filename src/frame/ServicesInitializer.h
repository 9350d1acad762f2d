#pragma once
// The persistent start-up component of the preloader scene: applies the services settings, chooses the
// player's cohort once per process and has the main scene loaded behind the loading screen.
#include <string>

#include "frame/PersistentSingleton.h"
#include "frame/QuorlinSettings.h"

namespace Quorlin::AppSDK::Services {

class ServicesInitializer : public Core::PersistentSingleton<ServicesInitializer> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string LOADER_TEMPLATE = "SceneLoaderCanvas";
    static inline const std::string PRELOADER_SCENE = "preloader";
    static constexpr int EDITOR_FRAME_RATE = 60;  // kept for the editor; the game does not use it

    // Resource path of the settings asset the initializer reads when it wakes.
    std::string SettingsAsset = "settings/quorlin_settings";

    void OnAwake() override;
    void OnStart() override;
    void SetupTargetFrameRate();
    // Reads the settings asset again while the game runs (hot reload) and hands the running cohort the
    // presets the new settings name. False, with the error, when the asset no longer loads.
    bool ReloadSettings(std::string* error);

    const QuorlinSettings& Settings() const { return _settings; }
    bool ServicesIsInitialized() const { return _servicesIsInitialized; }
    // Test hook: forget the once-per-process flags.
    static void ResetProcessFlags() {
        _cohortWasInit = false;
        _mainLoaded = false;
    }

private:
    QuorlinSettings _settings;
    bool _servicesIsInitialized = false;
    static inline bool _cohortWasInit = false;
    static inline bool _mainLoaded = false;
};

}  // namespace Quorlin::AppSDK::Services
