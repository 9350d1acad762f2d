/*
 * Turns material JSON into a MaterialAsset holding a shared Material and a texture path. Load goes
 * through Resources, which calls back into ParseText for the registered kind; ParseText parses the
 * JSON, hands the root to Parse and puts the file name on the errors. Parse can also be called
 * directly with a value that is already in memory.
 */
#include "engine/render/scene/MaterialAsset.h"

#include "engine/assets/Fields.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

namespace engine {
namespace {

// Matches the exact, case-sensitive name and writes `out` only on success.
bool ReadKind(const Value& v, ShaderKind& out, std::string* error) {
    if (!v.IsString()) return fields::Fail(error, fields::Expected("shader kind (Lit|Unlit|Transparent)", v));
    const std::string& s = v.AsString();
    if (s == "Lit") out = ShaderKind::Lit;
    else if (s == "Unlit") out = ShaderKind::Unlit;
    else if (s == "Transparent") out = ShaderKind::Transparent;
    else
        return fields::Fail(error,
                            "unknown shader kind '" + s + "'" + fields::CloseNames(s, {"Lit", "Unlit", "Transparent"}));
    return true;
}

bool ReadVec2(const Value& v, Vec2& out, std::string* error) {
    float f[2];
    if (!fields::ReadNumbers(v, f, 2, 2, nullptr, error)) return false;
    // Reached only when both numbers were read, so a failure leaves `out` as it was.
    out = Vec2(f[0], f[1]);
    return true;
}

// Texture paths stay inside the resource root, like every other resource path.
bool CheckTexturePath(const std::string& p, std::string* error) {
    // Refuses absolute paths, backslashes and drive prefixes such as "C:". Any ".." counts, even
    // inside a name like "a..b.png". An empty path fails too, so a material without a texture
    // leaves the key out.
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos || p.find("..") != std::string::npos ||
        (p.size() > 1 && p[1] == ':'))
        return fields::Fail(error, "texture path '" + p + "' must be relative to the resource root, without '..'");
    return true;
}

}  // namespace

void MaterialAssets::RegisterKind() {
    static bool done = false;
    if (done) return;
    // Later calls return early, so Load can call this each time.
    done = true;
    Resources::RegisterKind(
        KIND, [](const std::string& text, const std::string& file, std::string* error) -> std::shared_ptr<const void> {
            return ParseText(text, file, error);
        });
}

// Checks every key even after one has failed, so a single run reports all the mistakes. Any error
// makes the whole result null; no half-read material gets out.
std::shared_ptr<MaterialAsset> MaterialAssets::Parse(const Value& value, const std::string& name, std::string* error) {
    // The comma stores the message through Fail and then returns nullptr, a pattern used
    // throughout these parsers.
    if (!value.IsObject()) return fields::Fail(error, fields::Expected("material object", value)), nullptr;
    auto asset = std::make_shared<MaterialAsset>();
    asset->Source = name;
    // Lit is what a material without a "kind" key ends up with.
    auto material = std::make_shared<Material>(ShaderKind::Lit, name);
    std::string all;
    for (const auto& [key, v] : value.AsObject()) {
        if (key.rfind("//", 0) == 0) continue;  // comments
        std::string err;
        bool ok = true;
        if (key == "kind") {
            ShaderKind kind{};
            ok = ReadKind(v, kind, &err);
            if (ok) material->SetKind(kind);
        } else if (key == "colors") {
            if (!v.IsObject()) {
                ok = fields::Fail(&err, fields::Expected("object of colour properties", v));
            } else {
                for (const auto& [property, c] : v.AsObject()) {
                    Vec4 color;
                    std::string cerr;
                    // Bad colours are gathered under their property name while the rest are still
                    // read, giving paths such as /colors/_BaseColor once the outer key is added.
                    if (fields::ReadColor(c, color, &cerr)) material->SetColor(property, color);
                    else fields::Collect(err, fields::Nest(property, cerr));
                }
                ok = err.empty();
            }
        } else if (key == "texture") {
            // The else branch assigns `ok` inside its condition on purpose: the path is stored
            // only if the check passes.
            if (!v.IsString()) ok = fields::Fail(&err, fields::Expected("texture path", v));
            else if ((ok = CheckTexturePath(v.AsString(), &err))) asset->TexturePath = v.AsString();
        } else if (key == "textureOffset" || key == "textureScale") {
            Vec2 xy;
            ok = ReadVec2(v, xy, &err);
            if (ok && key == "textureOffset") material->SetMainTextureOffset(xy);
            else if (ok) material->SetMainTextureScale(xy);
        } else {
            ok = fields::Fail(
                &err, "unknown key '" + key + "'" +
                          fields::CloseNames(key, {"kind", "colors", "texture", "textureOffset", "textureScale"}));
        }
        if (!ok) fields::Collect(all, fields::Nest(key, err));
    }
    if (!all.empty()) return fields::Fail(error, all), nullptr;
    asset->Shared = std::move(material);
    return asset;
}

std::shared_ptr<MaterialAsset> MaterialAssets::ParseText(const std::string& text, const std::string& file,
                                                         std::string* error) {
    Value root;
    std::string err;
    if (!JsonReader::Parse(text, root, &err)) return fields::Fail(error, file + ": " + err), nullptr;
    auto asset = Parse(root, file, &err);
    if (!asset) {
        // Every line of a multi-line error gets the file, as template errors do.
        std::string out;
        size_t start = 0;
        // With `<=`, an empty message still gives one line. For "a\nb" (size 3) the starts are 0
        // and 2, and the next start, 4, ends the loop.
        while (start <= err.size()) {
            size_t end = err.find('\n', start);
            if (end == std::string::npos) end = err.size();
            std::string line = err.substr(start, end - start);
            // A line without a JSON path is given the root path: for file "red", "/kind: x"
            // becomes "red: /kind: x" and plain "x" becomes "red: /: x".
            fields::Collect(out, file + ": " + (!line.empty() && line[0] == '/' ? line.substr(0) : "/: " + line));
            start = end + 1;
        }
        return fields::Fail(error, out), nullptr;
    }
    return asset;
}

std::shared_ptr<const MaterialAsset> MaterialAssets::Load(const std::string& path, std::string* error) {
    RegisterKind();
    // The cache holds untyped pointers. The cast is valid because the parser registered for KIND
    // produces a MaterialAsset.
    return std::static_pointer_cast<const MaterialAsset>(Resources::LoadResource(KIND, path, error));
}

}  // namespace engine
