/*
 * Picks clips for sound types and plays them on two shared sources, one for music and one for
 * effects, consulting the game's mute switches at each play. Effect requests go through ClipFor,
 * which searches the configured table; a missing clip or source makes the request end silently
 * apart from a logged warning. One-shots also pass a per-type spacing check, and knock-outs keep a
 * run count that selects the clip.
 */
#include "feedback/AudioManager.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "frame/RunningGame.h"
#include "frame/SdkLogger.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Core::SdkLogger;

// Templates name sounds by these strings through EnumNames, so changing one breaks data that uses
// it; a new enumerator needs a case here or it becomes "Unknown".
const char* AudioClipsName(AudioClipsEnum type) {
    switch (type) {
        case AudioClipsEnum::CoinCollected: return "CoinCollected";
        case AudioClipsEnum::Finish: return "Finish";
        case AudioClipsEnum::Tap: return "Tap";
        case AudioClipsEnum::SkinSelect: return "SkinSelect";
        case AudioClipsEnum::SkinSelectFinish: return "SkinSelectFinish";
        case AudioClipsEnum::Strike: return "Strike";
        case AudioClipsEnum::Heave: return "Heave";
        case AudioClipsEnum::BotKnockedOut: return "BotKnockedOut";
        case AudioClipsEnum::KeyCollected: return "KeyCollected";
        case AudioClipsEnum::ZoneCleaned: return "ZoneCleaned";
        case AudioClipsEnum::Lose: return "Lose";
        case AudioClipsEnum::PrizeBoxOpen: return "PrizeBoxOpen";
        case AudioClipsEnum::ChestOpen: return "ChestOpen";
    }
    return "Unknown";
}

namespace {

bool SoundsMuted() { return RunningGame::AreSoundsMuted(); }

bool MusicMuted() { return RunningGame::IsMusicMuted(); }

}  // namespace

void AudioManager::PlayMusicFor(bool fighting) {
    engine::AudioSource* music = MusicSource.Get();
    const std::string& clip = fighting ? FightMusicClip : MenuMusicClip;
    if (!music || clip.empty() || music->Clip == clip) return;
    // Stored even while music is muted, so that MuteMusic later starts the right loop.
    music->Clip = clip;
    if (!MusicMuted()) music->Play();
}

void AudioManager::InitializeAudio() {
    MuteMusic();
    MuteSounds();
}

// Applies the current switch in either direction, so call it after the switch has changed.
void AudioManager::MuteMusic() {
    engine::AudioSource* music = MusicSource.Get();
    if (!music) return;
    if (MusicMuted()) music->Stop();
    else music->Play();  // from the top of the loop, as a switch back on should sound
}

// Only notifies listeners; the play methods read the switch themselves.
void AudioManager::MuteSounds() { SoundEffects.Invoke(); }

std::string AudioManager::ClipFor(AudioClipsEnum soundType) const {
    const auto& types = _audioConfig.AudioClipsTypes;
    const auto& clips = _audioConfig.AudioClips;
    // Lists of unequal length can't be paired by index, so no lookup is tried and the warning path
    // is taken.
    if (types.size() == clips.size()) {
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i] == soundType) return clips[i];
    }
    SdkLogger::Warning(std::string("Sound ") + AudioClipsName(soundType) + " not found");
    return {};
}

void AudioManager::PlaySound(AudioClipsEnum soundType) {
    if (SoundsMuted()) return;
    const std::string clip = ClipFor(soundType);
    engine::AudioSource* effects = EffectsSource.Get();
    if (clip.empty() || !effects) return;
    effects->Clip = clip;
    effects->Play();
}

void AudioManager::PlayOneShot(AudioClipsEnum soundType) {
    if (SoundsMuted()) return;
    const auto slot = static_cast<size_t>(soundType);
    const double now = engine::Engine::HasCurrent() ? engine::Engine::Current().Time().time : 0.0;
    // The played flag lets a type's first sound through near time zero, when its stored time is
    // still the initial 0.
    if (slot < _lastOneShot.size() && _oneShotPlayed[slot] && now - _lastOneShot[slot] < ONE_SHOT_SPACING_SEC) return;
    const std::string clip = ClipFor(soundType);
    engine::AudioSource* effects = EffectsSource.Get();
    if (clip.empty() || !effects) return;
    // Stamped only once a clip and source exist, so a failed request doesn't hold back the next
    // one.
    if (slot < _lastOneShot.size()) {
        _lastOneShot[slot] = now;
        _oneShotPlayed[slot] = true;
    }
    if (soundType == AudioClipsEnum::BotKnockedOut) {
        // With a 0.6 s gap, knock-outs at 10.0, 10.5 and 11.0 give runs 0, 1 and 2. Those dropped
        // above by muting or spacing neither count nor extend the run.
        _knockOutRun = now - _lastKnockOut <= KnockOutRunGapSec ? _knockOutRun + 1 : 0;
        _lastKnockOut = now;
        if (_knockOutRun > 0 && !KnockOutRunClips.empty()) {
            // Run 1 maps to index 0; with three clips, run 5 is capped to 3 and plays index 2.
            const size_t step = std::min(static_cast<size_t>(_knockOutRun), KnockOutRunClips.size()) - 1;
            effects->PlayOneShot(KnockOutRunClips[step]);
            return;
        }
    }
    effects->PlayOneShot(clip);
}

void AudioManager::RegisterType() {
    engine::Register<AudioManager>("AudioManager")
        .Base<engine::Component>()
        .Field("MusicSource", &AudioManager::MusicSource)
        .Field("EffectsSource", &AudioManager::EffectsSource)
        .Field("MenuMusicClip", &AudioManager::MenuMusicClip)
        .Field("FightMusicClip", &AudioManager::FightMusicClip)
        .Field("KnockOutRunClips", &AudioManager::KnockOutRunClips)
        .Field("KnockOutRunGapSec", &AudioManager::KnockOutRunGapSec)
        .Field("_audioConfig", &AudioManager::_audioConfig)
        .Method("InitializeAudio", &AudioManager::InitializeAudio)
        .Method("MuteMusic", &AudioManager::MuteMusic)
        .Method("MuteSounds", &AudioManager::MuteSounds);
}

}  // namespace Quorlin::Casual::SDK
