/*
 * Turns a configuration value into an AnimationCurve, from either a bare list of keys or an object
 * with keys, wrap modes and a default interpolation. The codec's Read picks the form and calls
 * ReadKeys, which calls ReadKey for each entry. A reader that fails returns false with a message,
 * and its caller nests that message under a member name or index, so a bad time in the third key
 * of a curve object is reported under keys, 2, time. The curve is handed out only when the whole
 * value was read without error.
 */
#include "deform/AnimationCurveField.h"

#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Leaves out untouched on failure. A NaN key time would slip past the ordering test in ReadKeys,
// because comparisons with NaN are false, so it is refused here.
bool ReadFinite(const Value& v, float& out, std::string* error) {
    if (!v.IsNumber()) return fields::Fail(error, fields::Expected("number", v));
    double d = v.AsDouble();
    if (!std::isfinite(d)) return fields::Fail(error, "expected a finite number, got " + v.ToText());
    out = static_cast<float>(d);
    return true;
}

// Free has no name here: a key gets it by giving a tangent. Names must match exactly, case
// included.
bool ReadInterpolation(const Value& v, CurveInterpolation& out, std::string* error) {
    static const std::vector<std::pair<std::string, CurveInterpolation>> NAMES = {
        {"smooth", CurveInterpolation::Smooth},
        {"linear", CurveInterpolation::Linear},
        {"constant", CurveInterpolation::Constant}};
    if (!v.IsString()) return fields::Fail(error, fields::Expected("interpolation (smooth|linear|constant)", v));
    // Filled as names fail to match, so it holds the full list by the time the error below uses it
    // for suggestions.
    std::vector<std::string> known;
    for (const auto& [name, value] : NAMES) {
        if (name == v.AsString()) {
            out = value;
            return true;
        }
        known.push_back(name);
    }
    return fields::Fail(error,
                        "unknown interpolation '" + v.AsString() + "'" + fields::CloseNames(v.AsString(), known));
}

bool ReadWrap(const Value& v, CurveWrap& out, std::string* error) {
    static const std::vector<std::pair<std::string, CurveWrap>> NAMES = {
        {"clamp", CurveWrap::Clamp}, {"loop", CurveWrap::Loop}, {"pingpong", CurveWrap::PingPong}};
    if (!v.IsString()) return fields::Fail(error, fields::Expected("wrap mode (clamp|loop|pingpong)", v));
    std::vector<std::string> known;
    for (const auto& [name, value] : NAMES) {
        if (name == v.AsString()) {
            out = value;
            return true;
        }
        known.push_back(name);
    }
    return fields::Fail(error, "unknown wrap mode '" + v.AsString() + "'" + fields::CloseNames(v.AsString(), known));
}

// One key; errors name the member inside the key ("/time: ...").
bool ReadKey(const Value& v, CurveInterpolation defaultInterp, Keyframe& key, std::string* error) {
    // Reset first, so members the value leaves out keep the defaults of Keyframe, and the curve's
    // interpolation applies unless the key names its own.
    key = Keyframe{};
    key.Interpolation = defaultInterp;
    if (v.IsArray()) {
        const auto& a = v.AsArray();
        if (a.size() != 2)
            return fields::Fail(error,
                                "a key is [time, value] or an object, got a list of " + std::to_string(a.size()));
        std::string err;
        // The pair form stops at its first bad number, while the object form below gathers the
        // errors of its members and reports them together.
        if (!ReadFinite(a[0], key.Time, &err)) return fields::Fail(error, fields::Nest("0", err));
        if (!ReadFinite(a[1], key.Value, &err)) return fields::Fail(error, fields::Nest("1", err));
        return true;
    }
    if (!v.IsObject()) return fields::Fail(error, fields::Expected("key ([time, value] or object)", v));
    bool hasTime = false, hasValue = false, hasTangent = false;
    std::string all;
    for (const auto& [name, member] : v.AsObject()) {
        std::string err;
        bool ok = true;
        if (name == "time") ok = hasTime = ReadFinite(member, key.Time, &err);
        else if (name == "value") ok = hasValue = ReadFinite(member, key.Value, &err);
        else if (name == "in" || name == "out") {
            ok = ReadFinite(member, name == "in" ? key.InTangent : key.OutTangent, &err);
            hasTangent = hasTangent || ok;
        } else if (name == "interpolation") ok = ReadInterpolation(member, key.Interpolation, &err);
        else {
            ok = false;
            err = "unknown key member '" + name + "'" +
                  fields::CloseNames(name, {"time", "value", "in", "out", "interpolation"});
        }
        if (!ok) fields::Collect(all, fields::Nest(name, err));
    }
    if (!all.empty()) return fields::Fail(error, all);
    // Tested only after member errors have returned, so a time that was given but unreadable is
    // not also reported as missing.
    if (!hasTime) return fields::Fail(error, "a key needs a \"time\"");
    if (!hasValue) return fields::Fail(error, "a key needs a \"value\"");
    // Tangents win over a named interpolation, in whichever order the members came. If only one is
    // given, the other keeps its default.
    if (hasTangent) key.Interpolation = CurveInterpolation::Free;
    return true;
}

