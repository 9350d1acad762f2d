/*
 * Turns the coins collected so far into the whole number to show and passes it to Show. Progress
 * stays in _counted between ticks, so Rewrite, which refreshes with zero elapsed time, redraws the
 * line without advancing the count.
 */
#include "ui/CollectedCoinsLabel.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"

namespace Quorlin::Casual::SDK {

void CollectedCoinsLabel::OnUiTick(float unscaledDtSec) { Refresh(unscaledDtSec); }

float CollectedCoinsLabel::EffectiveAlpha() {
    float alpha = 1.0f;
    for (engine::Transform* t = &transform(); t; t = t->Parent())
        if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>()) alpha *= group->Alpha;
    return alpha;
}

void CollectedCoinsLabel::Refresh(float unscaledDtSec) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !GetComponent<engine::UiText>()) return;
    const auto target = static_cast<float>(std::max(0, gm->CurrentCoinsCollected));
    if (CountUpSec <= 0.0f || EffectiveAlpha() <= 0.0f) {
        // Hidden: ready to count again from 0 when the group fades in (or at once without a count-up).
        _counted = CountUpSec <= 0.0f ? target : 0.0f;
    } else {
        // The rate grows with the amount, so the count takes CountUpSec whatever the total: with
        // 50 coins and 0.8 s, a tick of 0.016 s adds 0.016 * 50 / 0.8 = 1 coin. The min ends it
        // exactly on the target.
        _counted = std::min(target, _counted + unscaledDtSec * std::max(target, 1.0f) / CountUpSec);
    }
    Show(static_cast<int>(_counted));
}

void CollectedCoinsLabel::RegisterType() {
    engine::Register<CollectedCoinsLabel>("CollectedCoinsLabel")
        .Base<engine::Component>()
        .Field("FormatKey", &CollectedCoinsLabel::FormatKey)
        .Field("Format", &CollectedCoinsLabel::Format)
        .Field("CountUpSec", &CollectedCoinsLabel::CountUpSec);
}

}  // namespace Quorlin::Casual::SDK
