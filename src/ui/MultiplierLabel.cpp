/*
 * Writes the active cohort's coin multiplier into the label, reading it again on each interface
 * tick; while there is no GameManager the label keeps the text it has.
 */
#include "ui/MultiplierLabel.h"

#include "engine/assets/Fields.h"
#include "flow/GameManager.h"

namespace Quorlin::Casual::SDK {

void MultiplierLabel::OnUiTick(float) { Refresh(); }

void MultiplierLabel::Refresh() {
    if (GameManager* gm = GameManager::Instance()) Show(gm->ActiveConfig().CoinsForAdsMultiplier);
}

void MultiplierLabel::RegisterType() {
    engine::Register<MultiplierLabel>("MultiplierLabel")
        .Base<engine::Component>()
        .Field("FormatKey", &MultiplierLabel::FormatKey)
        .Field("Format", &MultiplierLabel::Format);
}

}  // namespace Quorlin::Casual::SDK
