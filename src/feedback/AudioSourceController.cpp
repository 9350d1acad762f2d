#include "feedback/AudioSourceController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "feedback/AudioManager.h"
#include "frame/RunningGame.h"

namespace Quorlin::Casual::SDK {

void AudioSourceController::OnStart() {
    Source = engine::Ref<engine::AudioSource>(gameObject().GetComponent<engine::AudioSource>());
    Apply();
    if (AudioManager* manager = AudioManager::Instance()) {
        _manager = engine::Ref<engine::Component>(manager);
        _listener = manager->SoundEffects.AddListener([this] { Apply(); });
    }
}

void AudioSourceController::OnDestroy() {
    if (auto* manager = dynamic_cast<AudioManager*>(_manager.Get()); manager && _listener >= 0)
        manager->SoundEffects.RemoveListener(_listener);
    _listener = -1;
}

void AudioSourceController::Apply() {
    engine::AudioSource* source = Source.Get();
    if (!source) return;
    source->SetMute(RunningGame::AreSoundsMuted());
}

}  // namespace Quorlin::Casual::SDK
