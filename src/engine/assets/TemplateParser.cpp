/*
 * Turns a parsed JSON value into an immutable Template, or into a list of errors. Build runs two
 * passes: Parser::ParseNode walks the document recursively and fills a TemplateNode tree, then
 * CheckFields tests the stored field values through a CheckContext that looks references up in
 * that finished tree. The order matters, since a reference may name an object written later in the
 * document. Problems are added to one shared error list while parsing goes on, and Build compares
 * the list's size before and after to decide whether a Template is made.
 */
#include "engine/assets/TemplateParser.h"

#include <algorithm>
#include <sstream>

#include "engine/assets/TemplateLoader.h"

namespace engine {

namespace {

// A repeat block larger than this is an authoring mistake, not a level: refuse it before it eats memory.
constexpr int64_t MAX_REPEAT_COPIES = 100000;

// Used only to suggest close names for an unknown key. The accepted keys are the branches of
// ParseNode, so a new key has to be added in both places.
const std::vector<std::string> NODE_KEYS = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                            "scale", "components", "children", "template", "repeat"};

// rfind with position 0 can match only at the start, so this is a prefix test: "//note" is a
// comment, "a//b" is not.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// JSON pointer escaping of one member name.
std::string Segment(const std::string& key) {
    // Escaping one character at a time keeps the '~' of an inserted "~1" from being escaped again:
    // "a/b~c" becomes "a~1b~0c".
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not expanded again. The searched text must not be empty, or the search would never run
// out of matches.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Walks from the type up through its bases, so a requirement for a base type accepts a derived
// component. A requirement with a type name is matched by name alone; the C++ type and the isA
// test count only when the name is empty.
bool TypeMatches(const TypeInfo* t, const RefRequirement& req) {
    for (const TypeInfo* b = t; b; b = b->base) {
        if (!req.typeName.empty() && b->name == req.typeName) return true;
        if (req.typeName.empty() && b->type == req.type) return true;
    }
    if (req.typeName.empty() && req.isA && t->factory) {
        // The wanted type may be an unregistered interface: ask a scratch instance.
        auto scratch = t->factory();
        return scratch && req.isA(*scratch);
    }
    return false;
}

// The check pass's context: references resolve against the parsed tree of one template.
class CheckContext final : public TemplateFieldContext {
public:
    // Both references are kept, not copied, so the tree and the loader must outlive the context,
    // and the tree must not be moved while it is in use.
    CheckContext(const TemplateNode& root, TemplateLoader& loader) : _root(root), _loader(loader) {}
    bool Checking() const override { return true; }
    // There are no game objects during the check, so the result is nullptr even for a good
    // reference. The outcome shows only in the error text.
    GameObject* ResolveObject(const Value& ref, std::string* error) override {
        CheckRef(ref, nullptr, error);
        return nullptr;
    }
    // Accepts a plain path string or an object with a "$ref" string. The path must name a node of
    // the tree, and if a requirement is given, one of that node's effective components must meet
    // it. Components that come from a nested template count too.
    bool CheckRef(const Value& ref, const RefRequirement* req, std::string* error) override {
        std::string path;
        if (ref.IsString()) path = ref.AsString();
        else if (const Value* p = ref.Find("$ref"); p && p->IsString()) path = p->AsString();
        else return fields::Fail(error, fields::Expected("reference {\"$ref\": \"Path/Inside\"}", ref));
        const TemplateNode* node = TemplateParser::FindPath(_root, path, error);
        if (!node) return false;
        if (!req) return true;
        std::vector<const TypeInfo*> comps;
        TemplateParser::EffectiveComponents(*node, comps);
        for (const TypeInfo* t : comps)
            if (t && TypeMatches(t, *req)) return true;
        std::string want = req->typeName.empty() ? fields::TypeNameOf(req->type) : req->typeName;
        return fields::Fail(error, "'" + path + "' has no " + want + " component");
    }
    std::shared_ptr<const void> ResolveResource(const std::string& kind, const std::string& path,
                                                std::string* error) override {
        return _loader.LoadResource(kind, path, error);
    }

private:
    const TemplateNode& _root;
    TemplateLoader& _loader;
};

class Parser {
public:
    // Keeps references to the file name and the error list, so a Parser must not outlive the call
    // that made it.
    Parser(const std::string& file, TemplateLoader& loader, std::vector<std::string>& errors)
        : _file(file), _loader(loader), _errors(errors) {}

    // One error, or several as lines, each becoming "file: /path/deeper: message".
    void Error(const std::string& path, const std::string& message) {
        // A line that starts with '/' is a deeper path and is joined directly: path
        // "/children/0/position" with line "/1: bad" gives "file: /children/0/position/1: bad".
        // Other lines get ": " in between.
        std::string where = path.empty() ? "/" : path;
        size_t start = 0;
        while (start <= message.size()) {
            size_t end = message.find('\n', start);
            if (end == std::string::npos) end = message.size();
            std::string line = message.substr(start, end - start);
            _errors.push_back(_file + ": " + where + (!line.empty() && line[0] == '/' ? line : ": " + line));
            start = end + 1;
        }
    }

    // Fills the node from one JSON object and recurses through ParseChildren. A wrong value is
    // reported and leaves that property as it was, and the loop goes on to the next key, so one
    // call can report several errors.
    void ParseNode(const Value& v, const std::string& path, const std::string& defaultName, TemplateNode& out) {
        out.jsonPath = path;
        out.name = defaultName;
        if (!v.IsObject()) return Error(path, fields::Expected("object (a template node)", v));
        // Must come before the key loop. ParseNested overwrites name, tag, layer and transform
        // with those of the nested root, so running it later would wipe out keys written on this
        // node. ParseComponents also needs out.nested to recognise overrides.
        if (const Value* t = v.Find("template")) ParseNested(*t, path + "/template", out);
        for (const auto& [key, value] : v.AsObject()) {
            if (IsComment(key)) continue;
            std::string at = path + "/" + Segment(key);
            std::string err;
            if (key == "name") {
                if (value.IsString()) out.name = value.AsString();
                else Error(at, fields::Expected("string", value));
            } else if (key == "tag") {
                if (value.IsString()) out.tag = value.AsString();
                else Error(at, fields::Expected("string", value));
            } else if (key == "layer") {
                // Layers run from 0 to 31. Any other number, such as 32, -1 or 2.5, gets the range
                // message; a value that is no number gets the type message.
                if (value.IsInt() && value.AsInt() >= 0 && value.AsInt() < 32)
                    out.layer = static_cast<int>(value.AsInt());
                else
                    Error(at, value.IsNumber() ? "expected a layer from 0 to 31, got " + value.ToText()
                                               : fields::Expected("integer", value));
            } else if (key == "active") {
                if (value.IsBool()) out.active = value.AsBool();
                else Error(at, fields::Expected("boolean", value));
            } else if (key == "position" || key == "rotation" || key == "scale") {
                // Read into a local array first, so that a failed read leaves the default or
                // nested value in the slot.
                float f[3];
                if (!fields::ReadNumbers(value, f, 3, 3, nullptr, &err)) {
                    Error(at, err);
                    continue;
                }
                Vec3& slot = key == "position" ? out.position : key == "rotation" ? out.rotation : out.scale;
                slot = Vec3(f[0], f[1], f[2]);
            } else if (key == "components") {
                ParseComponents(value, at, out);
            } else if (key == "children") {
                ParseChildren(value, at, out);
            } else if (key == "template") {
                // read first, above
            } else if (key == "repeat") {
                // The root is the one node with an empty path. It has no parent list that could
                // take the copies.
                if (path.empty()) Error(at, "a repeat block belongs on a child, not on the root");
                // a child's repeat block is expanded by ParseChildren
            } else {
                Error(at, "unknown key '" + key + "'" + fields::CloseNames(key, NODE_KEYS));
            }
        }
    }

    // A nested template's root and the node that uses it are the same object, so the nested count
    // replaces the 1 instead of adding to it. A node using a template of 5 objects and adding 2
    // plain children counts 7.
    size_t CountObjects(const TemplateNode& node) const {
        size_t n = node.nested ? node.nested->ObjectCount() : 1;
        for (const auto& c : node.children) n += CountObjects(c);
        return n;
    }

    // Visits the components and children written in this document. It does not descend into
    // node.nested, whose fields went through the same check when that template was built.
    void CheckFields(const TemplateNode& node, FieldContext& ctx) {
        // Repeat copies hold the same values and JSON paths as the first copy, so checking them
        // would only report the same errors again. Their children are skipped with them.
        if (node.repeatCopy) return;
        for (const auto& comp : node.components)
            for (const auto& fv : comp.fields) {
                auto* checked = dynamic_cast<const CheckedField*>(fv.field);
                if (!checked) continue;  // a field kind without a check pass is checked when applied
                std::string err;
                if (!checked->Check(fv.value, ctx, &err)) Error(fv.jsonPath, err);
            }
        for (const auto& c : node.children) CheckFields(c, ctx);
    }

private:
    // Loads the named template and makes the node start out as its root. On failure the node keeps
    // its defaults, and parsing continues to find further errors.
    void ParseNested(const Value& v, const std::string& at, TemplateNode& out) {
        if (!v.IsString()) return Error(at, fields::Expected("template path string", v));
        std::string err;
        std::vector<std::string> nestedErrors;
        TemplateRef t = _loader.LoadNested(v.AsString(), &err, &nestedErrors);
        if (!t) {
            Error(at, err);
            // Several nodes may use the same broken template, so its own errors are listed once,
            // while the error at the using node is added each time.
            for (auto& e : nestedErrors)
                if (std::find(_errors.begin(), _errors.end(), e) == _errors.end()) _errors.push_back(e);
            return;
        }
        // The instance starts as the nested root; keys written here override it.
        const TemplateNode& r = t->Root();
        out.name = r.name;
        out.tag = r.tag;
        out.layer = r.layer;
        out.active = r.active;
        out.position = r.position;
        out.rotation = r.rotation;
        out.scale = r.scale;
        // The shared reference keeps the nested tree alive for as long as this node or a copy of
        // it exists.
        out.nested = t;
    }

    // Reads each entry on its own: one without a usable type is reported and left out, while one
    // with an unknown field is still stored, so that its other fields reach the check pass.
    void ParseComponents(const Value& v, const std::string& at, TemplateNode& out) {
        if (!v.IsArray()) return Error(at, fields::Expected("array of components", v));
        std::vector<const TypeInfo*> nestedTypes;
        // These are the types the instance already has from its nested template, including
        // templates nested inside that one.
        if (out.nested) TemplateParser::EffectiveComponents(out.nested->Root(), nestedTypes);
        for (size_t i = 0; i < v.AsArray().size(); ++i) {
            const Value& cv = v.AsArray()[i];
            std::string cpath = at + "/" + std::to_string(i);
            if (!cv.IsObject()) {
                Error(cpath, fields::Expected("component object {\"type\": ...}", cv));
                continue;
            }
            const Value* type = cv.Find("type");
            if (!type) {
                Error(cpath, "missing \"type\"");
                continue;
            }
            if (!type->IsString()) {
                Error(cpath + "/type", fields::Expected("string", *type));
                continue;
            }
            const TypeInfo* info = TypeRegistry::Instance().Find(type->AsString());
            if (!info) {
                std::vector<std::string> names;
                // Only types that can be created are offered as suggestions, so abstract ones are
                // left out.
                for (const TypeInfo* t : TypeRegistry::Instance().All())
                    if (t->factory) names.push_back(t->name);
                Error(cpath + "/type", "unknown component type '" + type->AsString() + "'" +
                                           fields::CloseNames(type->AsString(), names));
                continue;
            }
            if (!info->factory) {
                Error(cpath + "/type", "component type '" + info->name + "' is abstract and cannot be created");
                continue;
            }
            TemplateComponent tc;
            tc.type = info->name;
            tc.info = info;
            tc.jsonPath = cpath;
            // Compares the exact type, so a derived component is an addition, not an override. The
            // list holds only nested types; a second entry of the same type in this array is not
            // detected here.
            tc.overridesNested = std::find(nestedTypes.begin(), nestedTypes.end(), info) != nestedTypes.end();
            for (const auto& [key, value] : cv.AsObject()) {
                if (key == "type" || IsComment(key)) continue;
                std::string fpath = cpath + "/" + Segment(key);
                if (key == "enabled") {
                    if (!value.IsBool()) Error(fpath, fields::Expected("boolean", value));
                    tc.enabled = value.AsBool();
                    tc.setsEnabled = true;
                    continue;
                }
                const FieldInfo* f = info->FindField(key);
                if (!f) {
                    std::vector<std::string> names;
                    // Collects inherited field names too, so that a misspelt base field also gets
                    // a suggestion.
                    for (const TypeInfo* t = info; t; t = t->base)
                        for (const auto& fi : t->fields) names.push_back(fi->Name());
                    Error(fpath, "unknown field '" + key + "' on " + info->name + fields::CloseNames(key, names));
                    continue;
                }
                // The raw value is stored with its path. CheckFields tests it later, once all
                // objects that it might refer to have been parsed.
                tc.fields.push_back({f, value, fpath});
            }
            out.components.push_back(std::move(tc));
        }
    }

    // A child is parsed once, before its repeat block is looked at, so errors inside it appear
    // once whatever the count. A refused repeat block adds no child at all.
    void ParseChildren(const Value& v, const std::string& at, TemplateNode& out) {
        if (!v.IsArray()) return Error(at, fields::Expected("array of child nodes", v));
        for (size_t i = 0; i < v.AsArray().size(); ++i) {
            const Value& cv = v.AsArray()[i];
            std::string cpath = at + "/" + std::to_string(i);
            TemplateNode child;
            ParseNode(cv, cpath, "GameObject", child);
            const Value* repeat = cv.Find("repeat");
            if (!repeat) {
                out.children.push_back(std::move(child));
                continue;
            }
            Expand(*repeat, cpath + "/repeat", child, out.children);
        }
    }

    // {"count": n | [nx, ny, nz], "step": [dx, dy, dz]}: copies at position + step * (x, y, z), x fastest.
    void Expand(const Value& v, const std::string& at, const TemplateNode& node, std::vector<TemplateNode>& out) {
        if (!v.IsObject())
            return Error(at, fields::Expected("object {\"count\": [nx, ny, nz], \"step\": [dx, dy, dz]}", v));
        // An axis that is not given has one copy, so a plain integer count makes a row along x.
        int64_t count[3] = {1, 1, 1};
        Vec3 step(1, 1, 1);
        bool ok = true;
        for (const auto& [key, value] : v.AsObject()) {
            std::string kpath = at + "/" + Segment(key);
            if (key == "count") {
                if (value.IsInt()) {
                    count[0] = value.AsInt();
                } else if (value.IsArray() && value.AsArray().size() == 3) {
                    for (size_t i = 0; i < 3; ++i) {
                        if (!value.AsArray()[i].IsInt()) {
                            Error(kpath + "/" + std::to_string(i), fields::Expected("integer", value.AsArray()[i]));
                            ok = false;
                        } else {
                            count[i] = value.AsArray()[i].AsInt();
                        }
                    }
                } else {
                    Error(kpath, fields::Expected("integer or [nx, ny, nz]", value));
                    ok = false;
                }
            } else if (key == "step") {
                float f[3];
                std::string err;
                if (fields::ReadNumbers(value, f, 3, 3, nullptr, &err)) step = Vec3(f[0], f[1], f[2]);
                else {
                    Error(kpath, err);
                    ok = false;
                }
            } else if (!IsComment(key)) {
                Error(kpath, "unknown key '" + key + "'" + fields::CloseNames(key, {"count", "step"}));
                ok = false;
            }
        }
        // By now all keys of the block have been looked at, so several mistakes are reported
        // together before giving up.
        if (!ok) return;
        if (count[0] < 0 || count[1] < 0 || count[2] < 0) return Error(at + "/count", "counts cannot be negative");
        int64_t total = count[0] * count[1] * count[2];
        // Each axis is tested besides the product, because a zero would hide a huge count:
        // [200000, 0, 1] has a product of 0 but is still refused. A count of 0 within the limits
        // is valid and yields no copies.
        if (count[0] > MAX_REPEAT_COPIES || count[1] > MAX_REPEAT_COPIES || count[2] > MAX_REPEAT_COPIES ||
            total > MAX_REPEAT_COPIES)
            return Error(at + "/count", "more than " + std::to_string(MAX_REPEAT_COPIES) + " copies");
        // Any '{' in the name turns off the automatic " (i)" suffix. "Brick_{x}_{y}" at x=2, y=1
        // becomes "Brick_2_1", while a plain "Brick" becomes "Brick (0)", "Brick (1)" and so on,
        // even for a single copy.
        bool pattern = node.name.find('{') != std::string::npos;
        out.reserve(out.size() + static_cast<size_t>(total));
        int64_t i = 0;
        // The running index i counts x first, then y, then z. With count [3, 2, 1], i=4 is x=1,
        // y=1, z=0; with step [2, 1, 0] and a node at (10, 0, 0) that copy stands at (12, 1, 0).
        for (int64_t z = 0; z < count[2]; ++z)
            for (int64_t y = 0; y < count[1]; ++y)
                for (int64_t x = 0; x < count[0]; ++x, ++i) {
                    TemplateNode copy = node;
                    // The first copy stays unmarked so that CheckFields checks the values once.
                    copy.repeatCopy = i > 0;
                    copy.position = node.position + step * Vec3(float(x), float(y), float(z));
                    if (pattern) {
                        std::string n = Replace(node.name, "{i}", std::to_string(i));
                        n = Replace(n, "{x}", std::to_string(x));
                        n = Replace(n, "{y}", std::to_string(y));
                        copy.name = Replace(n, "{z}", std::to_string(z));
                    } else {
                        copy.name = node.name + " (" + std::to_string(i) + ")";
                    }
                    out.push_back(std::move(copy));
                }
    }

    const std::string& _file;
    TemplateLoader& _loader;
    std::vector<std::string>& _errors;
};

// Takes the last path segment without ".json": "env/default_env" gives "default_env". The resource
// path wins over the file name, and a path ending in '/' falls back to "GameObject".
std::string DefaultRootName(const std::string& resourcePath, const std::string& file) {
    std::string s = resourcePath.empty() ? file : resourcePath;
    size_t slash = s.find_last_of('/');
    if (slash != std::string::npos) s = s.substr(slash + 1);
    if (s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) s.resize(s.size() - 5);
    return s.empty() ? "GameObject" : s;
}

}  // namespace

TemplateRef TemplateParser::Build(const Value& doc, const std::string& file, const std::string& resourcePath,
                                  TemplateLoader& loader, std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so only growth during this call refuses the
    // template.
    size_t before = errors.size();
    Parser parser(file, loader, errors);
    TemplateNode root;
    parser.ParseNode(doc, "", DefaultRootName(resourcePath, file), root);
    // Values are checked even when the structure had errors, so that one pass reports everything.
    CheckContext ctx(root, loader);
    parser.CheckFields(root, ctx);
    if (errors.size() != before) return nullptr;
    // Counted before root is moved into the Template.
    size_t count = parser.CountObjects(root);
    return std::make_shared<const Template>(file, resourcePath, std::move(root), count);
}

// Recurses through the chain of nested templates, innermost first. The pointers lead into the
// nodes' own child vectors, so they are valid only while those trees live unchanged.
void TemplateParser::EffectiveChildren(const TemplateNode& node, std::vector<const TemplateNode*>& out) {
    if (node.nested) EffectiveChildren(node.nested->Root(), out);
    for (const auto& c : node.children) out.push_back(&c);
}

void TemplateParser::EffectiveComponents(const TemplateNode& node, std::vector<const TypeInfo*>& out) {
    if (node.nested) EffectiveComponents(node.nested->Root(), out);
    // An overriding component was already listed by the recursive call, so skipping it keeps that
    // type from appearing twice.
    for (const auto& c : node.components)
        if (!c.overridesNested) out.push_back(c.info);
}

// Walks down one name at a time over the effective children, so a path can reach into a nested
// template. If siblings share a name, the first one is taken, and nested children come before
// added ones.
const TemplateNode* TemplateParser::FindPath(const TemplateNode& root, const std::string& path, std::string* error) {
    const TemplateNode* current = &root;
    std::string walked;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // Empty parts and "." stay on the current node, so "A//./B" finds the same object as
        // "A/B".
        if (part.empty() || part == ".") continue;
        std::vector<const TemplateNode*> children;
        EffectiveChildren(*current, children);
        const TemplateNode* next = nullptr;
        for (const TemplateNode* c : children)
            if (c->name == part) {
                next = c;
                break;
            }
        if (!next) {
            std::vector<std::string> names;
            // Caps the candidates for the suggestion at 64, as a repeat block can create very many
            // siblings.
            for (const TemplateNode* c : children)
                if (names.size() < 64) names.push_back(c->name);
            // The comma expression drops the result of Fail and returns nullptr. For
            // "Body/Arm/Hand" without an Arm the message says: no object 'Arm' under 'Body'.
            return fields::Fail(error, "dangling reference '" + path + "': no object '" + part + "' under " +
                                           (walked.empty() ? std::string("the template root") : "'" + walked + "'") +
                                           fields::CloseNames(part, names)),
                   nullptr;
        }
        walked += (walked.empty() ? "" : "/") + part;
        current = next;
    }
    return current;
}

}  // namespace engine
