/*
 * Plays one configurable sound for each of two animation events, and does nothing when there is no
 * AudioManager.
 */
#include "feedback/AttackSoundsHandler.h"

#include "engine/assets/Fields.h"
#include "feedback/AudioClipNames.h"
#include "feedback/AudioManager.h"

namespace Quorlin::Casual::SDK {

void AttackSoundsHandler::AttackStart_AnimEvent() {
    // The manager spaces one-shots by sound type, not by caller, so two fighters starting within
    // 0.07 s of each other with the same StartSound are heard once.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(StartSound);
}

void AttackSoundsHandler::AttackEffectRun_AnimEvent() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(EffectSound);
}

void AttackSoundsHandler::RegisterType() {
    engine::Register<AttackSoundsHandler>("AttackSoundsHandler")
        .Base<engine::Component>()
        .Field("StartSound", &AttackSoundsHandler::StartSound)
        .Field("EffectSound", &AttackSoundsHandler::EffectSound)
        .Method("AttackStart_AnimEvent", &AttackSoundsHandler::AttackStart_AnimEvent)
        .Method("AttackEffectRun_AnimEvent", &AttackSoundsHandler::AttackEffectRun_AnimEvent);
}

}  // namespace Quorlin::Casual::SDK
