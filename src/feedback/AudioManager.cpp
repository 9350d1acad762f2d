#include "feedback/AudioManager.h"

namespace Quorlin::Casual::SDK {

// TODO(audio): apply GameManager's switches to the music and sound sources.
void AudioManager::InitializeAudio() {}
void AudioManager::MuteMusic() {}
void AudioManager::MuteSounds() {}

}  // namespace Quorlin::Casual::SDK
