// Stored values: the input is the bytes of a preferences file. It is opened the way the game opens its
// store (salvage, quarantine, set-aside), then every progress key is read through the game's own readers
// and text forms (owned skins, colour states, the daily reward time).
#include "FuzzSupport.h"
#include "engine/device/PrefsStore.h"
#include "flow/GameManager.h"
#include "flow/StoredValues.h"
#include "frame/GamePrefs.h"
#include "frame/LocalDateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Quorlin::Casual::SDK;
    const std::filesystem::path dir = fuzz::Root() / "store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite3").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::string error;
    auto store = engine::PrefsStore::Open(path, &error);
    if (!store) return 0;
    Quorlin::AppSDK::Core::GamePrefs::Install(std::move(store));
    for (const std::string* key :
         {&GameManager::LEVEL_KEY, &GameManager::SCORE_KEY, &GameManager::BEST_SCORE_KEY, &GameManager::COINS_KEY,
          &GameManager::KEYS_KEY, &GameManager::CURRENT_SKIN_KEY, &GameManager::SECONDARY_SKIN_KEY,
          &GameManager::ACCUMULATION_KEY, &GameManager::DAY_KEY, &GameManager::VIBRATION_KEY, &GameManager::SOUND_KEY,
          &GameManager::MUSIC_KEY})
        StoredValues::ReadInt(*key, 0);
    const std::string skins = StoredValues::ReadString(GameManager::SKINS_KEY, "");
    GameManager::StringToSkinsList(skins);
    GameManager::StringToSkinsDictionary(skins);
    LocalDateTime::Parse(StoredValues::ReadString(GameManager::LAST_REWARD_KEY, ""));
    auto& live = Quorlin::AppSDK::Core::GamePrefs::Store();
    for (const std::string& key : live.Keys()) live.GetRaw(key);
    // A store that opened read-write must take a write.
    if (!live.ReadOnly() && !live.SetInt("fuzz", 1)) std::abort();
    Quorlin::AppSDK::Core::GamePrefs::Install(nullptr);
    return 0;
}
