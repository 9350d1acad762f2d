#include "frame/LocalizationController.h"

#include "frame/QuorlinLocalization.h"

namespace Quorlin::Casual::SDK {

void LocalizationController::OnStart() {
    SetLocalizationTexts();
    QuorlinLocalization::OnLocalizationLoaded().AddListener(*this, [this](const std::string&) { SetLocalizationTexts(); });
}

void LocalizationController::SetLocalizationTexts() {
    for (const auto& entity : LocalizationUiEntities)
        if (entity) entity->ApplyLocalization();
}

}  // namespace Quorlin::Casual::SDK
