/*
 * Builds the development banner on demand from a resource template and shows or hides it by
 * switching its canvas. CreateInstance has to succeed before there is an object to show.
 */
#include "services/QuorlinFakeBannerEditorAdsCanvas.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace Quorlin::AppSDK {

// Callers must check for null, which comes back both when the template fails to load and when it
// yields no instance of this component.
QuorlinFakeBannerEditorAdsCanvas* QuorlinFakeBannerEditorAdsCanvas::CreateInstance() {
    if (InstanceExist()) return Instance();
    engine::TemplateRef tpl = engine::Resources::Load(TEMPLATE_PATH);
    if (!tpl) {
        engine::Log::Error("development banner: template '" + TEMPLATE_PATH + "' under " + engine::Resources::Root() +
                           " could not be loaded; no banner is shown");
        return nullptr;
    }
    // The result is not used: the new banner is found through the singleton, hence the second
    // InstanceExist test.
    engine::Instantiate(tpl);
    if (!InstanceExist())
        engine::Log::Error("development banner: template '" + TEMPLATE_PATH +
                           "' has no QuorlinFakeBannerEditorAdsCanvas component on its root");
    return InstanceExist() ? Instance() : nullptr;
}

void QuorlinFakeBannerEditorAdsCanvas::ShowBanner() {
    // With no canvas assigned, showing and hiding do nothing and IsShown reports false.
    if (Canvas) Canvas->SetEnabled(true);
}

void QuorlinFakeBannerEditorAdsCanvas::HideBanner() {
    if (Canvas) Canvas->SetEnabled(false);
}

bool QuorlinFakeBannerEditorAdsCanvas::IsShown() const { return Canvas && Canvas->enabled(); }

void QuorlinFakeBannerEditorAdsCanvas::RegisterType() {
    // The quoted names are plain text, so renaming a C++ member does not change them.
    engine::Register<QuorlinFakeBannerEditorAdsCanvas>("QuorlinFakeBannerEditorAdsCanvas")
        .Base<engine::Component>()
        .Field("Canvas", &QuorlinFakeBannerEditorAdsCanvas::Canvas)
        .Method("ShowBanner", &QuorlinFakeBannerEditorAdsCanvas::ShowBanner)
        .Method("HideBanner", &QuorlinFakeBannerEditorAdsCanvas::HideBanner);
}

}  // namespace Quorlin::AppSDK
