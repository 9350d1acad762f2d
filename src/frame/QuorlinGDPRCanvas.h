#pragma once
// The consent dialog. In this system the dialog is never put up and confirming or following the
// policy link does nothing (the policy's address is the settings' PrivacyURL, for a consent flow that
// is not part of this build); what works is the accept switch and what it shows: accepted, the
// accepted mark and the inactive accept image show and the confirm button can be pressed; not
// accepted, the inactive confirm image shows and the confirm button cannot be pressed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class UiText;
}  // namespace engine

namespace Quorlin::AppSDK {

class QuorlinGDPRCanvas : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _acceptedState;
    engine::Ref<engine::Button> _acceptBtn;
    engine::Ref<engine::GameObject> _acceptInactiveImg;
    engine::Ref<engine::Button> _okBtn;
    engine::Ref<engine::GameObject> _okInactiveImg;
    engine::Ref<engine::UiText> _gdprTitleText;
    engine::Ref<engine::UiText> _gdprUpperText;
    engine::Ref<engine::UiText> _gdprAccept;
    bool _isAccepted = false;

    void AcceptClick_GUIAction();
    void Accept(bool accept);
    void ShowHide(bool show);
    void OKClick_GUIAction();
    void OpenUrl_GUIAction();
};

}  // namespace Quorlin::AppSDK
