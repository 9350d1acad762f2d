#pragma once
// One resolved animated property: how the runtime reads its rest value and writes sampled values.
//
// The scene side builds these with the typed factories (OfVec3 for a local position, OfQuat for a local
// rotation, ...). Values travel inside the runtime as a Vec4 (float in x, Vec2 in xy, Vec3 in xyz,
// quaternion as x y z w, colour as rgba, bool as x != 0). A target may carry a LifeWatch of the object it
// writes to: once that object is destroyed the runtime stops touching it.
//
// A transform's local position, rotation or scale is the bulk of what a crowd of animated rigs writes
// every frame, so OfTransform binds those straight to the Transform (no function objects per read and
// write); it reads and writes exactly what OfVec3 / OfQuat over the transform's getters and setters would.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/anim/AnimProperty.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class AnimTarget {
public:
    AnimTarget() = default;

    static AnimTarget OfFloat(std::function<float()> get, std::function<void(float)> set,
                              std::optional<LifeWatch> watch = std::nullopt);
    static AnimTarget OfVec2(std::function<Vec2()> get, std::function<void(const Vec2&)> set,
                             std::optional<LifeWatch> watch = std::nullopt);
    static AnimTarget OfVec3(std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                             std::optional<LifeWatch> watch = std::nullopt);
    static AnimTarget OfQuat(std::function<Quat()> get, std::function<void(const Quat&)> set,
                             std::optional<LifeWatch> watch = std::nullopt);
    static AnimTarget OfColor(std::function<Color()> get, std::function<void(const Color&)> set,
                              std::optional<LifeWatch> watch = std::nullopt);
    static AnimTarget OfBool(std::function<bool()> get, std::function<void(bool)> set,
                             std::optional<LifeWatch> watch = std::nullopt);
    // LocalPosition, LocalRotation or LocalScale of `transform`; an invalid target for any other property.
    static AnimTarget OfTransform(Transform& transform, AnimProperty property,
                                  std::optional<LifeWatch> watch = std::nullopt);

    // False for a default-constructed target (nothing found at that path) or once the watched object died.
    bool Valid() const { return (_transform || _functions) && (!_watch || _watch->Alive()); }
    AnimValueKind Kind() const { return _kind; }
    // The transform an OfTransform target writes (null for the others), so callers can prefetch it.
    Transform* DirectTransform() const { return _transform; }

    // Packed read and write (see the header comment); do nothing once the target is invalid.
    Vec4 Read() const;
    void Write(const Vec4& value) const;
    // Writes only when the property would end up holding something else than it holds now (bit for
    // bit, as the write would store it): a pose that did not change touches nothing, so the transforms
    // of a bot standing in a still pose stay clean for physics and rendering.
    void WriteChanged(const Vec4& value) const;

private:
    void WriteTransformChanged(const Vec4& value) const;

    AnimTarget(AnimValueKind kind, std::function<Vec4()> read, std::function<void(const Vec4&)> write,
               std::optional<LifeWatch> watch)
        : _functions(std::make_shared<const Functions>(Functions{std::move(read), std::move(write)})),
          _watch(std::move(watch)),
          _kind(kind) {}

    // Shared and immutable, so that a target stays small: a rig's runtime walks a dozen of them a frame.
    struct Functions {
        std::function<Vec4()> Read;
        std::function<void(const Vec4&)> Write;
    };

    Transform* _transform = nullptr;              // OfTransform: written directly, no functions
    std::shared_ptr<const Functions> _functions;  // the other factories
    std::optional<LifeWatch> _watch;              // absent: the target lives as long as its functions
    AnimValueKind _kind = AnimValueKind::Float;
    AnimProperty _property = AnimProperty::LocalPosition;
};

}  // namespace engine
