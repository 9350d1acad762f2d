#pragma once
// The interface sound effects and the background music, under the player's sound and music switches.
// Interface effects share one source, so a new one cuts the last; the arena's sounds (PlayOneShot)
// overlap on the same source and are spaced so that a burst of kills stays a rattle, not a roar.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "feedback/AudioConfig.h"
#include "frame/GenericMBSingletone.h"

namespace engine {
class AudioSource;
}

namespace Quorlin::Casual::SDK {

class AudioManager : public AppSDK::Core::GenericMBSingletone<AudioManager> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // The same sound type is not started again within this many seconds of game time.
    static constexpr float ONE_SHOT_SPACING_SEC = 0.07f;

    engine::Event<> SoundEffects;  // the sound switch changed
    engine::Ref<engine::AudioSource> MusicSource;
    engine::Ref<engine::AudioSource> EffectsSource;
    std::string MenuMusicClip;   // the loop under the main screen and the windows around a level
    std::string FightMusicClip;  // the loop while a level is played
    // The second, third, ... knock-out of a run (each within KnockOutRunGapSec of the one before) plays
    // the next of these clips, each a step higher, so a combo climbs as it grows; the first plays the
    // table's clip, and a run longer than the list stays on its last. Empty: every knock-out the same.
    std::vector<std::string> KnockOutRunClips;
    float KnockOutRunGapSec = 0.6f;
    AudioConfig _audioConfig;

    void InitializeAudio();
    void MuteMusic();
    void MuteSounds();
    // Puts the menu or the fight loop on the music source; the same loop keeps playing where it is,
    // another starts from its top (held back, like any music, while the music switch is off).
    void PlayMusicFor(bool fighting);
    void PlaySound(AudioClipsEnum soundType);
    // Overlapping play for the arena (strikes, kills, pickups), under the same switch and table.
    void PlayOneShot(AudioClipsEnum soundType);

    // The clip of a type, or empty with the warning logged (also for lists of unequal length).
    std::string ClipFor(AudioClipsEnum soundType) const;

private:
    std::array<double, 16> _lastOneShot{};  // game time of each type's last one-shot
    std::array<bool, 16> _oneShotPlayed{};
    int _knockOutRun = 0;           // knock-outs in the current run, less one
    double _lastKnockOut = -1.0e9;  // game time of the last knock-out heard
};

}  // namespace Quorlin::Casual::SDK
