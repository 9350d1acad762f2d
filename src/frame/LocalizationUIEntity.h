#pragma once
// One translated label: a component on a text object that names its table key. When it starts it puts
// the key's text into its label; a LocalizationController can re-apply it when a table loads later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"

namespace Quorlin::Casual::SDK {

class LocalizationUIEntity : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    std::string LocalizationKey;
    // The label to translate; left empty, the UiText on this object.
    engine::Ref<engine::UiText> TextBox;

    void OnStart() override { ApplyLocalization(); }

    // The label this entity writes, or nullptr when there is none.
    engine::UiText* Label() const;
    // Sets the label's text when the label exists.
    void SetLocaleText(const std::string& localedText);
    // Looks the key up and sets a non-empty text; without a label nothing is looked up.
    void ApplyLocalization();
};

}  // namespace Quorlin::Casual::SDK
