/*
 * Translates the listed labels at start and again on each table-loaded event, both through
 * SetLocalizationTexts.
 */
#include "frame/LocalizationController.h"

#include "engine/assets/Fields.h"
#include "frame/QuorlinLocalization.h"

namespace Quorlin::Casual::SDK {

void LocalizationController::OnStart() {
    SetLocalizationTexts();
    // The event's string is ignored, because each entity looks up its own key again.
    QuorlinLocalization::OnLocalizationLoaded().AddListener(*this,
                                                            [this](const std::string&) { SetLocalizationTexts(); });
}

void LocalizationController::SetLocalizationTexts() {
    // Empty references in the list are skipped, so one missing label does not stop the rest.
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
