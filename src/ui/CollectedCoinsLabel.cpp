/*
 * Keeps a text component in step with the level's coin count. Each UI tick calls Refresh, which
 * rewrites the text only when the count differs from the one last written.
 */
#include "ui/CollectedCoinsLabel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "frame/QuorlinLocalization.h"
#include "ui/UiFormat.h"

namespace Quorlin::Casual::SDK {

void CollectedCoinsLabel::OnStart() {
    // A table that loads after the label was written changes the wording, not the value.
    QuorlinLocalization::OnLocalizationLoaded().AddListener(*this, [this](const std::string&) {
        // Back to the initial value, so Refresh sees a difference and writes the text again.
        _shown = -1;
        Refresh();
    });
}

void CollectedCoinsLabel::OnUiTick(float) { Refresh(); }

void CollectedCoinsLabel::Refresh() {
    GameManager* gm = GameManager::Instance();
    auto* text = GetComponent<engine::UiText>();
    // Returns before _shown changes, so the next tick tries again.
    if (!gm || !text) return;
    if (gm->CurrentCoinsCollected == _shown) return;
    _shown = gm->CurrentCoinsCollected;
    text->SetText(UiFormat::Apply(UiFormat::Localized(FormatKey, Format), _shown));
}

void CollectedCoinsLabel::RegisterType() {
    engine::Register<CollectedCoinsLabel>("CollectedCoinsLabel")
        .Base<engine::Component>()
        .Field("FormatKey", &CollectedCoinsLabel::FormatKey)
        .Field("Format", &CollectedCoinsLabel::Format);
}

}  // namespace Quorlin::Casual::SDK
