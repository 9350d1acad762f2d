#include "frame/LocalizationUIEntity.h"

#include "frame/QuorlinLocalization.h"

namespace Quorlin::Casual::SDK {

engine::UiText* LocalizationUIEntity::Label() const {
    if (TextBox) return TextBox.Get();
    return GetComponent<engine::UiText>();
}

void LocalizationUIEntity::SetLocaleText(const std::string& localedText) {
    if (engine::UiText* label = Label()) label->SetText(localedText);
}

void LocalizationUIEntity::ApplyLocalization() {
    if (!Label()) return;
    auto text = QuorlinLocalization::GetLocalizationText(LocalizationKey);
    // An empty entry is an unfinished translation: the authored wording reads better than nothing.
    if (text && !text->empty()) SetLocaleText(*text);
}

}  // namespace Quorlin::Casual::SDK
