#include "ui/BannerSpaceLayout.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "services/QuorlinFakeBannerEditorAdsCanvas.h"

namespace Quorlin::Casual::SDK {

bool BannerSpaceLayout::BannerShown() {
    using Banner = AppSDK::QuorlinFakeBannerEditorAdsCanvas;
    return Banner::InstanceExist() && Banner::Instance()->IsShown();
}

void BannerSpaceLayout::OnUiLayout(engine::RectTransform& self) {
    // The authored placement is read once per child, the first time the layout meets it; later changes
    // to it are this component's own.
    for (engine::GameObject* child : self.transform().Children()) {
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (!rect || rect->AnchorMin.y != 0.0f || rect->AnchorMax.y != 0.0f) continue;
        const bool known =
            std::any_of(_children.begin(), _children.end(), [&](const Placed& p) { return p.Rect.Get() == rect; });
        if (!known)
            _children.push_back(
                {engine::Ref<engine::RectTransform>(rect), rect->AnchoredPosition.y, rect->SizeDelta.y});
    }
    std::erase_if(_children, [](const Placed& p) { return !p.Rect; });
    const auto stretch = std::find_if(_children.begin(), _children.end(),
                                      [&](const Placed& p) { return Stretch && p.Rect.Get() == Stretch.Get(); });
    if (stretch == _children.end()) return;  // nothing to take the room: the file's layout stands
    const float shift = BannerShown() ? 0.0f : Shift;
    for (Placed& p : _children) {
        engine::RectTransform& rect = *p.Rect;
        if (&p == &*stretch) {
            // Taller by the shift with its top edge where it was: the pivot's share of the growth.
            rect.SizeDelta.y = p.AuthoredHeight + shift;
            rect.AnchoredPosition.y = p.AuthoredY - (1.0f - rect.Pivot.y) * shift;
        } else if (p.AuthoredY < stretch->AuthoredY) {
            rect.AnchoredPosition.y = p.AuthoredY - shift;
        }
    }
}

void BannerSpaceLayout::RegisterType() {
    engine::Register<BannerSpaceLayout>("BannerSpaceLayout")
        .Base<engine::Component>()
        .Field("Shift", &BannerSpaceLayout::Shift)
        .Field("Stretch", &BannerSpaceLayout::Stretch);
}

}  // namespace Quorlin::Casual::SDK
