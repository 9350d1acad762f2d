#include "frame/SceneLoaderCanvas.h"

#include "engine/assets/Fields.h"
#include "engine/core/Reflection.h"

namespace Quorlin::AppSDK {

engine::Routine SceneLoaderCanvas::DelayedSceneSwitch() {
    co_await engine::Wait{Delay};
    LoadingOperation = engine::Engine::Current().LoadSceneAsync(NextSceneNameBase);
}

void SceneLoaderCanvas::Initialize() { StartRoutine(DelayedSceneSwitch()); }

void SceneLoaderCanvas::OnFrame() {
    if (!LoadingOperation) return;
    _fill = LoadingOperation->isDone ? 1.0f : LoadingOperation->progress;
    // The bar is an interface image; its fill is set through the registered setter so this component
    // does not depend on the interface module's headers.
    if (ProgressBar)
        for (const auto& c : ProgressBar->Components())
            if (c->TypeName() == "Image")
                engine::TypeRegistry::Instance().Call(*c, "SetFillAmount", {engine::Value(_fill)});
}

void SceneLoaderCanvas::RegisterType() {
    engine::Register<SceneLoaderCanvas>("SceneLoaderCanvas")
        .Field("ProgressBar", &SceneLoaderCanvas::ProgressBar)
        .Field("Delay", &SceneLoaderCanvas::Delay)
        .Field("NextSceneNameBase", &SceneLoaderCanvas::NextSceneNameBase)
        .Method("Initialize", &SceneLoaderCanvas::Initialize);
}

}  // namespace Quorlin::AppSDK
