/*
 * Converts parsed template values into numbers, colours, object references, template references
 * and bound method calls. A reader returns false on bad input and describes the fault in an error
 * string; Nest prefixes that string with a path segment as it passes outwards, so the final text
 * shows where in the nested data the fault sits. The reference and call readers serve two modes:
 * with a checking TemplateFieldContext, object targets are only verified through CheckRef and the
 * outputs stay unbound, otherwise the context resolves them to live objects. Unknown type, method
 * and key names get suggestions from CloseNames, which works by edit distance.
 */
#include "engine/assets/Fields.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Template.h"

namespace engine::fields {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a
// non-ASCII byte can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether a and b are at most `limit` edits apart. The work is bounded by the limit: lengths further
// apart than it need no table, and a row whose every entry is past it ends the search.
bool WithinDistance(const std::string& a, const std::string& b, size_t limit) {
    // The sizes are unsigned, so the smaller is subtracted from the larger; a plain difference
    // could wrap to a huge number.
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return false;
    // One row of the edit-distance table is enough, since a cell needs only its left, upper and
    // upper-left neighbours. Row 0 is the cost of building a prefix of b from nothing: 0, 1, 2 and
    // so on.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        size_t best = row[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            // Before the overwrite, row[j] still holds the previous row's value. It is saved here
            // because it becomes the upper-left neighbour (diag) of the next column.
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
            best = std::min(best, row[j]);
        }
        // The smallest entry of a row never drops from one row to the next, so once it passes the
        // limit the final distance must too.
        if (best > limit) return false;
    }
    return row[b.size()] <= limit;
}

// Names longer than this are never a misspelling worth suggesting for (type and field names are short);
// comparing them would cost time in proportion to their length for nothing.
constexpr size_t MAX_SUGGESTED_NAME = 100;

// Accepts a bare string or an object whose sole key is "$ref"; an extra key makes it fail. The
// path is written only on success.
bool ParsePath(const Value& v, std::string* path, std::string* error) {
    if (v.IsString()) {
        *path = v.AsString();
        return true;
    }
    const Value* ref = v.Find("$ref");
    if (!ref || !ref->IsString() || v.AsObject().size() != 1)
        return Fail(error, Expected("reference {\"$ref\": \"Path/Inside\"}", v));
    *path = ref->AsString();
    return true;
}

// Takes either letter case and returns -1 for a character that is not a hex digit, so callers must
// test the sign before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Expected(const std::string& what, const Value& v) { return "expected " + what + ", got " + v.TypeName(); }

// A line that already starts with '/' is joined directly, anything else after ": ". Nest("2",
// "/target: bad") gives "/2/target: bad", while Nest("2", "bad") gives "/2: bad".
std::string Nest(const std::string& segment, const std::string& inner) {
    // Several errors travel as lines; each gets the segment.
    std::string out;
    size_t start = 0;
    // The comparison is <= so that an empty inner text still yields one line, "/segment: ",
    // instead of losing the segment.
    while (start <= inner.size()) {
        size_t end = inner.find('\n', start);
        if (end == std::string::npos) end = inner.size();
        std::string line = inner.substr(start, end - start);
        if (!out.empty()) out += '\n';
        out += "/" + segment + (!line.empty() && line[0] == '/' ? line : ": " + line);
        start = end + 1;
    }
    return out;
}

// The newline written here is the separator Nest splits on, so collected errors can later be
// prefixed line by line.
void Collect(std::string& all, const std::string& one) {
    if (!all.empty()) all += '\n';
    all += one;
}

// Returns a suffix to append to an error message: up to four similar candidates in their given
// order, else the full list if it has at most 12 names, else nothing. An overlong name skips the
// comparison but can still get the full list.
std::string CloseNames(const std::string& name, const std::vector<std::string>& candidates) {
    std::vector<std::string> close;
    const bool comparable = name.size() <= MAX_SUGGESTED_NAME;
    std::string lower = comparable ? Lower(name) : std::string();
    for (const auto& c : candidates) {
        if (!comparable) break;
        std::string lc = Lower(c);
        // Tolerance grows with the name: up to 8 characters allow 2 edits, 12 allow 4. The
        // containment test below catches abbreviations the distance misses, such as "pos" in
        // "anchoredPosition"; it needs three characters so that one or two letters don't match
        // nearly everything.
        size_t limit = std::max<size_t>(2, name.size() / 3);
        if (lc == lower || WithinDistance(lower, lc, limit) ||
            (lower.size() >= 3 && lc.find(lower) != std::string::npos))
            close.push_back(c);
    }
    if (!close.empty()) {
        std::string out = " (did you mean: ";
        for (size_t i = 0; i < close.size() && i < 4; ++i) out += (i ? ", " : "") + close[i];
        return out + "?)";
    }
    if (candidates.empty()) return "";
    if (candidates.size() > 12) return "";
    std::string out = " (known: ";
    for (size_t i = 0; i < candidates.size(); ++i) out += (i ? ", " : "") + candidates[i];
    return out + ")";
}

