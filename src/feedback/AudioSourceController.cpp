/*
 * Keeps the mute state of the AudioSource on its own object in step with the sound switch, at
 * start and whenever the manager raises SoundEffects.
 */
#include "feedback/AudioSourceController.h"

#include "engine/assets/Fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "feedback/AudioManager.h"
#include "frame/RunningGame.h"

namespace Quorlin::Casual::SDK {

void AudioSourceController::OnStart() {
    Source = engine::Ref<engine::AudioSource>(gameObject().GetComponent<engine::AudioSource>());
    // Applied before subscribing, so the source starts out right even without a manager.
    Apply();
    if (AudioManager* manager = AudioManager::Instance()) manager->SoundEffects.AddListener(*this, [this] { Apply(); });
}

void AudioSourceController::Apply() {
    engine::AudioSource* source = Source.Get();
    if (!source) return;
    source->SetMute(RunningGame::AreSoundsMuted());
}

void AudioSourceController::RegisterType() {
    engine::Register<AudioSourceController>("AudioSourceController").Base<engine::Component>();
}

}  // namespace Quorlin::Casual::SDK
