/*
 * Sets the label's text, plays its clip and starts a routine that destroys the whole object once
 * LifeTime has passed.
 */
#include "ui/ScoreIncreaseEffectController.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiText.h"

namespace Quorlin::Casual::SDK {

namespace {
engine::Routine DestroyAfter(engine::GameObject* object, float seconds) {
    co_await engine::Wait{seconds};
    // The routine belongs to a component of this object, so the object is alive when it resumes.
    engine::GameObject::Destroy(object);
}
}  // namespace

void ScoreIncreaseEffectController::StartEffect(const std::string& message) {
    if (EffectText) EffectText->SetText(message);
    if (EffectAnimator) EffectAnimator->Play("ScoreIncreaseFloating", 0, 0.0f);
    // Started whether or not a text or an animator is assigned, so an incomplete label still goes
    // away. The delay is not tied to the clip: one that runs longer than LifeTime is cut off, and
    // a second StartEffect does not extend the first delay.
    StartRoutine(DestroyAfter(&gameObject(), LifeTime));
}

void ScoreIncreaseEffectController::RegisterType() {
    engine::Register<ScoreIncreaseEffectController>("ScoreIncreaseEffectController")
        .Base<engine::Component>()
        .Field("LifeTime", &ScoreIncreaseEffectController::LifeTime)
        .Field("EffectText", &ScoreIncreaseEffectController::EffectText)
        .Field("EffectAnimator", &ScoreIncreaseEffectController::EffectAnimator);
}

}  // namespace Quorlin::Casual::SDK
