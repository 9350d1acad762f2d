/*
 * Finds the label to write, looks up this entity's key and replaces the label's text only when the
 * table gives a non-empty one.
 */
#include "frame/LocalizationUIEntity.h"

#include "engine/assets/Fields.h"
#include "frame/QuorlinLocalization.h"

namespace Quorlin::Casual::SDK {

// An assigned TextBox wins over a UiText on this object, so the component can sit apart from its
// label.
engine::UiText* LocalizationUIEntity::Label() const {
    if (TextBox) return TextBox.Get();
    return GetComponent<engine::UiText>();
}

void LocalizationUIEntity::SetLocaleText(const std::string& localedText) {
    if (engine::UiText* label = Label()) label->SetText(localedText);
}

void LocalizationUIEntity::ApplyLocalization() {
    if (!Label()) return;
    // A key with no entry also leaves the authored text in place.
    auto text = QuorlinLocalization::GetLocalizationText(LocalizationKey);
    // An empty entry is an unfinished translation: the authored wording reads better than nothing.
    if (text && !text->empty()) SetLocaleText(*text);
}

void LocalizationUIEntity::RegisterType() {
    engine::Register<LocalizationUIEntity>("LocalizationUIEntity")
        .Base<engine::Component>()
        .Field("LocalizationKey", &LocalizationUIEntity::LocalizationKey)
        .Field("TextBox", &LocalizationUIEntity::TextBox)
        .Method("ApplyLocalization", &LocalizationUIEntity::ApplyLocalization);
}

}  // namespace Quorlin::Casual::SDK
