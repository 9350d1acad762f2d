#pragma once
// One box of the prize machine window: its button opens it (one key), and it then shows the coins or
// the skin it gave.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Transform;
class UiImage;
class UiText;
}  // namespace engine

namespace Quorlin::Casual::SDK::Mechanics {

class PrizeComponent : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string LOCKED_IDLE_STATE = "LockedIdle";
    static inline const std::string UNLOCK_STATE = "Unlock";

    engine::Ref<engine::UiImage> SkinIcon;
    engine::Ref<engine::GameObject> SkinIconObject;
    engine::Ref<engine::GameObject> Coins;
    engine::Ref<engine::UiText> CoinsCountText;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Animator> Animator;

    // The box's button: the box can be opened only once per visit, so it stops taking taps first.
    void ClickToPrize_GUIAction();
    void SkinRewarding(const std::string& icon);
    void GoldRewarding(int coins);
    // Back to a closed box for a new visit.
    void SetupAsDefault();
    engine::Transform& GetTransform() const;
};

}  // namespace Quorlin::Casual::SDK::Mechanics
