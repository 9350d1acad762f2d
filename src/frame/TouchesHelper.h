#pragma once
// A snapshot of the touches the engine's input reports this frame.
#include <vector>

#include "engine/core/Input.h"

namespace Quorlin::Casual::SDK {

class TouchesHelper {
public:
    TouchesHelper() = delete;
    // A fresh list on every call; it also becomes the helper's last copy.
    static std::vector<engine::Touch> GetTouches();

private:
    static inline std::vector<engine::Touch> _touches;
};

}  // namespace Quorlin::Casual::SDK
