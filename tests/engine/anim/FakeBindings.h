/*
 * Backs animation targets with plain maps, so a test can run animation code without a scene and
 * then look at what it wrote. Resolve turns a path and property into a target whose closures read
 * and write Values, and Value hands tests the same entry to preset or check. The closures hold a
 * raw pointer to this object, so it must stay at its address and outlive the targets it gave out.
 * Events take a separate route: FireEvent stores them, and Count and Names read them back.
 */
#pragma once
// A scene stand-in for animator tests: every (path, property) it knows holds a value the runtime reads
// and writes, and fired events are recorded with the handler's chance to react.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimBindings.h"

namespace dmtest {

struct FiredEvent {
    std::string Function;
    engine::AnimEventArg Arg;
};

class FakeBindings : public engine::AnimBindings {
public:
    // Every property on these paths exists; anything else resolves to nothing.
    std::vector<std::string> Paths{""};
    // Scalars and flags sit in x, and quaternions are kept as x, y, z, w.
    std::map<std::pair<std::string, engine::AnimProperty>, engine::Vec4> Values;
    // Counts calls of a target's setter, even when the value stays the same. Changes a test makes
    // through Value are not counted.
    std::map<std::pair<std::string, engine::AnimProperty>, int> Writes;
    std::vector<FiredEvent> Events;
    std::function<void(const std::string&)> OnEvent;  // runs after recording

    // Creates the entry with its default on first use, even for a path that Paths lacks. The
    // reference stays valid while other keys are added, as std::map does not move its nodes.
    engine::Vec4& Value(const std::string& path, engine::AnimProperty p) {
        auto key = std::make_pair(path, p);
        if (!Values.count(key)) Values[key] = Default(p);
        return Values[key];
    }
    float F(const std::string& path, engine::AnimProperty p) { return Value(path, p).x; }

    engine::AnimTarget Resolve(const std::string& path, engine::AnimProperty property) override {
        bool known = false;
        for (const auto& p : Paths) known = known || p == path;
        if (!known) return {};
        auto key = std::make_pair(path, property);
        // Seeds the entry so that a first read through the target gives the property's default,
        // such as a scale of 1, and not what operator[] would create.
        Value(path, property);
        auto get = [this, key] { return Values[key]; };
        auto set = [this, key](engine::Vec4 v) {
            Values[key] = v;
            ++Writes[key];
        };
        using namespace engine;
        switch (ValueKindOf(property)) {
            case AnimValueKind::Float:
                return AnimTarget::OfFloat([get] { return get().x; }, [set](float v) { set(Vec4(v, 0, 0, 0)); });
            case AnimValueKind::Vec2:
                return AnimTarget::OfVec2([get] { return Vec2(get()); }, [set](const Vec2& v) { set(Vec4(v, 0, 0)); });
            case AnimValueKind::Vec3:
                return AnimTarget::OfVec3([get] { return Vec3(get()); }, [set](const Vec3& v) { set(Vec4(v, 0)); });
            case AnimValueKind::Quat:
                return AnimTarget::OfQuat(
                    [get] {
                        Vec4 v = get();
                        // The Quat constructor takes w first while the stored vector has it last.
                        return Quat(v.w, v.x, v.y, v.z);
                    },
                    [set](const Quat& q) { set(Vec4(q.x, q.y, q.z, q.w)); });
            case AnimValueKind::Color: return AnimTarget::OfColor(get, [set](const Color& c) { set(c); });
            case AnimValueKind::Bool:
                // 0.5 and above read as true, and a write stores exactly 1 or 0.
                return AnimTarget::OfBool([get] { return get().x >= 0.5f; },
                                          [set](bool b) { set(Vec4(b ? 1.f : 0.f, 0, 0, 0)); });
        }
        return {};
    }

    void FireEvent(const std::string& functionName, const engine::AnimEventArg& arg) override {
        // Stored before the hook runs, so a hook that calls Count already sees this event.
        Events.push_back({functionName, arg});
        if (OnEvent) OnEvent(functionName);
    }

    int Count(const std::string& function) const {
        int n = 0;
        for (const auto& e : Events) n += e.Function == function;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : Events) out.push_back(e.Function);
        return out;
    }

private:
    static engine::Vec4 Default(engine::AnimProperty p) {
        using engine::AnimProperty;
        switch (p) {
            // The identity rotation in x, y, z, w order; all zeros would not be a rotation.
            case AnimProperty::LocalRotation: return {0, 0, 0, 1};
            case AnimProperty::LocalScale: return {1, 1, 1, 0};
            case AnimProperty::Alpha:
            case AnimProperty::FillAmount:
            case AnimProperty::Active: return {1, 0, 0, 0};
            case AnimProperty::Color: return {1, 1, 1, 1};
            default: return {0, 0, 0, 0};
        }
    }
};

}  // namespace dmtest
