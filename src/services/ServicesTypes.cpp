#include "services/ServicesTypes.h"

#include "engine/assets/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"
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
    engine::Register<QuorlinFakeFSEditorAdsCanvas>("QuorlinFakeFSEditorAdsCanvas")
        .Base<engine::Component>()
        .Field("Rewarded", &QuorlinFakeFSEditorAdsCanvas::Rewarded)
        .Field("Interstitial", &QuorlinFakeFSEditorAdsCanvas::Interstitial)
        .Field("Canvas", &QuorlinFakeFSEditorAdsCanvas::Canvas)
        .Field("ProviderName", &QuorlinFakeFSEditorAdsCanvas::ProviderName)
        .Method("Close_GUIAction", &QuorlinFakeFSEditorAdsCanvas::Close_GUIAction);
    engine::Register<QuorlinFakeBannerEditorAdsCanvas>("QuorlinFakeBannerEditorAdsCanvas")
        .Base<engine::Component>()
        .Field("Canvas", &QuorlinFakeBannerEditorAdsCanvas::Canvas)
        .Method("ShowBanner", &QuorlinFakeBannerEditorAdsCanvas::ShowBanner)
        .Method("HideBanner", &QuorlinFakeBannerEditorAdsCanvas::HideBanner);
    engine::Register<Ads::MopubAdsManager>("MopubAdsManager").Base<engine::Component>();
}

}  // namespace Quorlin::AppSDK::Services
