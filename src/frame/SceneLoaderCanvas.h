#pragma once
// The loading screen: after a short delay it starts loading the next scene and shows the load's
// progress in its bar until the engine replaces the preloader scene.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace Quorlin::AppSDK {

class SceneLoaderCanvas : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::GameObject> ProgressBar;  // the bar image whose fill shows the progress
    float Delay = 1.0f;                           // seconds the loading screen is seen before loading
    std::string NextSceneNameBase = "main_scene";
    std::shared_ptr<engine::SceneLoadOperation> LoadingOperation;

    engine::Routine DelayedSceneSwitch();
    void Initialize();
    void OnFrame() override;
    // The fill the bar shows now (0 before loading starts).
    float ProgressFill() const { return _fill; }

private:
    float _fill = 0.0f;
};

}  // namespace Quorlin::AppSDK
