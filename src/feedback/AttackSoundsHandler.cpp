#include "feedback/AttackSoundsHandler.h"

#include "feedback/AudioManager.h"

namespace Quorlin::Casual::SDK {

void AttackSoundsHandler::AttackStart_AnimEvent() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(StartSound);
}

void AttackSoundsHandler::AttackEffectRun_AnimEvent() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(EffectSound);
}

}  // namespace Quorlin::Casual::SDK
