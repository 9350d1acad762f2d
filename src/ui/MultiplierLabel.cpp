/*
 * Writes the active configuration's CoinsForAdsMultiplier into the UiText on the same object. Each
 * tick calls Refresh, which compares the value with _shown and rewrites the text only on a change;
 * a newly loaded localization table resets _shown to force a rewrite.
 */
#include "ui/MultiplierLabel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "frame/QuorlinLocalization.h"
#include "ui/UiFormat.h"

namespace Quorlin::Casual::SDK {

void MultiplierLabel::OnStart() {
    // A table that loads after the label was written changes the wording, not the value.
    QuorlinLocalization::OnLocalizationLoaded().AddListener(*this, [this](const std::string&) {
        _shown = -1;
        Refresh();
    });
}

void MultiplierLabel::OnUiTick(float) { Refresh(); }

void MultiplierLabel::Refresh() {
    GameManager* gm = GameManager::Instance();
    auto* text = GetComponent<engine::UiText>();
    // Returns before _shown is touched, so the next tick tries again until both exist.
    if (!gm || !text) return;
    const int multiplier = gm->ActiveConfig().CoinsForAdsMultiplier;
    if (multiplier == _shown) return;
    _shown = multiplier;
    text->SetText(UiFormat::Apply(UiFormat::Localized(FormatKey, Format), multiplier));
}

void MultiplierLabel::RegisterType() {
    engine::Register<MultiplierLabel>("MultiplierLabel")
        .Base<engine::Component>()
        .Field("FormatKey", &MultiplierLabel::FormatKey)
        .Field("Format", &MultiplierLabel::Format);
}

}  // namespace Quorlin::Casual::SDK
