#pragma once
// What the folders below the game flow read of the running game: its configuration, its level, whether
// the level is over, the mute switches, the fighter's and the garage's objects. The flow (and, for the
// garage, the skins catalogue) sits above them, so it installs these entries when its manager wakes;
// each entry reads the registered manager at the call. With no game running (no manager, or a destroyed
// one) every reader answers as before a game starts: no config, not over, nothing muted, no objects.
#include <functional>
#include <optional>

namespace engine {
class GameObject;
}

namespace Quorlin::Casual::SDK {

struct CommonGameConfig;
struct GraphicsSettingsConfig;

struct RunningGame {
    static inline std::function<const CommonGameConfig*()> Config;
    static inline std::function<std::optional<int>()> Level;
    static inline std::function<bool()> GameOver;
    static inline std::function<bool()> SoundsMuted;
    static inline std::function<bool()> MusicMuted;
    static inline std::function<bool()> VibrationMuted;
    static inline std::function<const GraphicsSettingsConfig*()> GraphicsPreset;
    static inline std::function<engine::GameObject*()> Player;      // the current fighter's object
    static inline std::function<engine::GameObject*()> GarageRoot;  // where the skin previews stand

    static const CommonGameConfig* ActiveConfig() { return Config ? Config() : nullptr; }
    static std::optional<int> CurrentLevel() { return Level ? Level() : std::nullopt; }
    static bool IsGameOver() { return GameOver && GameOver(); }
    static bool AreSoundsMuted() { return SoundsMuted && SoundsMuted(); }
    static bool IsMusicMuted() { return MusicMuted && MusicMuted(); }
    static bool IsVibrationMuted() { return VibrationMuted && VibrationMuted(); }
    static const GraphicsSettingsConfig* ActiveGraphicsPreset() { return GraphicsPreset ? GraphicsPreset() : nullptr; }
    static engine::GameObject* PlayerObject() { return Player ? Player() : nullptr; }
    static engine::GameObject* GarageRootObject() { return GarageRoot ? GarageRoot() : nullptr; }
};

}  // namespace Quorlin::Casual::SDK
