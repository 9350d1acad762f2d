#include "ui/CollectedCoinsLabel.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "frame/QuorlinLocalization.h"
#include "ui/UiFormat.h"

namespace Quorlin::Casual::SDK {

void CollectedCoinsLabel::OnStart() {
    // A table that loads after the label was written changes the wording, not the value.
    QuorlinLocalization::OnLocalizationLoaded().AddListener(*this, [this](const std::string&) {
        _shown = -1;
        Refresh();
    });
}

void CollectedCoinsLabel::OnUiTick(float unscaledDtSec) { Refresh(unscaledDtSec); }

float CollectedCoinsLabel::EffectiveAlpha() {
    float alpha = 1.0f;
    for (engine::Transform* t = &transform(); t; t = t->Parent())
        if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>()) alpha *= group->Alpha;
    return alpha;
}

void CollectedCoinsLabel::Refresh(float unscaledDtSec) {
    GameManager* gm = GameManager::Instance();
    auto* text = GetComponent<engine::UiText>();
    if (!gm || !text) return;
    const auto target = static_cast<float>(std::max(0, gm->CurrentCoinsCollected));
    if (CountUpSec <= 0.0f || EffectiveAlpha() <= 0.0f) {
        // Hidden: ready to count again from 0 when the group fades in (or at once without a count-up).
        _counted = CountUpSec <= 0.0f ? target : 0.0f;
    } else {
        _counted = std::min(target, _counted + unscaledDtSec * std::max(target, 1.0f) / CountUpSec);
    }
    const int value = static_cast<int>(_counted);
    if (value == _shown) return;
    _shown = value;
    text->SetText(UiFormat::Apply(UiFormat::Localized(FormatKey, Format), _shown));
}

void CollectedCoinsLabel::RegisterType() {
    engine::Register<CollectedCoinsLabel>("CollectedCoinsLabel")
        .Base<engine::Component>()
        .Field("FormatKey", &CollectedCoinsLabel::FormatKey)
        .Field("Format", &CollectedCoinsLabel::Format)
        .Field("CountUpSec", &CollectedCoinsLabel::CountUpSec);
}

}  // namespace Quorlin::Casual::SDK
