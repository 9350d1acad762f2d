#pragma once
// Applies the localization table to a list of labels when it starts, and again whenever a table loads
// (a scene opened before the table was ready still ends up translated).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "frame/LocalizationUIEntity.h"

namespace Quorlin::Casual::SDK {

class LocalizationController : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    std::vector<engine::Ref<LocalizationUIEntity>> LocalizationUiEntities;

    void OnStart() override;

    // For each listed entity with a label, in list order: its key's text, when non-empty.
    void SetLocalizationTexts();
};

}  // namespace Quorlin::Casual::SDK
