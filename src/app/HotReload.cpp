#include "app/HotReload.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "flow/GameManager.h"
#include "frame/ConfigurationCheck.h"
#include "frame/QuorlinLocalization.h"
#include "frame/ServicesInitializer.h"
#include "ui/GuiController.h"

namespace dunmarrow {

std::string ReloadChangedContent(const std::string& contentRoot, const std::vector<std::string>& changed) {
    if (changed.empty()) return {};
    // A loader of its own reads every template, level, environment and scene from disk: the shared cache
    // keeps the last good ones until the check has passed. Settings, presets and localization tables are
    // checked through a loader of their own as well.
    std::vector<std::string> errors = engine::Resources::Validate();
    auto under = [&](const char* folder) {
        return std::any_of(changed.begin(), changed.end(),
                           [&](const std::string& c) { return c.rfind(folder, 0) == 0; });
    };
    const bool tables = under("localization/"), configuration = tables || under("presets/") || under("settings/");
    if (configuration) engine::Resources::WithFreshCache([&errors] { Quorlin::AppSDK::CheckConfiguration(errors); });
    // Only the changed files' own problems hold the reload back: they are what the designer just wrote.
    std::vector<std::string> theirs;
    for (const std::string& e : errors)
        for (const std::string& c : changed)
            if (e.find(contentRoot + "/" + c) != std::string::npos || e.rfind(c, 0) == 0) {
                theirs.push_back(e);
                break;
            }
    std::string names;
    for (const std::string& c : changed) names += (names.empty() ? "" : ", ") + c;
    if (!theirs.empty()) {
        std::string notice = "Content not reloaded: " + theirs.front();
        if (theirs.size() > 1) notice += " (and " + std::to_string(theirs.size() - 1) + " more)";
        notice += "\nThe game plays on with the last good content.";
        engine::Log::Error("Hot reload: " + names + " changed, refused: " + theirs.front());
        return notice;
    }
    engine::Resources::ClearCache();
    // Sounds are decoded again when next played; the tables are read again and every label told.
    if (under("sounds/")) engine::AudioDevice::ClearClips();
    // Settings and presets: the running cohort keeps its name and takes the presets read again, so a
    // changed reward, level list or graphics preset is in play from the rebuilt level on.
    if (under("presets/") || under("settings/")) {
        using Quorlin::AppSDK::Services::ServicesInitializer;
        std::string error;
        if (ServicesInitializer::InstanceExist() && !ServicesInitializer::Instance()->ReloadSettings(&error))
            engine::Log::Error("Hot reload: the settings did not load again: " + error);
        if (auto* gm = Quorlin::Casual::SDK::GameManager::Instance()) gm->TakeReloadedCohort();
    }
    if (tables) {
        using Quorlin::Casual::SDK::QuorlinLocalization;
        QuorlinLocalization::LoadLocalization(
            QuorlinLocalization::GetPathToLocalization(QuorlinLocalization::GetCurrentSystemLang()), {});
    }
    // The same way the lose window's retry builds the level again: the player back at its start, the
    // main screen up.
    auto* gui = Quorlin::Casual::SDK::GuiController::Current();
    if (gui) gui->RebuildLevelForReload();
    engine::Log::Info("Hot reload: " + names + " changed; " +
                      (gui ? "the level is built again from its start" : "read again when next used"));
    return {};
}

}  // namespace dunmarrow
