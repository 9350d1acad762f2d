#include "ui/MultiplierLabel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "ui/UiFormat.h"

namespace Quorlin::Casual::SDK {

void MultiplierLabel::OnUiTick(float) { Refresh(); }

void MultiplierLabel::Refresh() {
    GameManager* gm = GameManager::Instance();
    auto* text = GetComponent<engine::UiText>();
    if (!gm || !text) return;
    const int multiplier = gm->ActiveConfig().CoinsForAdsMultiplier;
    if (multiplier == _shown) return;
    _shown = multiplier;
    text->SetText(UiFormat::Apply(Format, multiplier));
}

void MultiplierLabel::RegisterType() {
    engine::Register<MultiplierLabel>("MultiplierLabel")
        .Base<engine::Component>()
        .Field("Format", &MultiplierLabel::Format);
}

}  // namespace Quorlin::Casual::SDK
