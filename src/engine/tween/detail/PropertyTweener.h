#pragma once
// A tween of one value (float, int or a GLM vector) from a start to an end value through a setter.
//
// With a getter the start value is read when the tween starts (after its delay), so a tween placed
// later in a sequence starts from whatever the earlier ones left. Without a getter the start value is
// the one given at creation (value tweens).
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/detail/Tweener.h"

namespace engine::detail {

template <class T>
struct TweenMath {
    static T Mix(const T& from, const T& to, float e) { return from + (to - from) * e; }
    static T Step(const T& from, const T& to, int loops) { return (to - from) * static_cast<float>(loops); }
};

// Integers round to the nearest value so that a counter reads its end value exactly at the end.
template <>
struct TweenMath<int> {
    static int Mix(int from, int to, float e) {
        return static_cast<int>(std::lround(static_cast<double>(from) + static_cast<double>(to - from) * e));
    }
    static int Step(int from, int to, int loops) { return (to - from) * loops; }
};

template <class T>
class PropertyTweener final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    PropertyTweener(Getter get, Setter set, T from, T to, float durationSec)
        : Tweener(durationSec), _get(std::move(get)), _set(std::move(set)), _from(from), _to(to) {}

protected:
    void CaptureStart() override {
        if (_get) _from = _get();
    }

    void Render(float t, int loopIndex) override {
        if (!_set) return;
        T value = TweenMath<T>::Mix(_from, _to, Eased(t));
        if (GetLoopType() == LoopType::Incremental) value = value + TweenMath<T>::Step(_from, _to, loopIndex);
        _set(value);
    }

private:
    Getter _get;
    Setter _set;
    T _from;
    T _to;
};

}  // namespace engine::detail
