/*
 * Runs the developer panel: a key press opens or closes it, and scene events reach its actions
 * through the names registered at the end. Create builds the canvas from its template and keeps it
 * across scene loads. Opening the panel refreshes its labels and the cohort list. The cohort and
 * level actions check their input, write it to the preferences store and save it, to take effect
 * at the next launch and not in the running game. Outcomes are shown in the status label.
 */
#include "frame/QUORLIN_DEV_CANVAS.h"

#include <cctype>
#include <charconv>

#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiText.h"
#include "frame/GamePrefs.h"
#include "frame/QuorlinAbTestManager.h"
#include "frame/QuorlinAlphaScreenshot.h"
#include "frame/RunningGame.h"
#include "frame/SettingsAssets.h"

namespace Quorlin::Casual::SDK {

namespace {

// A whole number as a player would type it: blanks around it and a leading sign allowed.
std::optional<int> ParseLevel(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // from_chars takes a leading minus but not a plus, so the plus is skipped by hand.
    if (b < e && text[b] == '+') ++b;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, value);
    // The number must fill the whole trimmed range: " +12 " gives 12, while "12a", a lone "+" and
    // a value too big for int give none.
    if (b == e || ec != std::errc() || end != text.data() + e) return std::nullopt;
    return value;
}

int CurrentLevelNumber() {
    // A running level wins over the stored one, so after ApplyLevel_GUIAction the label keeps
    // showing the level being played.
    if (std::optional<int> level = RunningGame::CurrentLevel()) return *level;
    // Before the main scene: the level the next game starts with.
    return AppSDK::Core::GamePrefs::Store().GetInt(AppSDK::Core::GamePrefs::LEVEL_KEY, 1);
}

}  // namespace

QUORLIN_DEV_CANVAS* QUORLIN_DEV_CANVAS::Create() {
    std::vector<std::string> errors;
    auto tpl = engine::Resources::Load(TEMPLATE_PATH, &errors);
    engine::GameObject* root = tpl ? engine::Instantiate(tpl) : nullptr;
    QUORLIN_DEV_CANVAS* canvas = root ? root->GetComponent<QUORLIN_DEV_CANVAS>() : nullptr;
    // Covers a template that failed to load as well as one whose root lacks this component; in the
    // second case the root just built is removed again.
    if (!canvas) {
        for (const auto& e : errors) engine::Log::Error(e);
        engine::Log::Error("Developer canvas: cannot build " + TEMPLATE_PATH);
        if (root) engine::GameObject::Destroy(root);
        return nullptr;
    }
    engine::Engine::Current().MarkPersistent(*root);
    return canvas;
}

void QUORLIN_DEV_CANVAS::Initialize_GUIAction() {
    if (_currentCohort) _currentCohort->SetText(AppSDK::QuorlinAbTestManager::GetActiveCohortName());
    if (_currentLevel) _currentLevel->SetText("Level " + std::to_string(CurrentLevelNumber()));
    engine::Dropdown* dropdown = _dropdownCohorts.Get();
    if (!dropdown) return;
    // This runs each time the panel opens, so the old options go first or the names would pile up.
    // If the settings cannot be read, the list stays empty.
    dropdown->ClearOptions();
    std::string error;
    auto settings = AppSDK::LoadQuorlinSettings(SETTINGS_RESOURCE, &error);
    if (!settings) return;
    std::vector<std::string> names;
    for (const auto& cohort : settings->Cohorts) names.push_back(cohort.CohortName);
    dropdown->AddOptions(names);
}

void QUORLIN_DEV_CANVAS::StoreCohort(const std::string& name) {
    auto& store = AppSDK::Core::GamePrefs::Store();
    // A refusal returns before Save. The name is stored as given, without comparing it with the
    // configured cohorts.
    if (!store.SetString(AppSDK::QuorlinAbTestManager::COHORT_KEY, name)) {
        engine::Log::Info("Developer canvas: the preferences store refused the cohort");
        engine::Log::Error("Invalid new cohort");
        SetStatus("Invalid new cohort");
        return;
    }
    store.Save();
    engine::Log::Info("Developer canvas: cohort \"" + name + "\" stored for the next launch");
    SetStatus("Cohort \"" + name + "\" from the next launch");
}

void QUORLIN_DEV_CANVAS::ApplyCohort_GUIAction() {
    // A missing input field counts as empty text and ends in the same error.
    const std::string text = _cohort ? _cohort->Text : std::string();
    if (text.empty()) {
        engine::Log::Error("Invalid cohort name");
        SetStatus("Invalid cohort name");
        return;
    }
    StoreCohort(text);
}

void QUORLIN_DEV_CANVAS::ApplyCohort_V2_GUIAction() {
    engine::Dropdown* dropdown = _dropdownCohorts.Get();
    if (!dropdown || dropdown->ItemText().empty()) {
        engine::Log::Error("Invalid cohort name");
        SetStatus("Invalid cohort name");
        return;
    }
    StoreCohort(dropdown->CaptionString());
}