bool ReadKeys(const Value& v, CurveInterpolation defaultInterp, std::vector<Keyframe>& keys, std::string* error) {
    if (!v.IsArray()) return fields::Fail(error, fields::Expected("list of keys", v));
    std::string all;
    const auto& a = v.AsArray();
    keys.reserve(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        Keyframe key;
        std::string err;
        if (!ReadKey(a[i], defaultInterp, key, &err)) {
            fields::Collect(all, fields::Nest(std::to_string(i), err));
            continue;
        }
        // Compares with the last accepted key, not the last one listed: for times 0, 2, 1, 3 the 1
        // is refused, then 3 is checked against 2 and passes, which leaves one error. Equal times
        // are refused as well.
        if (!keys.empty() && key.Time <= keys.back().Time) {
            fields::Collect(all,
                            fields::Nest(std::to_string(i), "key times must increase (" + std::to_string(key.Time) +
                                                                " after " + std::to_string(keys.back().Time) + ")"));
            continue;
        }
        keys.push_back(key);
    }
    // An empty list succeeds and gives no keys.
    return all.empty() ? true : fields::Fail(error, all);
}

}  // namespace

bool FieldCodec<AnimationCurve>::Read(const Value& v, AnimationCurve& out, FieldContext&, std::string* error) {
    std::vector<Keyframe> keys;
    if (v.IsArray()) {
        // The bare list has no place for settings, so its keys default to smooth and the wrap
        // modes stay as AnimationCurve sets them.
        if (!ReadKeys(v, CurveInterpolation::Smooth, keys, error)) return false;
        AnimationCurve curve(std::move(keys));
        out = std::move(curve);
        return true;
    }
    if (!v.IsObject()) return fields::Fail(error, fields::Expected(Describe(), v));
    CurveInterpolation defaultInterp = CurveInterpolation::Smooth;
    CurveWrap pre = CurveWrap::Clamp, post = CurveWrap::Clamp;
    const Value* keysValue = nullptr;
    std::string all;
    // The default interpolation applies to every key, so read it before the keys whatever the order.
    if (const Value* interp = v.Find("interpolation")) {
        std::string err;
        if (!ReadInterpolation(*interp, defaultInterp, &err)) fields::Collect(all, fields::Nest("interpolation", err));
    }
    for (const auto& [name, member] : v.AsObject()) {
        std::string err;
        bool ok = true;
        if (name == "keys") keysValue = &member;
        else if (name == "interpolation") continue;
        else if (name == "preWrap") ok = ReadWrap(member, pre, &err);
        else if (name == "postWrap") ok = ReadWrap(member, post, &err);
        else {
            ok = false;
            err = "unknown curve member '" + name + "'" +
                  fields::CloseNames(name, {"keys", "interpolation", "preWrap", "postWrap"});
        }
        if (!ok) fields::Collect(all, fields::Nest(name, err));
    }
    // Keys are read even when other members failed, so one load can report problems in both.
    if (!keysValue) fields::Collect(all, "a curve object needs \"keys\"");
    else if (std::string err; !ReadKeys(*keysValue, defaultInterp, keys, &err))
        fields::Collect(all, fields::Nest("keys", err));
    if (!all.empty()) return fields::Fail(error, all);
    AnimationCurve curve(std::move(keys));
    curve.PreWrap = pre;
    curve.PostWrap = post;
    out = std::move(curve);
    return true;
}

}  // namespace engine
