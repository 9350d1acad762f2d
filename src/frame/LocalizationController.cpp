#include "frame/LocalizationController.h"

#include "engine/assets/Fields.h"
#include "frame/QuorlinLocalization.h"

namespace Quorlin::Casual::SDK {

void LocalizationController::OnStart() {
    SetLocalizationTexts();
    if (_loadedListener != 0) return;
    // The watch keeps a late load from reaching a controller that died without its destroy hook.
    engine::LifeWatch watch(Life());
    _loadedListener = QuorlinLocalization::OnLocalizationLoaded().AddListener([this, watch](const std::string&) {
        if (watch.Alive()) SetLocalizationTexts();
    });
}

void LocalizationController::OnDestroy() {
    if (_loadedListener == 0) return;
    QuorlinLocalization::OnLocalizationLoaded().RemoveListener(_loadedListener);
    _loadedListener = 0;
}

void LocalizationController::SetLocalizationTexts() {
    for (const auto& entity : LocalizationUiEntities)
        if (entity) entity->ApplyLocalization();
}

void LocalizationController::RegisterType() {
    engine::Register<LocalizationController>("LocalizationController")
        .Base<engine::Component>()
        .Field("LocalizationUiEntities", &LocalizationController::LocalizationUiEntities)
        .Method("SetLocalizationTexts", &LocalizationController::SetLocalizationTexts);
}

}  // namespace Quorlin::Casual::SDK
