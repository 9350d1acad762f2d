#pragma once
// Keeps the live impulses of a world and answers, for any position, the summed offset they cause there.
// One instance per world; sources add to it, listeners (cameras, shaken objects) read from it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/vcam/ImpulseDefinition.h"

namespace engine {

class ImpulseManager : public Lifetime {
public:
    // Above this many live impulses the oldest is dropped, so a burst of sources cannot grow the list
    // without bound.
    static constexpr std::size_t MAX_IMPULSES = 256;

    // Starts an impulse now at `origin`; `velocity` gives its direction and its force (the length).
    // A zero velocity makes nothing and returns false.
    bool AddImpulse(const ImpulseDefinition& definition, const Vec3& origin, const Vec3& velocity);

    // Advances the impulses' clock and drops the ones no listener can feel any more.
    void Update(float dt);

    // Sums every live impulse on `channelMask` that is felt at `position` (distances measured in the
    // horizontal plane when `distance2D`). Returns whether any was; when none is, the outputs are zero
    // and identity.
    bool GetImpulseAt(const Vec3& position, bool distance2D, int channelMask, Vec3& outPosition,
                      Quat& outRotation) const;

    std::size_t ActiveCount() const { return _impulses.size(); }
    double CurrentTime() const { return _time; }
    void Clear() { _impulses.clear(); }

private:
    struct Impulse {
        ImpulseDefinition Definition;
        Vec3 Origin{0.0f};
        Vec3 Velocity{0.0f};
        double StartTime = 0.0;
        std::uint32_t Seed = 0;
    };

    std::vector<Impulse> _impulses;  // oldest first
    double _time = 0.0;              // sum of Update dts; double so timing stays exact over long sessions
    std::uint32_t _sequence = 0;     // numbers impulses, so randomised ones get distinct noise tracks
};

}  // namespace engine
