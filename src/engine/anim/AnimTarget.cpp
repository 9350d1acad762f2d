/*
 * Hides the real type of an animated property behind a read and a write of four packed floats. The
 * typed factories wrap the given functions in lambdas that pack and unpack, while OfTransform
 * stores a pointer and a property, and the access methods test that pointer first. Each access
 * asks Valid() beforehand, so a target whose object has died reads zero and writes nothing.
 * WriteChanged works out what a write would store, compares it with what is held and calls the
 * setter only on a difference.
 */
#include "engine/anim/AnimTarget.h"

#include "engine/core/Transform.h"

namespace engine {

using math::SameBits;

AnimTarget AnimTarget::OfFloat(std::function<float()> get, std::function<void(float)> set,
                               std::optional<LifeWatch> watch) {
    if (!set) return {};  // nothing to write: the channel is skipped
    // The getter is optional, unlike the setter: without one the target reads as 0.
    return AnimTarget(
        AnimValueKind::Float, [get = std::move(get)] { return get ? Vec4(get(), 0, 0, 0) : Vec4(0); },
        [set = std::move(set)](const Vec4& v) { set(v.x); }, std::move(watch));
}

AnimTarget AnimTarget::OfVec2(std::function<Vec2()> get, std::function<void(const Vec2&)> set,
                              std::optional<LifeWatch> watch) {
    if (!set) return {};  // nothing to write: the channel is skipped
    return AnimTarget(
        AnimValueKind::Vec2, [get = std::move(get)] { return get ? Vec4(get(), 0, 0) : Vec4(0); },
        [set = std::move(set)](const Vec4& v) { set(Vec2(v.x, v.y)); }, std::move(watch));
}

AnimTarget AnimTarget::OfVec3(std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                              std::optional<LifeWatch> watch) {
    if (!set) return {};  // nothing to write: the channel is skipped
    return AnimTarget(
        AnimValueKind::Vec3, [get = std::move(get)] { return get ? Vec4(get(), 0) : Vec4(0); },
        [set = std::move(set)](const Vec4& v) { set(Vec3(v.x, v.y, v.z)); }, std::move(watch));
}

AnimTarget AnimTarget::OfQuat(std::function<Quat()> get, std::function<void(const Quat&)> set,
                              std::optional<LifeWatch> watch) {
    if (!set) return {};  // nothing to write: the channel is skipped
    // Without a getter this reads as the identity. The packed order is x, y, z, w but the Quat
    // constructor takes w first, hence the reordering. Normalising on write matters because
    // blended components seldom have unit length.
    return AnimTarget(
        AnimValueKind::Quat,
        [get = std::move(get)] {
            Quat q = get ? get() : math::Identity();
            return Vec4(q.x, q.y, q.z, q.w);
        },
        [set = std::move(set)](const Vec4& v) { set(glm::normalize(Quat(v.w, v.x, v.y, v.z))); }, std::move(watch));
}

AnimTarget AnimTarget::OfColor(std::function<Color()> get, std::function<void(const Color&)> set,
                               std::optional<LifeWatch> watch) {
    if (!set) return {};  // nothing to write: the channel is skipped
    // Colour already is four floats and passes through unchanged; without a getter it reads as 1
    // in all four channels.
    return AnimTarget(
        AnimValueKind::Color, [get = std::move(get)] { return get ? get() : Vec4(1); },
        [set = std::move(set)](const Vec4& v) { set(v); }, std::move(watch));
}

AnimTarget AnimTarget::OfBool(std::function<bool()> get, std::function<void(bool)> set,
                              std::optional<LifeWatch> watch) {
    if (!set) return {};  // nothing to write: the channel is skipped
    // A blended value switches at one half: 0.4 writes false and 0.5 writes true.
    return AnimTarget(
        AnimValueKind::Bool, [get = std::move(get)] { return Vec4(get && get() ? 1.0f : 0.0f, 0, 0, 0); },
        [set = std::move(set)](const Vec4& v) { set(v.x >= 0.5f); }, std::move(watch));
}

// Keeps a plain pointer, so the transform must outlive the target unless a watch is given that
// reports its death.
AnimTarget AnimTarget::OfTransform(Transform& transform, AnimProperty property, std::optional<LifeWatch> watch) {
    AnimTarget target;
    switch (property) {
        case AnimProperty::LocalPosition:
        case AnimProperty::LocalScale: target._kind = AnimValueKind::Vec3; break;
        case AnimProperty::LocalRotation: target._kind = AnimValueKind::Quat; break;
        // A fresh target has neither transform nor functions, which is what makes Valid() false.
        default: return {};
    }
    target._transform = &transform;
    target._property = property;
    target._watch = std::move(watch);
    return target;
}

// An invalid target gives four zeros even for a rotation, which is no usable quaternion, so
// callers that need a rest value have to ask Valid() first.
Vec4 AnimTarget::Read() const {
    if (!Valid()) return Vec4(0);
    if (_transform) {
        switch (_property) {
            case AnimProperty::LocalRotation: {
                const Quat q = _transform->LocalRotation();
                return Vec4(q.x, q.y, q.z, q.w);
            }
            case AnimProperty::LocalScale: return Vec4(_transform->LocalScale(), 0);
            // Stands for LocalPosition, the one other property OfTransform lets through.
            default: return Vec4(_transform->LocalPosition(), 0);
        }
    }
    if (!_functions->Read) return Vec4(0);
    return _functions->Read();
}

void AnimTarget::Write(const Vec4& value) const {
    if (!Valid()) return;
    if (_transform) {
        switch (_property) {
            case AnimProperty::LocalRotation:
                _transform->SetLocalRotation(glm::normalize(Quat(value.w, value.x, value.y, value.z)));
                break;
            case AnimProperty::LocalScale: _transform->SetLocalScale(Vec3(value.x, value.y, value.z)); break;
            default: _transform->SetLocalPosition(Vec3(value.x, value.y, value.z)); break;
        }
        return;
    }
    _functions->Write(value);
}

void AnimTarget::WriteChanged(const Vec4& value) const {
    if (!Valid()) return;
    if (_transform) {
        WriteTransformChanged(value);
        return;
    }
    if (!_functions->Read) {
        _functions->Write(value);
        return;
    }
    // What the write would store, packed as Read() gives it back.
    Vec4 stored = value;
    // Number of leading floats the setter looks at. The rest is padding, and a stray value there
    // must not count as a change.
    int used = 4;
    switch (_kind) {
        case AnimValueKind::Float: used = 1; break;
        case AnimValueKind::Vec2: used = 2; break;
        case AnimValueKind::Vec3: used = 3; break;
        // Write normalises, so the comparison has to as well: (0, 0, 0, 2) is stored as (0, 0, 0,
        // 1) and compared raw would look changed at every call.
        case AnimValueKind::Quat: {
            const Quat q = glm::normalize(Quat(value.w, value.x, value.y, value.z));
            stored = Vec4(q.x, q.y, q.z, q.w);
            break;
        }
        case AnimValueKind::Color: break;
        case AnimValueKind::Bool:
            // Same threshold as the write: 0.7 counts as 1, so a flag already true is left alone.
            stored.x = value.x >= 0.5f ? 1.0f : 0.0f;
            used = 1;
            break;
    }
    const Vec4 held = _functions->Read();
    // The unconverted value is passed on because the write lambda does its own normalising or
    // thresholding.
    if (!SameBits(held, stored, used)) _functions->Write(value);
}

void AnimTarget::WriteTransformChanged(const Vec4& value) const {
    // Compared bit for bit against what the setter would store, as the function-object targets are.
    switch (_property) {
        case AnimProperty::LocalRotation: {
            const Quat q = glm::normalize(Quat(value.w, value.x, value.y, value.z));
            const Quat held = _transform->LocalRotation();
            if (!SameBits(held, q)) _transform->SetLocalRotation(q);
            break;
        }
        case AnimProperty::LocalScale:
            // Three floats are compared, since the fourth is padding that the setter never
            // receives.
            if (!SameBits(Vec4(_transform->LocalScale(), 0), value, 3))
                _transform->SetLocalScale(Vec3(value.x, value.y, value.z));
            break;
        default:
            if (!SameBits(Vec4(_transform->LocalPosition(), 0), value, 3))
                _transform->SetLocalPosition(Vec3(value.x, value.y, value.z));
            break;
    }
}

}  // namespace engine
