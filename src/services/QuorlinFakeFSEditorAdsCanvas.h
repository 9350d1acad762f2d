#pragma once
// The full-screen development ad of development builds: a canvas over everything that shows which
// provider "played" a rewarded or an interstitial ad, until its close button is pressed. It survives
// scene loads. Built from the resource template TEMPLATE_PATH.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "frame/PersistentSingleton.h"

namespace engine {
class Canvas;
class UiText;
}  // namespace engine

namespace Quorlin::AppSDK {

class QuorlinFakeFSEditorAdsCanvas : public Core::PersistentSingleton<QuorlinFakeFSEditorAdsCanvas> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string TEMPLATE_PATH = "ui/ads/QuorlinFakeFSEditorAdsCanvas";

    engine::Ref<engine::GameObject> Rewarded;      // shown for rewarded ads
    engine::Ref<engine::GameObject> Interstitial;  // shown for interstitials
    engine::Ref<engine::Canvas> Canvas;            // enabled while an ad is on screen
    engine::Ref<engine::UiText> ProviderName;      // the provider that "played" the ad

    // The live screen, instantiated from the template when there is none yet; null (with the error
    // logged) when the template cannot be loaded.
    static QuorlinFakeFSEditorAdsCanvas* CreateInstance();

    void ShowInterstitial(const std::string& provider, std::function<void()> OnShown);
    void ShowRewarded(const std::string& provider, std::function<void()> OnShown);
    // Bound to the close button: hides the screen and runs the remembered callback once.
    void Close_GUIAction();

    bool IsShown() const;

private:
    void Show(const std::string& provider, bool rewarded, std::function<void()> onShown);

    std::function<void()> _shownCallback;  // the callback of the ad on screen; cleared when it runs
};

}  // namespace Quorlin::AppSDK
