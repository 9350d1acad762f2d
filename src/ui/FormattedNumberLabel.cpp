/*
 * Writes a number through a localized format into the object's own text, and skips the write while
 * the number stays the same.
 */
#include "ui/FormattedNumberLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"
#include "frame/QuorlinLocalization.h"
#include "ui/UiFormat.h"

namespace Quorlin::Casual::SDK {

void FormattedNumberLabel::OnStart() {
    QuorlinLocalization::OnLocalizationLoaded().AddListener(*this, [this](const std::string&) {
        // Without this reset Show would skip the unchanged number and keep the old wording.
        _shown = -1;
        Rewrite();
    });
}

void FormattedNumberLabel::Show(int value) {
    auto* text = GetComponent<engine::UiText>();
    if (!text || value == _shown) return;
    _shown = value;
    text->SetText(UiFormat::Apply(UiFormat::Localized(FormatKey, Format), value));
}

}  // namespace Quorlin::Casual::SDK
