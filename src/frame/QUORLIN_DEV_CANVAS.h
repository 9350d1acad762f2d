#pragma once
// The developer panel: shows the active cohort and level, and writes another cohort (typed, or picked
// from the settings' cohorts) or another level number into the preferences store. Both take effect at
// the next launch, when the cohort is chosen and the level loaded. Bad input is refused with a log line
// and stores nothing. The desktop build adds the panel only when started with --dev.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
class GameObject;
class InputField;
class UiText;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class QUORLIN_DEV_CANVAS : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string TEMPLATE_PATH = "ui/dev/QuorlinDevCanvas";
    static inline const std::string SETTINGS_RESOURCE = "settings/quorlin_settings";
    static inline const std::string OPEN_KEY = "F2";  // opens and closes the panel

    engine::Ref<engine::InputField> _cohort;
    engine::Ref<engine::InputField> _level;
    engine::Ref<engine::Dropdown> _dropdownCohorts;
    engine::Ref<engine::UiText> _currentCohort;
    engine::Ref<engine::UiText> _currentLevel;
    // The panel itself (hidden until opened) and a line telling the tester what the last action did.
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::UiText> Status;

    // Instantiates the panel's template into the persistent scene; null (logged) when it cannot.
    static QUORLIN_DEV_CANVAS* Create();

    void Initialize_GUIAction();
    void ApplyCohort_GUIAction();
    void ApplyCohort_V2_GUIAction();
    void ApplyLevel_GUIAction();
    // Opens the panel (refreshing what it shows) or closes it.
    void Toggle_GUIAction();
    void SaveAlphaScreenshot_GUIAction();
    // Keeps the session's recording so far out of the rotation ("Save this session").
    void SaveSession_GUIAction();
    // What saving a session does, handed in by whoever records it: the kept copy's folder, or empty when
    // it could not be kept. Unset (no recording): the button says so.
    std::function<std::string()> SaveSession;

    void OnFrame() override;

private:
    void StoreCohort(const std::string& name);
    void SetStatus(const std::string& text);
};

}  // namespace Quorlin::Casual::SDK
