#include "frame/FrameRateCounterComponent.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"

namespace Quorlin::AppSDK::Dev {

void FrameRateCounterComponent::Activate() {
    // Smoothing climbs from zero, so the first readings are too low: at a steady 60 fps the first
    // frame shows 1.7 ms and 600 fps.
    deltaTime = 0.0f;
    IsActive = _toggle && _toggle->IsOn;
    if (engine::UiText* label = Label.Get()) label->gameObject().SetActive(IsActive);
}

std::string FrameRateCounterComponent::FormatLine(float smoothedSec, float rawSec) {
    // The raw time in its shortest exact form, as a float prints by default.
    char raw[32];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(raw, raw + sizeof raw - 1, rawSec);
    *(ec == std::errc() ? end : raw) = '\0';
#else
    // A library without float to_chars (libc++ 13, the browser build's): the fewest significant digits
    // that read back as the same float, which is what to_chars writes for these magnitudes.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(raw, sizeof raw, "%.*g", digits, double(rawSec));
        if (std::strtof(raw, nullptr) == rawSec) break;
    }
#endif
    char line[96];
    std::snprintf(line, sizeof line, "%.1f ms (%.0f fps  %s)", double(smoothedSec) * 1000.0, 1.0 / double(smoothedSec),
                  raw);
    return line;
}

void FrameRateCounterComponent::OnStart() { Activate(); }

void FrameRateCounterComponent::OnFrame() {
    if (!IsActive) return;
    // Unscaled time keeps the reading true when game time is slowed or paused.
    const float raw = engine::Engine::Current().Time().unscaledDeltaTime;
    deltaTime += (raw - deltaTime) * 0.1f;
    Draw(raw);
}

void FrameRateCounterComponent::Draw(float rawSec) {
    engine::UiText* label = Label.Get();
    if (!label) return;
    label->SetText(FormatLine(deltaTime, rawSec));
    label->TextColor = engine::Color(0.0f, 0.0f, 0.5f, 1.0f);
    // Full width along the top edge, height and font size in screen pixels (integer arithmetic).
    const int heightPx = engine::Engine::Current().Input().ScreenHeight() * 2 / 100;
    engine::Canvas* canvas = label->gameObject().GetComponentInParent<engine::Canvas>();
    // Font and rectangle sizes are in canvas units, so pixels are divided by the scale: a
    // 1920-pixel-high screen gives 38 pixels, or 19 units at scale 2.
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    label->FontSize = static_cast<float>(heightPx) / scale;
    if (auto* rt = label->gameObject().GetComponent<engine::RectTransform>()) {
        rt->AnchorMin = {0, 1};
        rt->AnchorMax = {1, 1};
        rt->Pivot = {0, 1};
        rt->AnchoredPosition = {0, 0};
        rt->SizeDelta = {0, static_cast<float>(heightPx) / scale};
    }
}

void FrameRateCounterComponent::RegisterType() {
    engine::Register<FrameRateCounterComponent>("FrameRateCounterComponent")
        .Base<engine::Component>()
        .Field("_toggle", &FrameRateCounterComponent::_toggle)
        .Field("Label", &FrameRateCounterComponent::Label)
        .Method("Activate", &FrameRateCounterComponent::Activate);
}

}  // namespace Quorlin::AppSDK::Dev
