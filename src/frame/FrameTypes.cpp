#include "frame/FrameTypes.h"

#include "engine/assets/Fields.h"
#include "frame/DevToolsTypes.h"
#include "frame/LocalizationController.h"
#include "frame/LocalizationUIEntity.h"
#include "frame/RemindNotificationSender.h"
#include "frame/SettingsAssets.h"

namespace Quorlin::AppSDK {

void RegisterFrameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    DefineConfigAssets();
    using Casual::SDK::LocalizationController;
    using Casual::SDK::LocalizationUIEntity;
    engine::Register<LocalizationUIEntity>("LocalizationUIEntity")
        .Base<engine::Component>()
        .Field("LocalizationKey", &LocalizationUIEntity::LocalizationKey)
        .Field("TextBox", &LocalizationUIEntity::TextBox)
        .Method("ApplyLocalization", &LocalizationUIEntity::ApplyLocalization);
    engine::Register<LocalizationController>("LocalizationController")
        .Base<engine::Component>()
        .Field("LocalizationUiEntities", &LocalizationController::LocalizationUiEntities)
        .Method("SetLocalizationTexts", &LocalizationController::SetLocalizationTexts);
    engine::Register<RemindNotificationSender>("RemindNotificationSender").Base<engine::Component>();
    RegisterDevToolsTypes();
}

}  // namespace Quorlin::AppSDK
