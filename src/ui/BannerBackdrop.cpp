#include "ui/BannerBackdrop.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "services/QuorlinFakeBannerEditorAdsCanvas.h"

namespace Quorlin::Casual::SDK {

void BannerBackdrop::OnUiTick(float) { Refresh(); }

void BannerBackdrop::Refresh() {
    // The development banner is the only one this build can put on screen; the SDK adapters' own
    // banners are no-ops.
    using Banner = AppSDK::QuorlinFakeBannerEditorAdsCanvas;
    const bool shown = Banner::InstanceExist() && Banner::Instance()->IsShown();
    for (engine::UiImage* image : GetComponents<engine::UiImage>())
        if (image->enabled() != shown) image->SetEnabled(shown);
}

void BannerBackdrop::RegisterType() { engine::Register<BannerBackdrop>("BannerBackdrop").Base<engine::Component>(); }

}  // namespace Quorlin::Casual::SDK
