/*
 * Makes the render components known to the engine's type registry, so that scene data can set
 * their fields and call some of their methods by name. Assigned values pass through a FieldCodec,
 * which turns a Value into a typed value or an error. Fields that need more than a plain member
 * write use a SetterField, which reads into a scratch value and hands it to a setter only when the
 * read succeeds. Its check pass runs the same Read without a component, so Read should do nothing
 * but fill its output. The codecs and enum names come first because the registration at the end
 * instantiates templates that depend on them.
 */
#include "engine/render/scene/RenderSceneTypes.h"

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MeshAsset.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "engine/render/scene/RenderFields.h"
#include "engine/render/scene/SkyGradient.h"

namespace engine {
namespace {

// A mesh field: a primitive name or a mesh resource that loads, so typos fail the content check.
struct MeshName {
    // Primitive name or resource path, exactly as written. The wrapper type exists to select the
    // checking codec below, since MeshRenderer::Mesh itself is a plain string.
    std::string Path;
};

// [min, max] or one number for both.
struct Range {
    float Min = 0, Max = 0;
};

}  // namespace

// The unnamed namespace is closed before this point because a specialization must be declared in a
// namespace that encloses its primary template.
template <>
struct FieldCodec<MeshName> {
    static std::string Describe() { return "mesh (Cube|Sphere|Capsule|Cylinder|Plane|Quad or a mesh resource path)"; }
    static bool Read(const Value& v, MeshName& out, FieldContext& ctx, std::string* error) {
        if (!v.IsString()) return fields::Fail(error, fields::Expected(Describe(), v));
        // Primitive names are tested first, so a mesh resource with the same name as a primitive
        // is not looked up.
        if (!IsPrimitiveMeshName(v.AsString())) {
            // Registering here as well is harmless because it is idempotent, and it keeps the
            // codec from relying on RegisterRenderTypes having run.
            MeshAssets::RegisterKind();
            std::string err;
            // Only success matters here: the resolved mesh is not kept, and the component receives
            // just the name.
            if (!ctx.ResolveResource(MeshAssets::KIND, v.AsString(), &err))
                return fields::Fail(error, "mesh '" + v.AsString() + "' is no primitive and no mesh resource: " + err);
        }
        out.Path = v.AsString();
        return true;
    }
};

template <>
struct FieldCodec<Range> {
    static std::string Describe() { return "number or [min, max]"; }
    static bool Read(const Value& v, Range& out, FieldContext&, std::string* error) {
        float f[2];
        // A single number gives a fixed value: 3 becomes Min 3 and Max 3.
        if (v.IsNumber()) {
            out.Min = out.Max = static_cast<float>(v.AsDouble());
            return true;
        }
        if (!fields::ReadNumbers(v, f, 2, 2, nullptr, error)) return false;
        // Equal ends pass, so [2, 2] means the same as 2, while [2, 1] is rejected. Settings
        // filled through this codec therefore have min <= max.
        if (f[0] > f[1]) return fields::Fail(error, "range minimum above its maximum");
        out = {f[0], f[1]};
        return true;
    }
};

// [[t, value], ...] with t in 0..1.
template <>
struct FieldCodec<LifeCurve> {
    static std::string Describe() { return "curve ([[t, value], ...])"; }
    static bool Read(const Value& v, LifeCurve& out, FieldContext&, std::string* error) {
        if (!v.IsArray()) return fields::Fail(error, fields::Expected(Describe(), v));
        // Keys gather in a local curve in the order written, so a bad entry leaves the output
        // untouched. An empty array yields a curve without keys.
        LifeCurve curve;
        for (size_t i = 0; i < v.AsArray().size(); ++i) {
            float f[2];
            std::string err;
            // The error goes to a local string first so that it can be nested under the index of
            // the failing key.
            if (!fields::ReadNumbers(v.AsArray()[i], f, 2, 2, nullptr, &err))
                return fields::Fail(error, fields::Nest(std::to_string(i), err));
            curve.Keys.emplace_back(f[0], f[1]);
        }
        out = std::move(curve);
        return true;
    }
};

// [[t, colour], ...] with t in 0..1.
template <>
struct FieldCodec<LifeGradient> {
    static std::string Describe() { return "gradient ([[t, colour], ...])"; }
    static bool Read(const Value& v, LifeGradient& out, FieldContext&, std::string* error) {
        if (!v.IsArray()) return fields::Fail(error, fields::Expected(Describe(), v));
        LifeGradient gradient;
        for (size_t i = 0; i < v.AsArray().size(); ++i) {
            const Value& key = v.AsArray()[i];
            Vec4 color;
            std::string err;
            // The order of these tests matters: the size must be known to be 2 before elements 0
            // and 1 are read.
            if (!key.IsArray() || key.AsArray().size() != 2 || !key.AsArray()[0].IsNumber())
                return fields::Fail(error, fields::Nest(std::to_string(i), fields::Expected("[t, colour]", key)));
            // A bad colour is nested twice, under the key's index and then under 1, its place in
            // the pair. For the third key that is 2, then 1.
            if (!fields::ReadColor(key.AsArray()[1], color, &err))
                return fields::Fail(error, fields::Nest(std::to_string(i), fields::Nest("1", err)));
            gradient.Keys.emplace_back(static_cast<float>(key.AsArray()[0].AsDouble()), color);
        }
        out = std::move(gradient);
        return true;
    }
};

// The strings are the spellings used in data, so changing one breaks content that uses it. The
// table is a function-local static, built on the first call, which keeps the returned reference
// valid.
template <>
struct EnumNames<ParticleShape> {
    static const std::vector<std::pair<std::string, ParticleShape>>& Values() {
        static const std::vector<std::pair<std::string, ParticleShape>> v{{"Cone", ParticleShape::Cone},
                                                                          {"Sphere", ParticleShape::Sphere}};
        return v;
    }
};
template <>
struct EnumNames<ParticleSpace> {
    static const std::vector<std::pair<std::string, ParticleSpace>>& Values() {
        static const std::vector<std::pair<std::string, ParticleSpace>> v{{"Local", ParticleSpace::Local},
                                                                          {"World", ParticleSpace::World}};
        return v;
    }
};
template <>
struct EnumNames<ParticleBlend> {
    static const std::vector<std::pair<std::string, ParticleBlend>>& Values() {
        static const std::vector<std::pair<std::string, ParticleBlend>> v{{"Alpha", ParticleBlend::Alpha},
                                                                          {"Additive", ParticleBlend::Additive}};
        return v;
    }
};

namespace {

// Routes a field of the component to the settings inside its particle system. The setter is
// captured by value because the field outlives this call. V cannot be deduced from a lambda, so
// callers name it.
template <class V>
std::unique_ptr<FieldInfo> ParticleField(const std::string& name, std::function<void(ParticleSettings&, V&&)> set) {
    return MakeSetterField<ParticleSystemComponent, V>(
        name, [set](ParticleSystemComponent& c, V&& v) { set(c.Settings(), std::move(v)); });
}

// V is deduced from the member pointer, and with it the codec: a LifeCurve member is read as a
// curve, a bool as a bool.
template <class V>
std::unique_ptr<FieldInfo> ParticleMember(const std::string& name, V ParticleSettings::*member) {
    return ParticleField<V>(name, [member](ParticleSettings& s, V&& v) { s.*member = std::move(v); });
}

// One data field fills two floats, so both ends change together: StartSize [0.1, 0.3] sets
// StartSizeMin to 0.1 and StartSizeMax to 0.3.
std::unique_ptr<FieldInfo> ParticleRange(const std::string& name, float ParticleSettings::*lo,
                                         float ParticleSettings::*hi) {
    return ParticleField<Range>(name, [lo, hi](ParticleSettings& s, Range&& r) {
        s.*lo = r.Min;
        s.*hi = r.Max;
    });
}

}  // namespace

void RegisterRenderTypes() {
    // Repeated calls return at once, so the types are registered a single time per run.
    static bool done = false;
    if (done) return;
    done = true;
    MaterialAssets::RegisterKind();
    MeshAssets::RegisterKind();

    using MR = MeshRenderer;
    // Mesh and Material go through setters: the mesh name is validated first, and SetMaterialAsset
    // also remembers the texture path, which a direct write to the slot would miss. A null
    // Material reaches that setter as a null asset.
    Register<MR>("MeshRenderer")
        .Base<Component>()
        .AddField(MakeSetterField<MR, MeshName>("Mesh", [](MR& r, MeshName&& m) { r.Mesh = std::move(m.Path); }))
        .AddField(MakeSetterField<MR, std::shared_ptr<const MaterialAsset>>(
            "Material", [](MR& r, std::shared_ptr<const MaterialAsset>&& a) { r.SetMaterialAsset(a); }))
        .Field("SortingOrder", &MR::SortingOrder)
        .Field("CastShadows", &MR::CastShadows)
        .Method("SetMaterial", &MR::SetMaterial);

    Register<Camera>("Camera")
        .Base<Component>()
        .Field("FieldOfView", &Camera::FieldOfView)
        .Field("Near", &Camera::Near)
        .Field("Far", &Camera::Far)
        .Field("BackgroundColor", &Camera::BackgroundColor);

    // The data name Color maps to the member LightColor. The names for Shadows (None, Hard, Soft)
    // are in RenderFields.h.
    Register<Light>("Light")
        .Base<Component>()
        .Field("Color", &Light::LightColor)
        .Field("Intensity", &Light::Intensity)
        .Field("Shadows", &Light::Shadows)
        .Field("ShadowStrength", &Light::ShadowStrength)
        .Field("ShadowDistance", &Light::ShadowDistance);

    Register<SkyGradient>("SkyGradient")
        .Base<Component>()
        .Field("TopColor", &SkyGradient::TopColor)
        .Field("HorizonColor", &SkyGradient::HorizonColor)
        .Field("SpreadDeg", &SkyGradient::SpreadDeg);

    using LR = LineRenderer;
    // Width and Color are shorthands that overwrite both the start and end values, so when they
    // are combined with StartWidth or EndColor, the one applied last wins.
    Register<LR>("LineRenderer")
        .Base<Component>()
        .Field("Positions", &LR::Positions)
        .Field("StartWidth", &LR::StartWidth)
        .Field("EndWidth", &LR::EndWidth)
        .AddField(MakeSetterField<LR, float>("Width", [](LR& l, float&& w) { l.SetWidth(w); }))
        .Field("StartColor", &LR::StartColor)
        .Field("EndColor", &LR::EndColor)
        .AddField(MakeSetterField<LR, Vec4>("Color", [](LR& l, Vec4&& c) { l.SetColor(c); }))
        .Field("Loop", &LR::Loop)
        .Field("UseWorldSpace", &LR::UseWorldSpace)
        .Field("Additive", &LR::Additive)
        .Field("SortingOrder", &LR::SortingOrder);

    // Bursts are written with the keys Time and Count; Time is in seconds and fills TimeSec.
    StructFields<ParticleBurst>::Define("ParticleBurst", Field("Time", &ParticleBurst::TimeSec),
                                        Field("Count", &ParticleBurst::Count));
    using PS = ParticleSettings;
    using PC = ParticleSystemComponent;
    // Several data names differ from their members, such as Duration for DurationSec and
    // SimulationSpace for Space, so a member can be renamed without touching content. PlayOnAwake
    // is consulted in OnEnable, so setting it on an already enabled effect does not start it. A
    // method pointer carries no default arguments, so the clear = false default of Stop is not
    // part of what is registered here.
    Register<PC>("ParticleSystem")
        .Base<Component>()
        .Field("UnscaledTime", &PC::UnscaledTime)
        .AddField(ParticleMember("Duration", &PS::DurationSec))
        .AddField(ParticleMember("Looping", &PS::Looping))
        .AddField(ParticleMember("PlayOnAwake", &PS::PlayOnAwake))
        .AddField(ParticleRange("StartLifetime", &PS::StartLifetimeMinSec, &PS::StartLifetimeMaxSec))
        .AddField(ParticleRange("StartSpeed", &PS::StartSpeedMin, &PS::StartSpeedMax))
        .AddField(ParticleRange("StartSize", &PS::StartSizeMin, &PS::StartSizeMax))
        .AddField(ParticleMember("StartColor", &PS::StartColor))
        .AddField(ParticleMember("GravityModifier", &PS::GravityModifier))
        .AddField(ParticleMember("RateOverTime", &PS::RateOverTime))
        .AddField(ParticleMember("Bursts", &PS::Bursts))
        .AddField(ParticleMember("Shape", &PS::Shape))
        .AddField(ParticleMember("ConeAngle", &PS::ConeAngleDeg))
        .AddField(ParticleMember("Radius", &PS::Radius))
        .AddField(ParticleMember("SimulationSpace", &PS::Space))
        .AddField(ParticleMember("MaxParticles", &PS::MaxParticles))
        .AddField(ParticleMember("SizeOverLifetime", &PS::SizeOverLife))
        .AddField(ParticleMember("ColorOverLifetime", &PS::ColorOverLife))
        .AddField(ParticleMember("Blend", &PS::Blend))
        .Method("Play", &PC::Play)
        .Method("Emit", &PC::Emit)
        .Method("Stop", &PC::Stop);
}

}  // namespace engine
