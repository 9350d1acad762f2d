/*
 * Builds animation clips, animator controllers and humanoid avatars from JSON. Each public
 * function runs its work inside Guard: the text is read if needed, parsed into a json document,
 * wrapped in a root Node and handed to ParseClipNode, ParseControllerNode or ParseAvatarNode. A
 * failed check at any depth throws LoadFailure, which Guard turns into the result's error, so a
 * half-built object is never returned. Controllers reuse the clip parser for inline clips and clip
 * files. Order matters inside a controller: parameters and inline clips come before states, and
 * states before transitions, because later parts look up names from earlier ones.
 */
#include "engine/anim/AnimLoader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/anim/AnimJsonNode.h"

namespace engine {

using animjson::Fail;
using animjson::LoadFailure;
using animjson::Node;
using animjson::OptBool;
using animjson::OptNumber;
using animjson::ParseText;
using animjson::ReadFile;
using animjson::TypeName;
using nlohmann::json;

std::string AnimLoadError::ToString() const {
    std::string out = File;
    // Errors about the whole document have no pointer, and this keeps them from printing an empty
    // middle part: "a.clip.json: cannot open the file" against "a.clip.json: /length: the length
    // must be above 0".
    if (!JsonPath.empty()) out += ": " + JsonPath;
    return out + ": " + Message;
}

namespace {

// ---- clips ----

CurveInterpolation ParseInterpolation(const Node& n) {
    std::string s = n.String();
    if (s == "smooth") return CurveInterpolation::Smooth;
    if (s == "linear") return CurveInterpolation::Linear;
    if (s == "constant") return CurveInterpolation::Constant;
    n.Error("unknown interpolation \"" + s + "\" (smooth, linear or constant)");
}

// The values of one key for `count` components: an array of `count` numbers, a number (components == 1,
// or uniform for scale), or a bool for active flags.
std::vector<float> KeyValues(const Node& n, AnimProperty property, int count, bool wholeProperty) {
    // Flags become 1 or 0 so that they fit the same float keyframes as the other properties.
    if (property == AnimProperty::Active) {
        if (n.V.is_boolean()) return {n.V.get<bool>() ? 1.0f : 0.0f};
        n.Error(std::string("expected true or false, found ") + TypeName(n.V));
    }
    if (count == 1) return {n.Number()};
    // One number may stand for the whole scale: with a count of 3, the value 2 becomes {2, 2, 2}.
    // Callers pass wholeProperty as false for tangents and for single components, so a tangent of
    // a whole scale must be spelled out as an array.
    if (n.V.is_number() && wholeProperty && property == AnimProperty::LocalScale) {
        return std::vector<float>(count, n.Number());  // a uniform scale
    }
    if (!n.V.is_array() || static_cast<int>(n.V.size()) != count) {
        n.Error("expected an array of " + std::to_string(count) + " numbers");
    }
    std::vector<float> out;
    for (int c = 0; c < count; ++c) out.push_back(n.At(static_cast<size_t>(c)).Number());
    return out;
}

// Turns one JSON entry into one ClipCurve per component: the keys are read once, spread over the
// components and added as separate curves with the same path and property. relativeByChannel and
// seen are shared by the entries of one clip, so that conflicts between entries are found.
void ParseCurveEntry(const Node& entry, AnimationClip& clip, bool clipRelative, float clipLength,
                     std::map<std::string, bool>& relativeByChannel, std::set<std::string>& seen) {
    entry.Object({"path", "property", "interpolation", "relative", "keys"});
    std::string path = entry.Has("path") ? entry.At("path").String() : "";
    Node propNode = entry.Require("property");
    std::string propName = propNode.NonEmptyString();
    std::string base = propName;
    std::string suffix;
    // Splits at the first dot: "position.x" gives the base "position" and the suffix "x", while
    // "position" leaves the suffix empty and so selects every component.
    if (auto dot = propName.find('.'); dot != std::string::npos) {
        base = propName.substr(0, dot);
        suffix = propName.substr(dot + 1);
    }
    auto property = PropertyFromName(base);
    if (!property) {
        propNode.Error("unknown property \"" + propName +
                       "\" (position, rotation, scale, anchoredPosition, sizeDelta, alpha, fillAmount, color, active)");
    }
    std::vector<int> components;
    if (suffix.empty()) {
        for (int c = 0; c < ComponentCountOf(*property); ++c) components.push_back(c);
    } else {
        auto c = ComponentFromSuffix(*property, suffix);
        if (!c) propNode.Error("\"" + base + "\" has no component \"" + suffix + "\"");
        components.push_back(*c);
    }
    const bool relative = OptBool(entry, "relative", clipRelative);
    if (relative && *property == AnimProperty::Active) entry.At("relative").Error("active flags cannot be relative");
    std::string channelKey = path + "|" + base;
    // emplace leaves an existing value alone, so the first entry for a path and property decides
    // whether the channel is relative, and later entries must agree. The key holds the base name
    // without the suffix, so separate entries for single components of one property are held to
    // the same choice.
    auto [it, inserted] = relativeByChannel.emplace(channelKey, relative);
    if (!inserted && it->second != relative) {
        entry.Error("curves of \"" + base + "\" on \"" + path + "\" must all be relative or all absolute");
    }
    CurveInterpolation defaultInterp = CurveInterpolation::Smooth;
    if (entry.Has("interpolation")) defaultInterp = ParseInterpolation(entry.At("interpolation"));
    // A flag has no values between on and off, so this overrides whatever the entry asked for. It
    // has to follow the line that reads the field.
    if (*property == AnimProperty::Active) defaultInterp = CurveInterpolation::Constant;

    const int count = static_cast<int>(components.size());
    // Indexed by component first, then by key, the other way round from the JSON, where each key
    // holds the values of all the components.
    std::vector<std::vector<Keyframe>> keys(components.size());
    Node keysNode = entry.Require("keys");
    const json& arr = keysNode.Array();
    if (arr.empty()) keysNode.Error("a curve needs at least one key");
    // Below any allowed time, so that a first key at 0 passes the strictly increasing test.
    float lastTime = -1.0f;
    for (size_t k = 0; k < arr.size(); ++k) {
        Node key = keysNode.At(k);
        float time;
        std::vector<float> values;
        // Zero tangents stay in place for whichever side a key does not give.
        std::vector<float> inT(count, 0.0f), outT(count, 0.0f);
        CurveInterpolation interp = defaultInterp;
        if (key.V.is_array()) {
            if (key.V.size() != 2) key.Error("a key is [time, value] or an object");
            time = key.At(size_t{0}).Number();
            values = KeyValues(key.At(size_t{1}), *property, count, suffix.empty());
        } else {
            key.Object({"time", "value", "in", "out", "interpolation"});
            time = key.Require("time").Number();
            values = KeyValues(key.Require("value"), *property, count, suffix.empty());
            if (key.Has("interpolation") && *property != AnimProperty::Active) {
                interp = ParseInterpolation(key.At("interpolation"));
            }
            // Either tangent switches the key to Free, even if the key also names an
            // interpolation. A key with only "in": 2 ends up with an out tangent of 0.
            if (key.Has("in") || key.Has("out")) {
                if (*property == AnimProperty::Active) key.Error("active flags take no tangents");
                if (key.Has("in")) inT = KeyValues(key.At("in"), *property, count, false);
                if (key.Has("out")) outT = KeyValues(key.At("out"), *property, count, false);
                interp = CurveInterpolation::Free;
            }
        }
        if (time < 0.0f) key.Error("key time must not be negative");
        // Equal times are refused as well: keys at 0, 0.5 and 0.5 fail on the third.
        if (time <= lastTime) key.Error("key times must increase");
        // The small margin absorbs rounding. With a length of 1, a key at 1.00005 is accepted and
        // keeps its time, and one at 1.001 is refused.
        if (clipLength > 0.0f && time > clipLength + 1e-4f) {
            key.Error("key time " + std::to_string(time) + " is past the clip length " + std::to_string(clipLength));
        }
        lastTime = time;
        for (int c = 0; c < count; ++c) keys[c].push_back(Keyframe{time, values[c], inT[c], outT[c], interp});
    }
    for (int c = 0; c < count; ++c) {
        // Repeats are tracked per component, so a whole property clashes with another entry for
        // one of its components on the same path, while two different components may have an entry
        // each.
        std::string componentKey = channelKey + "|" + std::to_string(components[c]);
        if (!seen.insert(componentKey).second)
            entry.Error("\"" + propName + "\" on \"" + path + "\" is animated twice");
        ClipCurve curve;
        curve.Path = path;
        curve.Property = *property;
        curve.Component = components[c];
        curve.Relative = relative;
        curve.Curve.SetKeys(std::move(keys[c]));
        clip.AddCurve(std::move(curve));
    }
}

// Finds the latest key time, which serves as the length of a clip that gives none. It runs before
// the curves are validated, so it skips malformed parts instead of failing; once a length is
// found, ParseCurveEntry goes over the same entries and reports them with their exact pointer. The
// caller has already checked that curves is an array.
float LastKeyTime(const Node& curves) {
    float last = 0.0f;
    for (size_t i = 0; i < curves.V.size(); ++i) {
        const json& c = curves.V[i];
        // The order of these tests matters: operator[] on a const json must not be used with a key
        // that is absent.
        if (!c.is_object() || !c.contains("keys") || !c["keys"].is_array()) continue;
        for (const json& k : c["keys"]) {
            if (k.is_array() && !k.empty() && k[0].is_number()) last = std::max(last, k[0].get<float>());
            if (k.is_object() && k.contains("time") && k["time"].is_number())
                last = std::max(last, k["time"].get<float>());
        }
    }
    return last;
}

// Serves clip files and clips written inline in a controller. The length is settled before curves
// and events are read, because both are checked against it.
std::shared_ptr<AnimationClip> ParseClipNode(const Node& root, const std::string& defaultName) {
    root.Object({"name", "length", "loop", "relative", "curves", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = root.Has("name") ? root.At("name").NonEmptyString() : defaultName;
    clip->Loop = OptBool(root, "loop", false);
    const bool clipRelative = OptBool(root, "relative", false);
    // Node has reference members and so cannot be default-constructed or assigned; optional with
    // emplace allows it to be filled in later.
    std::optional<Node> curves;
    if (root.Has("curves")) {
        curves.emplace(root.At("curves"));
        curves->Array();
    }
    if (root.Has("length")) {
        clip->Length = root.At("length").Number();
        if (!(clip->Length > 0.0f)) root.At("length").Error("the length must be above 0");
    } else {
        // Keys at 0 and 1.5 give a length of 1.5. A clip without curves, or with a single key at
        // 0, gives 0 and must state its length.
        clip->Length = curves ? LastKeyTime(*curves) : 0.0f;
        if (!(clip->Length > 0.0f)) root.Error("the clip needs a \"length\" (its keys do not span any time)");
    }
    // These live across the whole loop, since the conflicts they detect are between different
    // curve entries.
    std::map<std::string, bool> relativeByChannel;
    std::set<std::string> seen;
    if (curves) {
        for (size_t i = 0; i < curves->V.size(); ++i) {
            ParseCurveEntry(curves->At(i), *clip, clipRelative, clip->Length, relativeByChannel, seen);
        }
    }
    if (root.Has("events")) {
        Node events = root.At("events");
        events.Array();
        for (size_t i = 0; i < events.V.size(); ++i) {
            Node e = events.At(i);
            e.Object({"time", "function", "string", "int", "float"});
            AnimationEvent event;
            event.Time = e.Require("time").Number();
            if (event.Time < 0.0f || event.Time > clip->Length + 1e-4f) {
                e.At("time").Error("event time must lie within 0.." + std::to_string(clip->Length));
            }
            // The check above lets a time through slightly past the end; clamping keeps the stored
            // event inside the clip. With a length of 1, 1.00005 becomes 1.
            event.Time = std::min(event.Time, clip->Length);
            event.FunctionName = e.Require("function").NonEmptyString();
            // Counts the argument fields that are present. With none, Arg keeps its default; two
            // or more are refused, since each would overwrite the one before.
            int args = int(e.Has("string")) + int(e.Has("int")) + int(e.Has("float"));
            if (args > 1) e.Error("an event takes at most one argument (string, int or float)");
            if (e.Has("string")) event.Arg = e.At("string").String();
            if (e.Has("int")) event.Arg = e.At("int").Integer();
            if (e.Has("float")) event.Arg = e.At("float").Number();
            clip->AddEvent(std::move(event));
        }
    }
    return clip;
}

// Removes a two-part suffix that path::stem would only half remove: "walk.clip.json" gives "walk",
// where stem gives "walk.clip". A name without the suffix, or made of nothing but the suffix,
// falls back to stem.
std::string StemOf(const std::filesystem::path& file, std::string_view suffix) {
    std::string name = file.filename().string();
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return name.substr(0, name.size() - suffix.size());
    }
    return file.stem().string();
}

// Runs a loader body and turns exceptions into an error result, leaving either Value or Error set.
// LoadFailure does not derive from std::exception, so it needs its own handler. T cannot be
// deduced from the body, so callers name it.
template <class T, class F>
AnimLoadResult<T> Guard(F&& body) {
    AnimLoadResult<T> result;
    try {
        result.Value = body();
    } catch (const LoadFailure& failure) {
        result.Value.reset();
        result.Error = failure.Error;
    } catch (const std::exception& e) {
        // Out-of-range access and allocation failures still end as an error, never in the caller.
        result.Value.reset();
        result.Error = AnimLoadError{"", "", e.what()};
    }
    return result;
}

}  // namespace

AnimLoadResult<AnimationClip> AnimLoader::ParseClip(std::string_view text, const std::string& sourceName,
                                                    const std::string& defaultName) {
    return Guard<AnimationClip>([&]() -> std::shared_ptr<const AnimationClip> {
        // The document has to be a named local: the nodes made from it hold references and are
        // used until parsing ends.
        json doc = ParseText(text, sourceName);
        return ParseClipNode(Node{doc, sourceName, ""}, defaultName);
    });
}

AnimLoadResult<AnimationClip> AnimLoader::LoadClipFile(const std::filesystem::path& file) {
    return Guard<AnimationClip>([&]() -> std::shared_ptr<const AnimationClip> {
        std::string text = ReadFile(file);
        json doc = ParseText(text, file.string());
        // The temporary string from file.string() lives until this full expression ends, which
        // covers the whole parse that refers to it.
        return ParseClipNode(Node{doc, file.string(), ""}, StemOf(file, CLIP_SUFFIX));
    });
}

// ---- controllers ----

namespace {

// State for one controller load. Clips starts with the inline clips and grows as ResolveClip loads
// files, so a clip used by several states is read once and shared.
struct ControllerContext {
    const std::string& File;
    std::filesystem::path ClipDir;
    std::map<std::string, std::shared_ptr<const AnimationClip>> Clips;  // inline and loaded, by name
};

// An object is parsed in place as an anonymous clip and is not added to ctx.Clips, so other states
// cannot refer to it. A string is looked up in ctx.Clips first and then as a file, so an inline
// clip hides a file of the same name. fallbackName is used only for an object without a "name".
std::shared_ptr<const AnimationClip> ResolveClip(const Node& ref, ControllerContext& ctx,
                                                 const std::string& fallbackName) {
    if (ref.V.is_object()) return ParseClipNode(ref, fallbackName);
    std::string name = ref.NonEmptyString();
    if (auto it = ctx.Clips.find(name); it != ctx.Clips.end()) return it->second;
    // Applies only to names about to become a file path, since names already in ctx.Clips have
    // returned above. "moves/walk" is accepted and leads to a subfolder; "../walk" and "/walk" are
    // refused, and so is "a..b", because any double dot counts. front() relies on the name not
    // being empty.
    if (name.find("..") != std::string::npos || name.front() == '/' || name.find('\\') != std::string::npos) {
        ref.Error("clip name \"" + name + "\" must stay inside the animation folder");
    }
    std::filesystem::path file = ctx.ClipDir / (name + std::string(AnimLoader::CLIP_SUFFIX));
    if (!std::filesystem::exists(file)) {
        ref.Error("unknown clip \"" + name + "\" (not an inline clip, and " + file.string() + " does not exist)");
    }
    auto loaded = AnimLoader::LoadClipFile(file);
    // LoadClipFile has its own Guard and returns its error as a value. Throwing it again stops the
    // controller load and keeps the clip file's name and pointer in the message, not the
    // controller's.
    if (!loaded.Ok()) throw LoadFailure{*loaded.Error};
    ctx.Clips.emplace(name, loaded.Value);
    return loaded.Value;
}

// Turns a parameter name into its index in c.Parameters, so the parameters must be parsed first.
// `what` completes the error sentence, as in "cannot be used to blend".
int RequireParam(const Node& n, const AnimatorController& c, std::initializer_list<AnimParamType> types,
                 const char* what) {
    std::string name = n.NonEmptyString();
    int index = c.FindParameter(name);
    if (index < 0) n.Error("unknown parameter \"" + name + "\"");
    AnimParamType type = c.Parameters[index].Type;
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        n.Error("parameter \"" + name + "\" cannot be used " + what);
    }
    return index;
}

void ParseParameters(const Node& list, AnimatorController& c) {
    list.Array();
    for (size_t i = 0; i < list.V.size(); ++i) {
        Node p = list.At(i);
        p.Object({"name", "type", "default"});
        AnimatorParameter param;
        param.Name = p.Require("name").NonEmptyString();
        // Each parameter is added to c at the end of its pass, so this search sees exactly the
        // ones declared before it.
        if (c.FindParameter(param.Name) >= 0) p.At("name").Error("parameter \"" + param.Name + "\" is declared twice");
        Node typeNode = p.Require("type");
        std::string type = typeNode.String();
        // The type decides how "default" is read: 1 is fine for a float, while 1.5 is refused for
        // an int.
        if (type == "float") {
            param.Type = AnimParamType::Float;
            param.DefaultFloat = OptNumber(p, "default", 0.0f);
        } else if (type == "int") {
            param.Type = AnimParamType::Int;
            param.DefaultInt = p.Has("default") ? p.At("default").Integer() : 0;
        } else if (type == "bool") {
            param.Type = AnimParamType::Bool;
            param.DefaultBool = OptBool(p, "default", false);
        } else if (type == "trigger") {
            param.Type = AnimParamType::Trigger;
            if (p.Has("default")) p.At("default").Error("triggers have no default");
        } else {
            typeNode.Error("unknown parameter type \"" + type + "\" (float, int, bool or trigger)");
        }
        c.Parameters.push_back(std::move(param));
    }
}

// Parameter and clip names are resolved here, so the controller's parameters and inline clips must
// already be in c and ctx.
AnimatorStateDef ParseState(const Node& s, const AnimatorController& c, ControllerContext& ctx) {
    s.Object({"name", "clip", "blend", "speed", "speedParameter", "cycleOffset", "cycleOffsetParameter", "loop"});
    AnimatorStateDef def;
    def.Name = s.Require("name").NonEmptyString();
    // Equal answers mean both fields or neither are present, so this one comparison refuses both
    // mistakes.
    if (s.Has("clip") == s.Has("blend")) s.Error("a state needs either \"clip\" or \"blend\"");
    if (s.Has("clip")) {
        def.Clip = ResolveClip(s.At("clip"), ctx, def.Name);
    } else {
        Node b = s.At("blend");
        b.Object({"parameter", "motions"});
        def.BlendParameter =
            RequireParam(b.Require("parameter"), c, {AnimParamType::Float, AnimParamType::Int}, "to blend");
        Node motions = b.Require("motions");
        if (motions.Array().empty()) motions.Error("a blend needs at least one motion");
        for (size_t i = 0; i < motions.V.size(); ++i) {
            Node m = motions.At(i);
            m.Object({"threshold", "clip"});
            BlendMotion motion;
            motion.Threshold = m.Require("threshold").Number();
            // Strictly increasing, so thresholds of 0, 1, 1 fail on the third motion. The empty
            // test must come first, as back() needs an element.
            if (!def.Blend.empty() && motion.Threshold <= def.Blend.back().Threshold) {
                m.At("threshold").Error("blend thresholds must increase");
            }
            // An inline motion clip without a name is called after its state and position: the
            // second motion of "Move" becomes "Move/1".
            motion.Clip = ResolveClip(m.Require("clip"), ctx, def.Name + "/" + std::to_string(i));
            def.Blend.push_back(std::move(motion));
        }
    }
    def.Speed = OptNumber(s, "speed", 1.0f);
    if (s.Has("speedParameter")) {
        def.SpeedParameter = RequireParam(s.At("speedParameter"), c, {AnimParamType::Float}, "as a speed");
    }
    def.CycleOffset = OptNumber(s, "cycleOffset", 0.0f);
    if (s.Has("cycleOffsetParameter")) {
        def.CycleOffsetParameter =
            RequireParam(s.At("cycleOffsetParameter"), c, {AnimParamType::Float}, "as a cycle offset");
    }
    // Loop is assigned only when the field is present, which keeps an absent field distinct from
    // an explicit false.
    if (s.Has("loop")) def.Loop = s.At("loop").Bool();
    return def;
}

AnimatorCondition ParseCondition(const Node& n, const AnimatorController& c) {
    n.Object({"parameter", "mode", "threshold"});
    AnimatorCondition cond;
    // The mode is read before the parameter because it decides which parameter types are allowed
    // and whether a threshold is required or forbidden.
    Node modeNode = n.Require("mode");
    std::string mode = modeNode.String();
    static const std::map<std::string, ConditionMode> MODES{
        {"Greater", ConditionMode::Greater},   {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals},
        {"NotEqual", ConditionMode::NotEqual}, {"If", ConditionMode::If},     {"IfNot", ConditionMode::IfNot}};
    auto it = MODES.find(mode);
    if (it == MODES.end())
        modeNode.Error("unknown condition mode \"" + mode + "\" (Greater, Less, Equals, NotEqual, If, IfNot)");
    cond.Mode = it->second;
    switch (cond.Mode) {
        case ConditionMode::Greater:
        case ConditionMode::Less:
            cond.Parameter = RequireParam(n.Require("parameter"), c, {AnimParamType::Float, AnimParamType::Int},
                                          ("with " + mode).c_str());
            cond.Threshold = n.Require("threshold").Number();
            break;
        // Equality is limited to int parameters and whole thresholds, so 2.5 is refused here
        // although Greater and Less accept it.
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            cond.Parameter = RequireParam(n.Require("parameter"), c, {AnimParamType::Int}, ("with " + mode).c_str());
            cond.Threshold = static_cast<float>(n.Require("threshold").Integer());
            break;
        case ConditionMode::If:
        case ConditionMode::IfNot:
            cond.Parameter = RequireParam(n.Require("parameter"), c, {AnimParamType::Bool, AnimParamType::Trigger},
                                          ("with " + mode).c_str());
            // Flags and triggers are compared with nothing, so a threshold here is refused instead
            // of being ignored.
            if (n.Has("threshold")) n.At("threshold").Error("If and IfNot take no threshold");
            break;
    }
    return cond;
}

// Looks up both ends in `layer`, which must therefore hold all its states already; a transition
// can only link states of its own layer.
AnimatorTransition ParseTransition(const Node& t, const AnimatorController& c, const AnimatorLayer& layer) {
    t.Object({"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"});
    AnimatorTransition tr;
    Node from = t.Require("from");
    std::string fromName = from.NonEmptyString();
    // "Any" is tested before the state names, so as a source it always means the any-state. It has
    // no such meaning in "to", which accepts only declared states.
    if (fromName == "Any") {
        tr.From = AnimatorController::ANY_STATE;
    } else {
        tr.From = layer.FindState(fromName);
        if (tr.From < 0) from.Error("unknown state \"" + fromName + "\"");
    }
    Node to = t.Require("to");
    std::string toName = to.NonEmptyString();
    tr.To = layer.FindState(toName);
    if (tr.To < 0) to.Error("unknown state \"" + toName + "\"");
    if (t.Has("conditions")) {
        Node conds = t.At("conditions");
        conds.Array();
        for (size_t i = 0; i < conds.V.size(); ++i) tr.Conditions.push_back(ParseCondition(conds.At(i), c));
    }
    // Giving an exit time switches it on, but an explicit "hasExitTime" wins: "exitTime": 0.9 with
    // "hasExitTime": false leaves it off. With "hasExitTime": true alone, the exit time is 1.
    tr.HasExitTime = t.Has("exitTime");
    if (t.Has("hasExitTime")) tr.HasExitTime = t.At("hasExitTime").Bool();
    tr.ExitTime = OptNumber(t, "exitTime", 1.0f);
    // The fallback of 1 is never negative, so the field is known to exist when the error looks it
    // up. The same holds for the duration below.
    if (tr.ExitTime < 0.0f) t.At("exitTime").Error("exit time must not be negative");
    tr.Duration = OptNumber(t, "duration", 0.0f);
    if (tr.Duration < 0.0f) t.At("duration").Error("duration must not be negative");
    tr.Offset = OptNumber(t, "offset", 0.0f);
    tr.CanTransitionToSelf = OptBool(t, "canTransitionToSelf", false);
    if (!tr.HasExitTime && tr.Conditions.empty()) {
        t.Error("a transition needs conditions or an exit time (it would be taken on every update)");
    }
    // The test above accepts an exit time in place of conditions; a transition from the any-state
    // needs conditions even when it has one.
    if (tr.From == AnimatorController::ANY_STATE && tr.Conditions.empty()) {
        t.Error("an Any-state transition needs conditions");
    }
    return tr;
}

std::shared_ptr<AnimatorController> ParseControllerNode(const Node& root, ControllerContext& ctx,
                                                        const std::string& defaultName) {
    root.Object({"name", "parameters", "clips", "layers"});
    auto c = std::make_shared<AnimatorController>();
    c->Name = root.Has("name") ? root.At("name").NonEmptyString() : defaultName;
    if (root.Has("parameters")) ParseParameters(root.At("parameters"), *c);
    if (root.Has("clips")) {
        Node clips = root.At("clips");
        if (!clips.V.is_object())
            clips.Error(std::string("expected an object of named clips, found ") + TypeName(clips.V));
        for (auto it = clips.V.begin(); it != clips.V.end(); ++it) {
            // Registered under the key in "clips", which is the name states refer to, even if the
            // clip carries a different "name" of its own. This must finish before the layers are
            // read, or ResolveClip would look for files instead.
            ctx.Clips[it.key()] = ParseClipNode(clips.At(it.key()), it.key());
        }
    }
    Node layers = root.Require("layers");
    if (layers.Array().empty()) layers.Error("a controller needs at least one layer");
    for (size_t li = 0; li < layers.V.size(); ++li) {
        Node l = layers.At(li);
        l.Object({"name", "weight", "defaultState", "states", "transitions"});
        AnimatorLayer layer;
        // An unnamed layer is numbered from 0, so the first becomes "Layer0".
        layer.Name = l.Has("name") ? l.At("name").String() : "Layer" + std::to_string(li);
        layer.Weight = OptNumber(l, "weight", 1.0f);
        if (layer.Weight < 0.0f || layer.Weight > 1.0f) l.At("weight").Error("weight must lie within 0..1");
        Node states = l.Require("states");
        if (states.Array().empty()) states.Error("a layer needs at least one state");
        for (size_t si = 0; si < states.V.size(); ++si) {
            AnimatorStateDef def = ParseState(states.At(si), *c, ctx);
            // The state is added only after this search, so it cannot match itself.
            if (layer.FindState(def.Name) >= 0)
                states.At(si).At("name").Error("state \"" + def.Name + "\" is declared twice");
            layer.States.push_back(std::move(def));
        }
        // Resolved after the loop above so that any state of the layer can be named. Without the
        // field, DefaultState keeps its initial value.
        if (l.Has("defaultState")) {
            Node d = l.At("defaultState");
            std::string name = d.NonEmptyString();
            layer.DefaultState = layer.FindState(name);
            if (layer.DefaultState < 0) d.Error("unknown state \"" + name + "\"");
        }
        if (l.Has("transitions")) {
            Node trs = l.At("transitions");
            trs.Array();
            // The layer is complete with its states by now and is moved into the controller only
            // after this loop, so ParseTransition can still search it.
            for (size_t ti = 0; ti < trs.V.size(); ++ti)
                layer.Transitions.push_back(ParseTransition(trs.At(ti), *c, layer));
        }
        c->Layers.push_back(std::move(layer));
    }
    return c;
}

}  // namespace

// The controller's fallback name comes from sourceName: "player.controller.json" gives "player".
// An empty clipDir makes clip files resolve against the current directory.
AnimLoadResult<AnimatorController> AnimLoader::ParseController(std::string_view text, const std::string& sourceName,
                                                               const std::filesystem::path& clipDir) {
    return Guard<AnimatorController>([&]() -> std::shared_ptr<const AnimatorController> {
        json doc = ParseText(text, sourceName);
        ControllerContext ctx{sourceName, clipDir, {}};
        return ParseControllerNode(Node{doc, sourceName, ""}, ctx, StemOf(sourceName, CONTROLLER_SUFFIX));
    });
}

AnimLoadResult<AnimatorController> AnimLoader::LoadControllerFile(const std::filesystem::path& file) {
    return Guard<AnimatorController>([&]() -> std::shared_ptr<const AnimatorController> {
        std::string text = ReadFile(file);
        // Both the context and the nodes keep references to this string, so it is held in a local
        // for the whole body.
        const std::string name = file.string();
        json doc = ParseText(text, name);
        ControllerContext ctx{name, file.parent_path(), {}};
        return ParseControllerNode(Node{doc, name, ""}, ctx, StemOf(file, CONTROLLER_SUFFIX));
    });
}

// ---- avatars ----

namespace {
// Maps humanoid bone names to paths. Bones may be left out, and even an empty "bones" object is
// accepted, but the field itself is required and a listed bone must have a path that is not empty.
std::shared_ptr<HumanoidAvatar> ParseAvatarNode(const Node& root, const std::string& defaultName) {
    root.Object({"name", "bones"});
    auto avatar = std::make_shared<HumanoidAvatar>();
    avatar->Name = root.Has("name") ? root.At("name").NonEmptyString() : defaultName;
    Node bones = root.Require("bones");
    if (!bones.V.is_object())
        bones.Error(std::string("expected an object of bone name to path, found ") + TypeName(bones.V));
    for (auto it = bones.V.begin(); it != bones.V.end(); ++it) {
        Node path = bones.At(it.key());
        auto bone = HumanoidBoneFromName(it.key());
        // Reported at the entry's own pointer, such as "/bones/Foo", and before the path value is
        // checked.
        if (!bone) path.Error("unknown humanoid bone \"" + it.key() + "\"");
        avatar->SetBone(*bone, path.NonEmptyString());
    }
    return avatar;
}
}  // namespace

AnimLoadResult<HumanoidAvatar> AnimLoader::ParseAvatar(std::string_view text, const std::string& sourceName) {
    return Guard<HumanoidAvatar>([&]() -> std::shared_ptr<const HumanoidAvatar> {
        json doc = ParseText(text, sourceName);
        return ParseAvatarNode(Node{doc, sourceName, ""}, StemOf(sourceName, AVATAR_SUFFIX));
    });
}

AnimLoadResult<HumanoidAvatar> AnimLoader::LoadAvatarFile(const std::filesystem::path& file) {
    return Guard<HumanoidAvatar>([&]() -> std::shared_ptr<const HumanoidAvatar> {
        std::string text = ReadFile(file);
        json doc = ParseText(text, file.string());
        return ParseAvatarNode(Node{doc, file.string(), ""}, StemOf(file, AVATAR_SUFFIX));
    });
}

}  // namespace engine
