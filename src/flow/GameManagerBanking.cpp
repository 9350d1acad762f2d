// GameManager: the level's coins and keys between a win and their banking.
//
// A win stores the next level number at once, but the level's coins and keys are banked only when the
// player leaves the win window (possibly multiplied by an ad). A game closed or killed in between would
// lose them while the level counts as played. So the win also stores a note of what is owed ("pbank":
// the level number it belongs to, then coins and keys before the win and collected in the level), and
// the next start banks whatever the note still owes. The win and its note are one store change, and so
// are the banking and the note's removal; the note still carries the totals it expects to find, so a
// store written by an older build, which banked coins and keys one write at a time, is never paid twice.
#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "flow/GameManager.h"
#include "flow/StoredValues.h"
#include "frame/GamePrefs.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Core::GamePrefs;

void GameManager::StorePendingBank(int levelAfterWin) {
    if (CurrentCoinsCollected == 0 && CurrentKeysCollected == 0) return;
    std::ostringstream note;
    note << levelAfterWin << ' ' << SaturatingAdd(CoinsCount, _coinsPendingCountUp) << ' ' << CurrentCoinsCollected
         << ' ' << KeysCount << ' ' << CurrentKeysCollected;
    StoreString(PENDING_BANK_KEY, note.str());
}

void GameManager::ClearPendingBank() {
    if (GamePrefs::Store().HasKey(PENDING_BANK_KEY) && !GamePrefs::Store().DeleteKey(PENDING_BANK_KEY))
        _storeFailed = true;
}

void GameManager::RecoverPendingBank() {
    bool has = false;
    std::string text = StoredValues::ReadString(PENDING_BANK_KEY, "", &has);
    if (!has) return;
    std::istringstream in(text);
    // Read as 64-bit so that a huge number is refused as damaged rather than wrapping or failing oddly.
    long long level = 0, coinsBefore = 0, coins = 0, keysBefore = 0, keys = 0;
    std::string rest;
    auto inRange = [](long long v) { return v >= 0 && v <= MAX_STORED_COUNT; };
    if (!(in >> level >> coinsBefore >> coins >> keysBefore >> keys) || (in >> rest) || !inRange(level) ||
        !inRange(coinsBefore) || !inRange(coins) || !inRange(keysBefore) || !inRange(keys)) {
        engine::Log::Error("Preferences: stored \"" + PENDING_BANK_KEY + "\" \"" + engine::Log::Token(text) +
                           "\" is not \"level coins-before coins keys-before keys\" (each 0.." +
                           std::to_string(MAX_STORED_COUNT) + "); nothing is banked from it");
        return;
    }
    // A note for another level number belongs to a win whose level number never reached the store.
    StoreTogether([&] {
        if (level == CurrentLevel) {
            if (CoinsCount == coinsBefore && coins > 0) {
                CoinsCount = SaturatingAdd(CoinsCount, static_cast<int>(coins));
                StoreCoins();
            }
            if (KeysCount == keysBefore && keys > 0) {
                KeysCount =
                    std::min(SaturatingAdd(KeysCount, static_cast<int>(keys)), ActivePrizeMachinePreset().MaxKeysCount);
                StoreInt(KEYS_KEY, KeysCount);
            }
            engine::Log::Info("Banked the coins and keys of the last won level, left unbanked when the game closed");
        }
        ClearPendingBank();
    });
}

}  // namespace Quorlin::Casual::SDK
