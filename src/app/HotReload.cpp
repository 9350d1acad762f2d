#include "app/HotReload.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "frame/ConfigurationCheck.h"
#include "frame/QuorlinLocalization.h"
#include "ui/GuiController.h"

namespace dunmarrow {

std::string ReloadChangedContent(const std::string& contentRoot, const std::vector<std::string>& changed) {
    if (changed.empty()) return {};
    // A loader of its own reads every template, level, environment and scene from disk: the shared cache
    // keeps the last good ones until the check has passed. Settings, presets and localization tables are
    // read from disk by their own check.
    std::vector<std::string> errors = engine::Resources::Validate();
    auto under = [&](const char* folder) {
        return std::any_of(changed.begin(), changed.end(),
                           [&](const std::string& c) { return c.rfind(folder, 0) == 0; });
    };
    const bool tables = under("localization/"), configuration = tables || under("presets/") || under("settings/");
    if (configuration) Quorlin::AppSDK::CheckConfiguration(errors);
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
    if (tables) {
        using Quorlin::Casual::SDK::QuorlinLocalization;
        QuorlinLocalization::LoadLocalization(
            QuorlinLocalization::GetPathToLocalization(QuorlinLocalization::GetCurrentSystemLang()), {});
    }
    // The same way the lose window's retry builds the level again: the player back at its start, the
    // main screen up.
    auto* gui = Quorlin::Casual::SDK::GuiController::Current();
    if (gui) gui->RestartGame();
    engine::Log::Info("Hot reload: " + names + " changed; " +
                      (gui ? "the level is built again from its start" : "read again when next used"));
    return {};
}

}  // namespace dunmarrow
