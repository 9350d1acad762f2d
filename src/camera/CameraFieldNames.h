/*
 * Teaches the field system to read camera enums, shared read-only presets and noise profiles from
 * template values. The shape of a value picks the route: null clears the field, an object is read
 * in place, a string names something to look up, and other shapes fail. Results are built aside
 * and assigned only on success, so a failed read leaves the field as it was. The kind names given
 * here also key the resource lookup, so they have to match the kinds registered for loading.
 */
#pragma once
// How camera fields read from templates: the shake target and follow axes by name, a preset by resource
// path or inline, a noise profile by name or as layer lists. Seen by every registration with such a field.
#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "camera/CameraController.h"
#include "camera/QuorlinImpulsePreset.h"
#include "camera/QuorlinNoisePreset.h"
#include "camera/ShakePreset.h"
#include "engine/assets/Fields.h"

namespace Quorlin::Dunmarrow {

// Limits the shared-pointer codec below to these three types, so that it does not capture other
// shared pointers. A new preset type needs an entry here and its own CameraPresetKind.
template <class T>
concept CameraPreset =
    std::same_as<T, ShakePreset> || std::same_as<T, QuorlinImpulsePreset> || std::same_as<T, QuorlinNoisePreset>;

// Declared without a body: a preset type lacking a specialization fails to link instead of getting
// a wrong kind name.
template <class T>
const char* CameraPresetKind();
template <>
inline const char* CameraPresetKind<ShakePreset>() {
    return "ShakePreset";
}
template <>
inline const char* CameraPresetKind<QuorlinImpulsePreset>() {
    return "QuorlinImpulsePreset";
}
template <>
inline const char* CameraPresetKind<QuorlinNoisePreset>() {
    return "QuorlinNoisePreset";
}

}  // namespace Quorlin::Dunmarrow

namespace engine {

template <>
struct EnumNames<Quorlin::Dunmarrow::ShakePreset::Target> {
    static const std::vector<std::pair<std::string, Quorlin::Dunmarrow::ShakePreset::Target>>& Values() {
        using T = Quorlin::Dunmarrow::ShakePreset::Target;
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid.
        static const std::vector<std::pair<std::string, T>> values{{"Position", T::Position},
                                                                   {"Rotation", T::Rotation}};
        return values;
    }
};

template <>
struct EnumNames<Quorlin::Dunmarrow::CameraController::CameraAxis> {
    static const std::vector<std::pair<std::string, Quorlin::Dunmarrow::CameraController::CameraAxis>>& Values() {
        using A = Quorlin::Dunmarrow::CameraController::CameraAxis;
        static const std::vector<std::pair<std::string, A>> values{
            {"All", A::All}, {"X", A::X}, {"Y", A::Y}, {"Z", A::Z}};
        return values;
    }
};

// A preset by resource path, or written inline; null for none.
template <class T>
requires Quorlin::Dunmarrow::CameraPreset<T>
struct FieldCodec<std::shared_ptr<const T>> {
    static std::string Describe() {
        return std::string(Quorlin::Dunmarrow::CameraPresetKind<T>()) + " (resource path or object)";
    }
    static bool Read(const Value& v, std::shared_ptr<const T>& out, FieldContext& ctx, std::string* error) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        if (v.IsObject()) {
            // Read into a fresh object: the pointer in the field is to const and may be shared, so
            // it is replaced, not edited.
            auto preset = std::make_shared<T>();
            if (!FieldCodec<T>::Read(v, *preset, ctx, error)) return false;
            out = std::move(preset);
            return true;
        }
        if (!v.IsString()) return fields::Fail(error, fields::Expected(Describe(), v));
        std::string err;
        auto loaded = ctx.ResolveResource(Quorlin::Dunmarrow::CameraPresetKind<T>(), v.AsString(), &err);
        // The loader's own message is added only when it gave one, as in "cannot load ShakePreset
        // 'a/b': reason".
        if (!loaded)
            return fields::Fail(error, std::string("cannot load ") + Quorlin::Dunmarrow::CameraPresetKind<T>() + " '" +
                                           v.AsString() + "'" + (err.empty() ? "" : ": " + err));
        // The cast is unchecked. It holds because the resource was requested under the kind name
        // of this same T, whose loader builds a T.
        out = std::static_pointer_cast<const T>(loaded);
        return true;
    }
};

// A noise profile: "Handheld", or per-axis lists of {"Frequency", "Amplitude"} layers under
// PositionX/Y/Z and RotationX/Y/Z.
template <>
struct FieldCodec<std::shared_ptr<const NoiseProfile>> {
    static std::string Describe() { return "noise profile (\"Handheld\" or object of layer lists)"; }
    static bool Read(const Value& v, std::shared_ptr<const NoiseProfile>& out, FieldContext& ctx, std::string* error) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        if (v.IsString()) {
            if (v.AsString() != "Handheld")
                return fields::Fail(error, "unknown noise profile '" + v.AsString() + "' (known: Handheld)");
            // Each read by name makes its own profile object, so two fields naming Handheld do not
            // share one.
            out = std::make_shared<NoiseProfile>(NoiseProfile::Handheld());
            return true;
        }
        if (!v.IsObject()) return fields::Fail(error, fields::Expected(Describe(), v));
        static const char* const NAMES[6] = {"PositionX", "PositionY", "PositionZ",
                                             "RotationX", "RotationY", "RotationZ"};
        auto profile = std::make_shared<NoiseProfile>();
        std::string all;
        // A bad key does not end the loop. Its message is collected and the remaining keys are
        // still read, so one failure can report several mistakes. Axes that are left out keep the
        // layers of a newly made profile.
        for (const auto& [key, value] : v.AsObject()) {
            int axis = -1;
            // The index in NAMES encodes both the group and the axis: 0 to 2 are position, 3 to 5
            // rotation. RotationY is 4 and so lands in RotationLayers[1]; -1 marks an unknown key.
            for (int i = 0; i < 6; ++i)
                if (key == NAMES[i]) axis = i;
            std::string err;
            if (axis < 0) {
                err = "unknown axis '" + key + "'" +
                      fields::CloseNames(key, {NAMES[0], NAMES[1], NAMES[2], NAMES[3], NAMES[4], NAMES[5]});
            } else {
                auto& layers = axis < 3 ? profile->PositionLayers[static_cast<size_t>(axis)]
                                        : profile->RotationLayers[static_cast<size_t>(axis - 3)];
                if (FieldCodec<std::vector<NoiseProfile::Layer>>::Read(value, layers, ctx, &err)) continue;
            }
            fields::Collect(all, fields::Nest(key, err));
        }
        // One bad axis rejects the whole profile, even if the others were read.
        if (!all.empty()) return fields::Fail(error, all);
        out = std::move(profile);
        return true;
    }
};

}  // namespace engine
