// GameManager: the level's coins and keys between a win and their banking.
//
// A win stores the next level number at once, but the level's coins and keys are banked only when the
// player leaves the win window (possibly multiplied by an ad). A game closed or killed in between would
// lose them while the level counts as played. So the win also stores a note of what is owed ("pbank":
// the level number it belongs to, then coins and keys before the win and collected in the level), and
// the next start banks whatever the note still owes. Each value is one committed write, so the note
// carries the totals it expects to find: a part already banked before the kill is not banked twice.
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
    note << levelAfterWin << ' ' << CoinsCount + _coinsPendingCountUp << ' ' << CurrentCoinsCollected << ' '
         << KeysCount << ' ' << CurrentKeysCollected;
    GamePrefs::Store().SetString(PENDING_BANK_KEY, note.str());
}

void GameManager::ClearPendingBank() {
    if (GamePrefs::Store().HasKey(PENDING_BANK_KEY)) GamePrefs::Store().DeleteKey(PENDING_BANK_KEY);
}

void GameManager::RecoverPendingBank() {
    bool has = false;
    std::string text = StoredValues::ReadString(PENDING_BANK_KEY, "", &has);
    if (!has) return;
    std::istringstream in(text);
    int level = 0, coinsBefore = 0, coins = 0, keysBefore = 0, keys = 0;
    if (!(in >> level >> coinsBefore >> coins >> keysBefore >> keys) || coins < 0 || keys < 0) {
        engine::Log::Error("Preferences: stored \"" + PENDING_BANK_KEY + "\" \"" + text +
                           "\" is not \"level coins-before coins keys-before keys\"; nothing is banked from it");
        return;
    }
    // A note for another level number belongs to a win whose level number never reached the store.
    if (level == CurrentLevel) {
        if (CoinsCount == coinsBefore && coins > 0) {
            CoinsCount += coins;
            StoreCoins();
        }
        if (KeysCount == keysBefore && keys > 0) {
            KeysCount = std::min(KeysCount + keys, ActivePrizeMachinePreset().MaxKeysCount);
            StoreInt(KEYS_KEY, KeysCount);
        }
        engine::Log::Info("Banked the coins and keys of the last won level, left unbanked when the game closed");
    }
    ClearPendingBank();
}

}  // namespace Quorlin::Casual::SDK
