/*
 * Reads mesh JSON into MeshData, with Load going through Resources and ParseText doing the work as
 * the registered parser. ParseText stops at the first bad key; checks that span several arrays
 * wait until all keys are read, so key order in the file does not matter.
 */
#include "engine/render/scene/MeshAsset.h"

#include "engine/assets/Fields.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

namespace engine {
namespace {

// N is how many numbers each point must have and matches the size of V: 3 for positions and
// normals, 2 for uvs.
template <class V, size_t N>
bool ReadPoints(const Value& v, std::vector<V>& out, std::string* error) {
    if (!v.IsArray()) return fields::Fail(error, fields::Expected("array of points", v));
    out.clear();
    out.reserve(v.AsArray().size());
    for (size_t i = 0; i < v.AsArray().size(); ++i) {
        float f[N];
        std::string err;
        if (!fields::ReadNumbers(v.AsArray()[i], f, N, N, nullptr, &err))
            return fields::Fail(error, fields::Nest(std::to_string(i), err));
        V p;
        for (size_t k = 0; k < N; ++k) p[static_cast<int>(k)] = f[k];
        out.push_back(p);
    }
    return true;
}

}  // namespace

void MeshAssets::RegisterKind() {
    // Registers once; repeat calls from Load do nothing.
    static bool done = false;
    if (done) return;
    done = true;
    Resources::RegisterKind(
        KIND, [](const std::string& text, const std::string& file, std::string* error) -> std::shared_ptr<const void> {
            return ParseText(text, file, error);
        });
}

std::shared_ptr<MeshData> MeshAssets::ParseText(const std::string& text, const std::string& file, std::string* error) {
    Value root;
    std::string err;
    if (!JsonReader::Parse(text, root, &err)) return fields::Fail(error, file + ": " + err), nullptr;
    if (!root.IsObject()) return fields::Fail(error, file + ": /: " + fields::Expected("mesh object", root)), nullptr;
    auto mesh = std::make_shared<MeshData>();
    bool hasNormals = false;
    for (const auto& [key, v] : root.AsObject()) {
        if (key.rfind("//", 0) == 0) continue;
        bool ok = true;
        err.clear();
        if (key == "positions") {
            ok = ReadPoints<Vec3, 3>(v, mesh->Positions, &err);
        } else if (key == "normals") {
            ok = ReadPoints<Vec3, 3>(v, mesh->Normals, &err);
            // Set by the key's presence, so an empty "normals" array counts as given and is
            // validated rather than computed.
            hasNormals = true;
        } else if (key == "uvs") {
            ok = ReadPoints<Vec2, 2>(v, mesh->Uvs, &err);
        } else if (key == "indices") {
            if (!v.IsArray()) {
                ok = fields::Fail(&err, fields::Expected("array of indices", v));
            } else {
                // `ok` in the condition ends the loop at the first bad index, which keeps its
                // error message.
                for (size_t i = 0; ok && i < v.AsArray().size(); ++i) {
                    const Value& n = v.AsArray()[i];
                    // The range is tested before narrowing to 32 bits; otherwise 4294967296 would
                    // wrap to 0 and point at a real vertex. IsInt comes first so that AsInt is
                    // asked only of integers.
                    ok = n.IsInt() && n.AsInt() >= 0 && n.AsInt() <= static_cast<int64_t>(UINT32_MAX);
                    if (ok) mesh->Indices.push_back(static_cast<uint32_t>(n.AsInt()));
                    else err = fields::Nest(std::to_string(i), fields::Expected("vertex index (integer >= 0)", n));
                }
            }
        } else {
            ok = fields::Fail(&err, "unknown key '" + key + "'" +
                                        fields::CloseNames(key, {"positions", "normals", "uvs", "indices"}));
        }
        if (!ok) return fields::Fail(error, file + ": " + fields::Nest(key, err)), nullptr;
    }
    // Placeholder normals, one per position, keep the validity check from failing over normals the
    // file left out.
    if (!hasNormals) mesh->Normals.assign(mesh->Positions.size(), Vec3(0, 1, 0));
    if (!mesh->IsValid())
        return fields::Fail(error, file +
                                       ": /indices: the mesh is inconsistent (index out of range, index count not a "
                                       "multiple of 3, or normals/uvs not one per position)"),
               nullptr;
    // Runs after validation because computing normals follows the indices into the positions. It
    // replaces the placeholders.
    if (!hasNormals) mesh->ComputeNormals();
    return mesh;
}

std::shared_ptr<const MeshData> MeshAssets::Load(const std::string& path, std::string* error) {
    RegisterKind();
    // Valid because the parser registered for KIND yields MeshData; a failed load stays null
    // through the cast.
    return std::static_pointer_cast<const MeshData>(Resources::LoadResource(KIND, path, error));
}

}  // namespace engine
