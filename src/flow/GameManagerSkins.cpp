// GameManager: owned skins, their price, colours, and the two text forms of the "skins" key.
#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/Log.h"
#include "feedback/ParticleController.h"
#include "flow/GameManager.h"
#include "flow/PlayerView.h"
#include "flow/SkinsView.h"
#include "frame/GamePrefs.h"
#include "frame/SdkLogger.h"
#include "services/QuorlinAnalytics.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Core::GamePrefs;
using AppSDK::Core::SdkLogger;

namespace {
// Empty pieces are kept: "1,,2" gives "1", "" and "2", and an empty text gives one empty piece, so
// the result has at least one element.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Succeeds only when the whole text is one number that fits an int: "12" passes, while "", "12a",
// " 12" and "+12" fail. On "12a" out already holds 12 although false is returned, so use out only
// after true.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// ---- text forms ----

std::string GameManager::SkinsListToString(const std::vector<int>& skins) {
    std::string out;
    for (size_t i = 0; i < skins.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(skins[i]);
    }
    return out;
}

// The order is id, current colour, then the three unlock flags, and StringToSkinState reads by the
// same positions. Skin 12 wearing colour 2 with the first two colours unlocked becomes
// "12-2-1-1-0".
std::string GameManager::SkinStateToString(const SkinState& state, int skinIndex) {
    return std::to_string(skinIndex) + "-" + std::to_string(state.CurrentColor) + "-" + (state.FirstColor ? "1" : "0") +
           "-" + (state.SecondColor ? "1" : "0") + "-" + (state.ThirdColor ? "1" : "0");
}

// The outputs are written only after every part has parsed, so a failed item leaves state and
// skinIndex as the caller passed them. A bare "12" is accepted too and reads as 12-1-1-0-0, which
// lets the dictionary reader take the plain list form.
bool GameManager::StringToSkinState(const std::string& item, SkinState& state, int& skinIndex) {
    std::vector<std::string> parts = Split(item, '-');
    // Also keeps the loop below inside the five elements of numbers.
    if (parts.size() > 5) return false;
    int numbers[5] = {0, 1, 1, 0, 0};  // missing trailing parts keep the default state
    for (size_t i = 0; i < parts.size(); ++i)
        if (!ParseInt(parts[i], numbers[i])) return false;
    skinIndex = numbers[0];
    state.CurrentColor = numbers[1];
    // A flag is set only when its number is exactly 1.
    state.FirstColor = numbers[2] == 1;
    state.SecondColor = numbers[3] == 1;
    state.ThirdColor = numbers[4] == 1;
    return true;
}

// A dash anywhere marks the whole text as the dictionary form, where just the id before each
// item's first dash is used: "10-1-1-0-0,12-2-1-1-0" gives 10 and 12. Stored order is kept and a
// repeated id is dropped silently.
std::vector<int> GameManager::StringToSkinsList(const std::string& text) {
    bool dictionaryForm = text.find('-') != std::string::npos;
    std::vector<int> out;
    for (const std::string& item : Split(text, ',')) {
        int id = 0;
        bool ok = dictionaryForm ? ParseInt(item.substr(0, item.find('-')), id) : ParseInt(item, id);
        if (!ok) {
            engine::Log::Error("Preferences: unreadable item \"" + item + "\" in \"skins\" (\"" + text +
                               "\") skipped for this run");
            continue;
        }
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    // Callers can rely on at least one owned skin, even when the text is empty or wholly
    // unreadable.
    if (out.empty()) {
        engine::Log::Error("Preferences: no readable skin in \"skins\" (\"" + text +
                           "\"); owning only skin 10 this run");
        out.push_back(DEFAULT_SKIN);
    }
    return out;
}

// The first item for an id wins and later ones are logged and skipped. Unlike the list reader this
// may return an empty map, which just means that each skin has the default state.
std::map<int, SkinState> GameManager::StringToSkinsDictionary(const std::string& text) {
    std::map<int, SkinState> out;
    for (const std::string& item : Split(text, ',')) {
        SkinState state;
        int id = 0;
        if (!StringToSkinState(item, state, id)) {
            engine::Log::Error("Preferences: unreadable skin state \"" + item + "\" in \"skins\" skipped for this run");
            continue;
        }
        if (out.count(id)) {
            engine::Log::Error("Dublicated skin index found: " + std::to_string(id));
            continue;
        }
        out[id] = state;
    }
    return out;
}

// ---- ownership and price ----

bool GameManager::IsSkinUnlocked(int skinIndex) const {
    return std::find(UnlockedSkins.begin(), UnlockedSkins.end(), skinIndex) != UnlockedSkins.end();
}

// The result is at least 1, even without a catalogue or an owned common skin, because
// GetCurrentSkinCost subtracts one from it and would otherwise drop below the base price.
int GameManager::GetCountUnlockedCommonSkins() const {
    SkinsView* skins = SkinsView::Installed();
    if (!skins) {
        SdkLogger::Exception("GetCountUnlockedCommonSkins critical error. Counted: 1",
                             std::runtime_error("no skins controller in the scene"));
        return 1;
    }
    int count = 0;
    for (int id : skins->GetSkinIndices(SkinUniqueness::Common))
        if (IsSkinUnlocked(id)) ++count;
    return std::max(count, 1);
}

// An empty result means either that every common skin is owned or that no skins view is installed.
std::vector<int> GameManager::GetLockedCommonSkins() const {
    std::vector<int> out;
    if (SkinsView* skins = SkinsView::Installed())
        for (int id : skins->GetSkinIndices(SkinUniqueness::Common))
            if (!IsSkinUnlocked(id)) out.push_back(id);
    return out;
}

int GameManager::GetCurrentSkinCost(bool elite) const {
    if (elite) return EliteSkinCost;
    const CommonGameConfig& config = ActiveConfig();
    int n = GetCountUnlockedCommonSkins();
    // The first owned common skin adds nothing to the price. With a base of 100, a step of 50 and
    // a cap of 300, owning 1 gives 100, owning 3 gives 200, and owning 6 gives 350, cut to 300.
    return std::min(config.SkinCost + config.SkinAdditionalCostPerSkinCount * (n - 1), config.SkinMaxCost);
}

// Takes the coins only and grants no skin; the overload with a skin index does both in one write.
bool GameManager::BuySkin(bool elite) {
    int cost = GetCurrentSkinCost(elite);
    if (CoinsCount < cost) {
        GuiUpdateCoins(true);
        return false;
    }
    CoinsCount -= cost;
    StoreCoins();
    GuiUpdateCoins(false);
    return true;
}

void GameManager::UnlockSkin(int skinIndex, bool needApply) {
    if (IsSkinUnlocked(skinIndex)) {
        engine::Log::Error("Requested skin is already unlocked");
        return;
    }
    if (ParticleController* particles = ParticleController::Instance()) particles->PlaySkinUnlocked();
    // The skin must be in the list before the save, since SaveSkinsList writes out what
    // UnlockedSkins holds.
    UnlockedSkins.push_back(skinIndex);
    // A refused save does not undo the unlock here; it is only noted in _storeFailed, and the skin
    // stays owned in memory.
    if (!SaveSkinsList()) _storeFailed = true;
    SkinsView* skins = SkinsView::Installed();
    if (needApply && skins) skins->ChangeSkin(skinIndex, false);
    if (skins) {
        auto [found, info] = skins->GetSkinInfo(skinIndex);
        if (found) AppSDK::Services::QuorlinAnalytics::SkinUnlock(info);
    }
}

// The controller and camera are refreshed even when the index is unchanged; only the store write
// depends on a real change.
void GameManager::SwitchCurrentSkin(int newSkinIndex, PlayerView* newController) {
    // Start-up puts on the skin that was read; writing it back then would replace a stored value that
    // could not be read with its default before the player ever chose a skin.
    const bool changed = newSkinIndex != CurrentSkin;
    CurrentSkin = newSkinIndex;
    CurrentPlayerController = newController;
    AddPlayerTransformToCam();
    if (changed) StoreInt(CURRENT_SKIN_KEY, CurrentSkin);
}

bool GameManager::SaveSkinsList() {
    // The list form has no room for colours: once any owned skin has a colour state of its own, the
    // dictionary form is kept, so unlocking a skin never throws away unlocked colours.
    bool coloured = std::any_of(SkinsStates.begin(), SkinsStates.end(),
                                [&](const auto& e) { return IsSkinUnlocked(e.first) && !e.second.IsDefault(); });
    // States of skins not owned do not count here, and while all owned skins have default colours
    // the shorter list form is written.
    if (coloured) return SaveSkinsDictionary();
    return GamePrefs::Store().SetString(SKINS_KEY, SkinsListToString(UnlockedSkins));
}

// ---- a skin bought with coins ----

bool GameManager::BuySkin(bool elite, int skinIndex) {
    if (IsSkinUnlocked(skinIndex)) {
        engine::Log::Error("Requested skin is already unlocked");
        return false;
    }
    int cost = GetCurrentSkinCost(elite);
    if (CoinsCount < cost) {
        GuiUpdateCoins(true);
        return false;
    }
    // Memory changes first because the write below builds its values from CoinsCount and
    // UnlockedSkins.
    CoinsCount -= cost;
    UnlockedSkins.push_back(skinIndex);
    // The stored balance includes coins still waiting to be counted up: 80 in CoinsCount with 20
    // pending is saved as 100. If the coins are refused, the skin list is not attempted.
    bool stored = GamePrefs::Store().WriteTogether(
        [&] { return GamePrefs::Store().SetInt(COINS_KEY, CoinsCount + _coinsPendingCountUp) && SaveSkinsList(); });
    if (!stored) {
        // Nothing reached the store, so memory goes back to match it.
        CoinsCount += cost;
        // The bought skin is still the last element, so removing the last one undoes exactly this
        // purchase.
        UnlockedSkins.pop_back();
        engine::Log::Error("Buying skin " + std::to_string(skinIndex) + " failed: the preferences store refused it");
    }
    GuiUpdateCoins(false);
    return stored;
}

// Plays the effect and sends the report without touching ownership or the store. BuySkin with an
// index does neither, whereas UnlockSkin already does both, so calling this after UnlockSkin would
// report twice.
void GameManager::AnnounceSkinUnlock(int skinIndex) {
    if (ParticleController* particles = ParticleController::Instance()) particles->PlaySkinUnlocked();
    if (SkinsView* skins = SkinsView::Installed()) {
        auto [found, info] = skins->GetSkinInfo(skinIndex);
        if (found) AppSDK::Services::QuorlinAnalytics::SkinUnlock(info);
    }
}

// ---- colours ----

bool GameManager::IsColorUnlocked(int skinIndex, int colorNumber) const {
    // A colour state may exist for a skin that is not owned, so ownership is checked before the
    // flags.
    if (!IsSkinUnlocked(skinIndex)) return false;
    SkinState state = GetSkinState(skinIndex);
    switch (colorNumber) {
        case 1: return state.FirstColor;
        case 2: return state.SecondColor;
        case 3: return state.ThirdColor;
        default: return false;
    }
}

void GameManager::SwitchColor(int skinIndex, int newColorIndex) {
    // A colour of a skin not owned would make it owned through the dictionary form: refuse it.
    if (!IsSkinUnlocked(skinIndex)) {
        engine::Log::Error("SwitchColor refused: skin " + std::to_string(skinIndex) + " is not unlocked");
        return;
    }
    // The lookup creates a default entry on the first change, and the unlock flags of an existing
    // entry are kept.
    SkinsStates[skinIndex].CurrentColor = newColorIndex;
    SaveSkinsDictionary();
}

void GameManager::UnlockColor(int skinIndex, int color) {
    if (!IsSkinUnlocked(skinIndex)) {
        engine::Log::Error("UnlockColor refused: skin " + std::to_string(skinIndex) + " is not unlocked");
        return;
    }
    // Only the unlock flag changes; the colour being worn stays until SwitchColor is called.
    SkinState& state = SkinsStates[skinIndex];
    if (color == 2) state.SecondColor = true;
    else if (color == 3) state.ThirdColor = true;
    else state.FirstColor = true;
    if (ParticleController* particles = ParticleController::Instance()) particles->PlaySkinUnlocked();
    if (!SaveSkinsDictionary()) _storeFailed = true;
}

// Returns a copy and never adds an entry, so merely asking about a skin leaves SkinsStates as it
// was.
SkinState GameManager::GetSkinState(int skinIndex) const {
    auto it = SkinsStates.find(skinIndex);
    return it == SkinsStates.end() ? SkinState{} : it->second;
}

bool GameManager::SaveSkinsDictionary() {
    // Every owned skin gets an item (default state when it has none), so the owned list stays readable.
    std::map<int, SkinState> all;
    // Going through the owned list leaves out states of skins not owned, and the map sorts by id,
    // so a later read returns skins in id order, not in the order they were unlocked.
    for (int id : UnlockedSkins) all[id] = GetSkinState(id);
    std::string text;
    for (const auto& [id, state] : all) {
        if (!text.empty()) text += ",";
        text += SkinStateToString(state, id);
    }
    return GamePrefs::Store().SetString(SKINS_KEY, text);
}

}  // namespace Quorlin::Casual::SDK
