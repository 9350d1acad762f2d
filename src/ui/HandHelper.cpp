/*
 * Moves its object to the pointer each frame, and shows Hand only while the pointer is held, a
 * GameManager exists and the game is not over. The object follows even while Hand is hidden, so
 * the icon is already in place when it appears.
 */
#include "ui/HandHelper.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"

namespace Quorlin::Casual::SDK {

void HandHelper::OnFrame() {
    engine::Input& input = engine::Engine::Current().Input();
    // Interface objects follow the pointer through their rect (canvas units); others by their position.
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        if (auto* canvas = GetComponentInParent<engine::Canvas>())
            rect->SetPivotCanvasPosition(canvas->FractionToCanvas(input.PointerFraction()));
    } else {
        engine::Vec2 p = input.ScreenPosition();
        // Only x and y follow the pointer; z keeps the object's depth.
        transform().SetPosition({p.x, p.y, transform().Position().z});
    }
    GameManager* gm = GameManager::Instance();
    if (Hand) Hand->SetActive(input.PointerHeld() && gm && !gm->GameOver);
}

void HandHelper::RegisterType() {
    engine::Register<HandHelper>("HandHelper").Base<engine::Component>().Field("Hand", &HandHelper::Hand);
}

}  // namespace Quorlin::Casual::SDK