// Types missing from the registry fall back to type_info's name, whose spelling depends on the
// compiler, so use the result for messages and not as a stable key.
std::string TypeNameOf(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->name;
    return type.name();
}

// A context that is not a TemplateFieldContext fails the cast and counts as not checking.
bool IsChecking(FieldContext& ctx) {
    auto* t = dynamic_cast<TemplateFieldContext*>(&ctx);
    return t && t->Checking();
}

// The caller's buffer must have room for maxCount floats. Slots past the array's length are left
// untouched, so defaults can be placed there beforehand. On a non-number, earlier slots have
// already been overwritten, and count is set only on success.
bool ReadNumbers(const Value& v, float* out, size_t minCount, size_t maxCount, size_t* count, std::string* error) {
    std::string want = minCount == maxCount
                           ? "array of " + std::to_string(minCount) + " numbers"
                           : "array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers";
    if (!v.IsArray()) return Fail(error, Expected(want, v));
    const auto& a = v.AsArray();
    if (a.size() < minCount || a.size() > maxCount)
        return Fail(error, "expected " + want + ", got " + std::to_string(a.size()));
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i].IsNumber()) return Fail(error, Nest(std::to_string(i), Expected("number", a[i])));
        out[i] = static_cast<float>(a[i].AsDouble());
    }
    if (count) *count = a.size();
    return true;
}

bool ReadColor(const Value& v, Vec4& out, std::string* error) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return Fail(error, "expected colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        float c[4] = {0, 0, 0, 1};
        // Seven characters give three passes and leave alpha at its preset 1; nine give a fourth
        // that reads alpha. "#FF8000" becomes (1, 128/255, 0, 1), about 0.502 for green.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return Fail(error, "bad hex digit in colour \"" + s + "\"");
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Vec4(c[0], c[1], c[2], c[3]);
        return true;
    }
    if (!v.IsArray()) return Fail(error, Expected("colour ([r, g, b(, a)] or \"#RRGGBB[AA]\")", v));
    // Alpha is preset to 1 because ReadNumbers leaves the fourth slot alone for a three-element
    // array.
    float f[4] = {0, 0, 0, 1};
    if (!ReadNumbers(v, f, 3, 4, nullptr, error)) return false;
    out = Vec4(f[0], f[1], f[2], f[3]);
    return true;
}

// Null is a valid, empty reference. True therefore doesn't promise an object: out is also null
// after a successful check. The requirement is consulted only while checking; the resolving path
// doesn't apply it.
bool ReadObjectRef(const Value& v, const RefRequirement* requirement, FieldContext& ctx, GameObject** out,
                   std::string* error) {
    *out = nullptr;
    if (v.IsNull()) return true;
    std::string path;
    // ParsePath would also take a bare string, so the IsObject test restricts this reader to the
    // "$ref" form.
    if (!v.IsObject() || !ParsePath(v, &path, error))
        return Fail(error, Expected("reference {\"$ref\": \"Path/Inside\"}", v));
    if (auto* t = dynamic_cast<TemplateFieldContext*>(&ctx); t && t->Checking())
        return t->CheckRef(v, requirement, error);
    std::string err;
    *out = ctx.ResolveObject(v, &err);
    if (!*out) return Fail(error, err.empty() ? "dangling reference '" + path + "'" : err);
    return true;
}

