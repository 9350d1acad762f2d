// Input scripts: parsed, then played through to the end against an input queue.
#include <cmath>

#include "FuzzSupport.h"
#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Root();
    std::string error;
    auto events = dunmarrow::ParseInputScript(fuzz::AsText(data, size), "fuzz.txt", error);
    if (!events) return 0;
    for (const auto& e : *events) {
        // What the parser lets through must be playable: finite, ordered times and on-screen positions.
        if (!std::isfinite(e.timeSec) || e.timeSec < 0 || !(e.position.x >= 0 && e.position.x <= 1) ||
            !(e.position.y >= 0 && e.position.y <= 1))
            std::abort();
    }
    dunmarrow::InputScriptPlayer player(*events);
    engine::Input input;
    player.SetLocator([](const std::string&) { return std::optional<engine::Vec2>(engine::Vec2{0.5f, 0.5f}); });
    // Frames up to the last event's time, then one frame per event at most (a tap takes a frame of its own).
    const double last = events->empty() ? 0 : events->back().timeSec;
    size_t framesAfter = 0;
    for (double t = 0; !player.Finished(); t = t < last ? std::min(last, t + 1 + t) : t + 1) {
        player.Feed(input, t);
        if (t >= last && ++framesAfter > events->size() + 2) std::abort();  // an event that never comes due
    }
    return 0;
}
