#include "feedback/SoundCue.h"

#include "feedback/AudioManager.h"

namespace Quorlin::Casual::SDK {

void SoundCue::Play() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(Sound);
}

}  // namespace Quorlin::Casual::SDK
