#include "services/QuorlinFakeFSEditorAdsCanvas.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"

namespace Quorlin::AppSDK {

// An existing screen is reused together with its pending callback. Null means the template did not
// load or produced no instance, so callers must test the result.
QuorlinFakeFSEditorAdsCanvas* QuorlinFakeFSEditorAdsCanvas::CreateInstance() {
    if (InstanceExist()) return Instance();
    engine::TemplateRef tpl = engine::Resources::Load(TEMPLATE_PATH);
    if (!tpl) {
        engine::Log::Error("development ad screen: template '" + TEMPLATE_PATH + "' under " +
                           engine::Resources::Root() + " could not be loaded; no ad is shown");
        return nullptr;
    }
    engine::Instantiate(tpl);
    if (!InstanceExist())
        engine::Log::Error("development ad screen: template '" + TEMPLATE_PATH +
                           "' has no QuorlinFakeFSEditorAdsCanvas component on its root");
    return InstanceExist() ? Instance() : nullptr;
}

void QuorlinFakeFSEditorAdsCanvas::ShowInterstitial(const std::string& provider, std::function<void()> OnShown) {
    Show(provider, false, std::move(OnShown));
}

void QuorlinFakeFSEditorAdsCanvas::ShowRewarded(const std::string& provider, std::function<void()> OnShown) {
    Show(provider, true, std::move(OnShown));
}

void QuorlinFakeFSEditorAdsCanvas::Show(const std::string& provider, bool rewarded, std::function<void()> onShown) {
    if (Canvas) Canvas->SetEnabled(true);
    // The two panels get opposite states, so a reused screen does not keep the previous ad's
    // panel. Each reference is tested separately, and an unassigned one skips just its own step.
    if (Rewarded) Rewarded->SetActive(rewarded);
    if (Interstitial) Interstitial->SetActive(!rewarded);
    if (ProviderName) ProviderName->SetText(provider);
    // A new ad replaces one still on screen; the replaced ad was not watched, so its callback is dropped.
    _shownCallback = std::move(onShown);
}

void QuorlinFakeFSEditorAdsCanvas::Close_GUIAction() {
    // Hidden before the callback runs, so if the callback shows another ad, that ad stays on
    // screen.
    if (Canvas) Canvas->SetEnabled(false);
    // Taken out before it runs: a second press (or a show from inside the callback) must not re-run it.
    std::function<void()> callback = std::move(_shownCallback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    _shownCallback = nullptr;
    if (callback) callback();
}

bool QuorlinFakeFSEditorAdsCanvas::IsShown() const { return Canvas && Canvas->enabled(); }

void QuorlinFakeFSEditorAdsCanvas::RegisterType() {
    // Close_GUIAction is registered by name so that the template's button can be bound to it.
    engine::Register<QuorlinFakeFSEditorAdsCanvas>("QuorlinFakeFSEditorAdsCanvas")
        .Base<engine::Component>()
        .Field("Rewarded", &QuorlinFakeFSEditorAdsCanvas::Rewarded)
        .Field("Interstitial", &QuorlinFakeFSEditorAdsCanvas::Interstitial)
        .Field("Canvas", &QuorlinFakeFSEditorAdsCanvas::Canvas)
        .Field("ProviderName", &QuorlinFakeFSEditorAdsCanvas::ProviderName)
        .Method("Close_GUIAction", &QuorlinFakeFSEditorAdsCanvas::Close_GUIAction);
}

}  // namespace Quorlin::AppSDK