namespace {

// GameObject is handled before the registry lookup, with SetActive as its one bindable method. For
// other components the method must be registered and its arity must equal the argument count.
bool CheckMethod(const std::string& component, const std::string& method, size_t argCount, std::string* error) {
    if (component == "GameObject") {
        if (method != "SetActive")
            return Fail(error, "no bound method GameObject." + method + " (did you mean: SetActive?)");
        if (argCount != 1) return Fail(error, "GameObject.SetActive takes 1 argument, got " + std::to_string(argCount));
        return true;
    }
    const TypeInfo* info = TypeRegistry::Instance().Find(component);
    if (!info) {
        std::vector<std::string> names;
        for (const TypeInfo* t : TypeRegistry::Instance().All()) names.push_back(t->name);
        return Fail(error, "unknown component type '" + component + "'" + CloseNames(component, names));
    }
    const MethodInfo* m = info->FindMethod(method);
    if (!m) {
        std::vector<std::string> names;
        // Walks the base chain so that inherited methods are suggested as well as the component's
        // own.
        for (const TypeInfo* t = info; t; t = t->base)
            for (const auto& [name, mi] : t->methods) names.push_back(name);
        return Fail(error, "no registered method '" + method + "' on " + component + CloseNames(method, names));
    }
    if (static_cast<size_t>(m->arity) != argCount)
        return Fail(error, component + "." + method + " takes " + std::to_string(m->arity) + " argument(s), got " +
                               std::to_string(argCount));
    return true;
}

// Fills out as it goes, so after a failure it may be partly set and must be discarded, as
// ReadBoundCalls does. Names and argument count are validated before the target, in both modes.
bool ReadOneCall(const Value& v, FieldContext& ctx, PersistentCall& out, std::string* error) {
    if (!v.IsObject()) return Fail(error, Expected("bound call {\"target\", \"component\", \"method\", \"args\"}", v));
    for (const auto& [key, value] : v.AsObject()) {
        if (key != "target" && key != "component" && key != "method" && key != "args")
            return Fail(error, Nest(key, "unknown key of a bound call" +
                                             CloseNames(key, {"target", "component", "method", "args"})));
    }
    const Value* target = v.Find("target");
    const Value* component = v.Find("component");
    const Value* method = v.Find("method");
    const Value* args = v.Find("args");
    if (!target || !target->IsString())
        return Fail(error, target ? Nest("target", Expected("path string", *target)) : "missing \"target\"");
    if (!component || !component->IsString())
        return Fail(error, component ? Nest("component", Expected("string", *component)) : "missing \"component\"");
    if (!method || !method->IsString())
        return Fail(error, method ? Nest("method", Expected("string", *method)) : "missing \"method\"");
    if (args && !args->IsArray() && !args->IsNull()) return Fail(error, Nest("args", Expected("array", *args)));
    out.component = component->AsString();
    out.method = method->AsString();
    out.args = args ? args->AsArray() : std::vector<Value>{};
    std::string err;
    if (!CheckMethod(out.component, out.method, out.args.size(), &err)) return Fail(error, Nest("method", err));

    if (auto* t = dynamic_cast<TemplateFieldContext*>(&ctx); t && t->Checking()) {
        // The target must carry the component the method is called on. "GameObject" names the
        // object itself, so it passes no requirement.
        RefRequirement req;
        req.typeName = out.component;
        if (!t->CheckRef(*target, out.component == "GameObject" ? nullptr : &req, &err))
            return Fail(error, Nest("target", err));
        return true;
    }
    GameObject* object = ctx.ResolveObject(*target, &err);
    if (!object)
        return Fail(error, Nest("target", err.empty() ? "dangling reference '" + target->AsString() + "'" : err));
    out.target = Ref<GameObject>(object);
    return true;
}

}  // namespace

// A bad entry doesn't stop the loop, so one pass reports the faults of several entries, each under
// its index. The valid calls remain in out even when the result is false.
bool ReadBoundCalls(const Value& v, FieldContext& ctx, std::vector<PersistentCall>& out, std::string* error) {
    out.clear();
    if (v.IsNull()) return true;
    if (!v.IsArray()) return Fail(error, Expected("list of bound calls", v));
    std::string all;
    for (size_t i = 0; i < v.AsArray().size(); ++i) {
        PersistentCall call;
        std::string err;
        if (ReadOneCall(v.AsArray()[i], ctx, call, &err)) out.push_back(std::move(call));
        else Collect(all, Nest(std::to_string(i), err));
    }
    return all.empty() ? true : Fail(error, all);
}

// Null leaves out empty and succeeds. Unlike object references, the resource is looked up in
// checking mode too.
bool ReadTemplateRef(const Value& v, FieldContext& ctx, TemplateRef& out, std::string* error) {
    out.reset();
    if (v.IsNull()) return true;
    std::string path;
    if (v.IsString()) {
        path = v.AsString();
    } else if (const Value* p = v.Find("$template"); p && p->IsString() && v.AsObject().size() == 1) {
        path = p->AsString();
    } else {
        return Fail(error, Expected("template path (\"dir/name\" or {\"$template\": \"dir/name\"})", v));
    }
    std::string err;
    auto resource = ctx.ResolveResource("template", path, &err);
    if (!resource) {
        // While checking, a template that is still being loaded (a field naming its own file) is fine.
        if (IsChecking(ctx) && err.empty()) return true;
        return Fail(error, err.empty() ? "missing template '" + path + "'" : err);
    }
    // The static cast does no runtime check: it relies on the "template" kind yielding Template
    // objects.
    out = std::static_pointer_cast<const Template>(resource);
    return true;
}

}  // namespace engine::fields
