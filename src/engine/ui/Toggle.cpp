/*
 * Routes pointer release and keys through SetIsOn, while layout copies the state to the mark.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == IsOn) return;
    IsOn = on;
    OnValueChanged.Invoke(IsOn);
}

void Toggle::OnUiPointerUp(const UiPointerEvent& e) {
    if (e.Over && Interactable) SetIsOn(!IsOn);
}

void Toggle::OnUiKey(const std::string& key) {
    if (Interactable && (key == "Space" || key == "Return")) SetIsOn(!IsOn);
}

void Toggle::OnUiLayout(RectTransform&) {
    // Compared first so that SetActive is called only when the mark is out of step.
    if (GameObject* mark = Graphic.Get(); mark && mark->activeSelf() != IsOn) mark->SetActive(IsOn);
}

}  // namespace engine
