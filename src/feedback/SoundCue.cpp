/*
 * Forwards a parameterless event call to AudioManager with the sound chosen in the Sound field.
 * Without an AudioManager instance, Play does nothing.
 */
#include "feedback/SoundCue.h"

#include "engine/assets/Fields.h"
#include "feedback/AudioClipNames.h"
#include "feedback/AudioManager.h"

namespace Quorlin::Casual::SDK {

void SoundCue::Play() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(Sound);
}

void SoundCue::RegisterType() {
    engine::Register<SoundCue>("SoundCue")
        .Base<engine::Component>()
        .Field("Sound", &SoundCue::Sound)
        .Method("Play", &SoundCue::Play);
}

}  // namespace Quorlin::Casual::SDK
