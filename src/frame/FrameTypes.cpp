/*
 * Registers the configuration assets, the localization components, the reminder sender and,
 * through RegisterDevToolsTypes, the interface and developer types, once per process.
 */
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
    LocalizationUIEntity::RegisterType();
    LocalizationController::RegisterType();
    // Registered with its base type only, so it adds no fields or methods of its own.
    engine::Register<RemindNotificationSender>("RemindNotificationSender").Base<engine::Component>();
    RegisterDevToolsTypes();
}

}  // namespace Quorlin::AppSDK