void QUORLIN_DEV_CANVAS::ApplyLevel_GUIAction() {
    const std::string text = _level ? _level->Text : std::string();
    std::optional<int> level;
    if (!text.empty()) {
        level = ParseLevel(text);
        if (!level) engine::Log::Info("Developer canvas: \"" + text + "\" is not a whole number");
    }
    // One check for empty text, text that is no number, and numbers below 1: "0" and "-3" parse
    // but are refused here.
    if (!level || *level <= 0) {
        engine::Log::Error("Invalid new level index");
        SetStatus("Invalid new level index");
        return;
    }
    auto& store = AppSDK::Core::GamePrefs::Store();
    if (!store.SetInt(AppSDK::Core::GamePrefs::LEVEL_KEY, *level)) {
        engine::Log::Error("Invalid new level index");
        SetStatus("Invalid new level index");
        return;
    }
    store.Save();
    engine::Log::Info("Developer canvas: level " + std::to_string(*level) + " stored for the next launch");
    SetStatus("Level " + std::to_string(*level) + " from the next launch");
}

void QUORLIN_DEV_CANVAS::Toggle_GUIAction() {
    engine::GameObject* panel = Panel.Get();
    if (!panel) return;
    const bool open = !panel->activeSelf();
    panel->SetActive(open);
    if (open) {
        // Clears the last action's message, so that it is not taken for a new one.
        SetStatus("");
        Initialize_GUIAction();
    }
}

void QUORLIN_DEV_CANVAS::SaveSession_GUIAction() {
    // SaveSession is an optional callable; while it is empty there is no recording to keep. It
    // returns where the session went, or an empty string on failure.
    if (!SaveSession) {
        SetStatus("This session is not being recorded");
        return;
    }
    const std::string kept = SaveSession();
    SetStatus(kept.empty() ? "The session could not be saved" : "Session saved in " + kept);
    if (!kept.empty()) engine::Log::Info("Developer canvas: session saved in " + kept);
}

void QUORLIN_DEV_CANVAS::SaveAlphaScreenshot_GUIAction() {
    engine::Camera* camera = engine::Camera::Main();
    AppSDK::Dev::QuorlinAlphaScreenshot* shot =
        camera ? camera->gameObject().GetComponent<AppSDK::Dev::QuorlinAlphaScreenshot>() : nullptr;
    // No main camera and a camera without the component end here alike.
    if (!shot) {
        SetStatus("No screenshot tool on the main camera");
        engine::Log::Error("Developer canvas: the main camera has no QuorlinAlphaScreenshot");
        return;
    }
    std::string path = shot->SaveScreenshot();
    SetStatus(path.empty() ? "The screenshot could not be saved" : "Saved " + path);
}

void QUORLIN_DEV_CANVAS::OnFrame() {
    if (engine::Engine::Current().Input().GetKeyDown(OPEN_KEY)) Toggle_GUIAction();
}

void QUORLIN_DEV_CANVAS::SetStatus(const std::string& text) {
    // Callers need not check for the label: without one the text is dropped.
    if (Status) Status->SetText(text);
}

void QUORLIN_DEV_CANVAS::RegisterType() {
    // These strings are the names that templates and scene events use, so renaming one means
    // changing the content too. The type must be registered before Create loads the template.
    engine::Register<QUORLIN_DEV_CANVAS>("QUORLIN_DEV_CANVAS")
        .Base<engine::Component>()
        .Field("_cohort", &QUORLIN_DEV_CANVAS::_cohort)
        .Field("_level", &QUORLIN_DEV_CANVAS::_level)
        .Field("_dropdownCohorts", &QUORLIN_DEV_CANVAS::_dropdownCohorts)
        .Field("_currentCohort", &QUORLIN_DEV_CANVAS::_currentCohort)
        .Field("_currentLevel", &QUORLIN_DEV_CANVAS::_currentLevel)
        .Field("Panel", &QUORLIN_DEV_CANVAS::Panel)
        .Field("Status", &QUORLIN_DEV_CANVAS::Status)
        .Method("Initialize_GUIAction", &QUORLIN_DEV_CANVAS::Initialize_GUIAction)
        .Method("ApplyCohort_GUIAction", &QUORLIN_DEV_CANVAS::ApplyCohort_GUIAction)
        .Method("ApplyCohort_V2_GUIAction", &QUORLIN_DEV_CANVAS::ApplyCohort_V2_GUIAction)
        .Method("ApplyLevel_GUIAction", &QUORLIN_DEV_CANVAS::ApplyLevel_GUIAction)
        .Method("Toggle_GUIAction", &QUORLIN_DEV_CANVAS::Toggle_GUIAction)
        .Method("SaveAlphaScreenshot_GUIAction", &QUORLIN_DEV_CANVAS::SaveAlphaScreenshot_GUIAction)
        .Method("SaveSession_GUIAction", &QUORLIN_DEV_CANVAS::SaveSession_GUIAction);
}

}  // namespace Quorlin::Casual::SDK
