#include "feedback/AudioManager.h"

namespace Quorlin::Casual::SDK {

// TODO(audio): apply GameManager's switches to the music and sound sources.
void AudioManager::InitializeAudio() {}
void AudioManager::MuteMusic() {}
void AudioManager::MuteSounds() {}

// ---- interface sound effects ----
// Declared for the customize window's taps and selector steps; no clips are loaded yet, so nothing plays.
void AudioManager::PlaySound(AudioClipsEnum soundType) { (void)soundType; }

}  // namespace Quorlin::Casual::SDK
