#pragma once
// The development banner of development builds: a strip at the bottom of the screen. It survives
// scene loads. Built from the resource template TEMPLATE_PATH.
#include <string>

#include "engine/core/Ref.h"
#include "frame/PersistentSingleton.h"

namespace engine {
class Canvas;
}

namespace Quorlin::AppSDK {

class QuorlinFakeBannerEditorAdsCanvas : public Core::PersistentSingleton<QuorlinFakeBannerEditorAdsCanvas> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string TEMPLATE_PATH = "ui/ads/QuorlinFakeBannerEditorAdsCanvas";

    engine::Ref<engine::Canvas> Canvas;  // enabled while the banner shows

    // The live banner, instantiated from the template when there is none yet; null (with the error
    // logged) when the template cannot be loaded.
    static QuorlinFakeBannerEditorAdsCanvas* CreateInstance();

    void ShowBanner();
    void HideBanner();
    bool IsShown() const;
};

}  // namespace Quorlin::AppSDK
