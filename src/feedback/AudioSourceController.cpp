#include "feedback/AudioSourceController.h"

#include "engine/assets/Fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "feedback/AudioManager.h"
#include "flow/GameManager.h"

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
    GameManager* gm = GameManager::Instance();
    source->SetMute(gm && gm->SoundsMuted);
}

void AudioSourceController::RegisterType() {
    engine::Register<AudioSourceController>("AudioSourceController").Base<engine::Component>();
}

}  // namespace Quorlin::Casual::SDK
