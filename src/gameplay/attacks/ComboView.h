#pragma once
// The floating combo label of one release: "x2", "x3" ... pulsing at each kill, "MEGACOMBO" once the
// count reaches MegaComboCount; Launch sends it up and destroys it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
class UiText;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class ComboView : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::UiText> MainText;
    engine::Ref<engine::UiText> Text;
    engine::Ref<engine::RectTransform> Proxy;  // the moving part; hidden until the second kill
    float PulseDuration = 0.2f;
    float PulseScale = 1.2f;
    float LaunchDuration = 0.2f;
    float LaunchY = 1.2f;  // anchored y the label flies to, interface units
    int MegaComboCount = 50;
    std::string MegaComboText = "MEGACOMBO";
    int CountModifier = 1;

    void SetCount(int count);
    void Launch();
    bool IsMegaCombo() const { return _isMegaCombo; }
    bool IsLeaving() const { return _killing; }

private:
    bool _isMegaCombo = false;
    engine::TweenHandle _countTween;  // the running pulse
    bool _killing = false;
};

}  // namespace Quorlin::Dunmarrow
