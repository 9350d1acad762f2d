#include "services/ServicesTypes.h"

#include "engine/assets/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"
#include "services/AppLovinMaxAdsReloader.h"
#include "services/IronSourceAdsReloader.h"
#include "services/MopubAdsManager.h"
#include "services/QuorlinFakeBannerEditorAdsCanvas.h"
#include "services/QuorlinFakeFSEditorAdsCanvas.h"

namespace Quorlin::AppSDK::Services {

void RegisterServicesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // The screens' fields reference interface components, which must be known first.
    engine::RegisterUiTypes();
    QuorlinFakeFSEditorAdsCanvas::RegisterType();
    QuorlinFakeBannerEditorAdsCanvas::RegisterType();
    using Ads::MopubAdsManager;
    MopubAdsManager::RegisterType();
    // The reloaders' delayed calls are made by name.
    using Ads::AppLovinMaxAdsReloader;
    AppLovinMaxAdsReloader::RegisterType();
    Ads::IronSourceAdsReloader::RegisterType();
}

}  // namespace Quorlin::AppSDK::Services
