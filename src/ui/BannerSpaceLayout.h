#pragma once
// A window laid out to leave the bottom strip to the banner ad takes that strip back while no banner
// shows: its children anchored to the bottom edge below Stretch move down by Shift canvas units, and
// Stretch (the skins window's preview) grows down by as much, its top edge kept, into the room they
// left. The gaps between the controls stay as the file draws them and no empty band is left under the
// last button. While a banner is up, everything sits where the file puts it.
//
// On the object whose children to place (a RectTransform filling the window). Only Stretch changes
// size, so no button's sprite is stretched.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHooks.h"

namespace engine {
class RectTransform;
}

namespace Quorlin::Casual::SDK {

class BannerSpaceLayout : public engine::Component, public engine::UiBehaviour {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();

    float Shift = 110.0f;  // canvas units the children below Stretch move down without a banner
    engine::Ref<engine::RectTransform> Stretch;

    void OnUiLayout(engine::RectTransform& self) override;
    // Whether a banner is up (the development banner is the only one this build shows).
    static bool BannerShown();

private:
    struct Placed {
        engine::Ref<engine::RectTransform> Rect;
        float AuthoredY = 0.0f;
        float AuthoredHeight = 0.0f;
    };
    std::vector<Placed> _children;
};

}  // namespace Quorlin::Casual::SDK
