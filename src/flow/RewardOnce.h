#pragma once
// Wraps the success handler of a rewarded ad so that it runs at most once: an ad network that reports
// the same watched ad twice must not grant its reward twice.
#include <functional>
#include <memory>
#include <utility>

namespace Quorlin::Casual::SDK {

inline std::function<void()> RewardOnce(std::function<void()> onRewarded) {
    auto pending = std::make_shared<std::function<void()>>(std::move(onRewarded));
    return [pending] {
        if (!*pending) return;
        auto grant = std::move(*pending);
        *pending = nullptr;
        grant();
    };
}

}  // namespace Quorlin::Casual::SDK
