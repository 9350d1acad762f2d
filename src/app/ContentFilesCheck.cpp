#include "app/ContentFilesCheck.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/AnimLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/scene/MaterialAsset.h"
#include "engine/render/scene/MeshAsset.h"
#include "skins/SkinsConfigurationPreset.h"

namespace Quorlin::AppSDK {

namespace fs = std::filesystem;

namespace {

// The size test comes first because the subtraction would wrap round for a string shorter than the
// tail, and compare throws on a start past the end.
bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Matches whole folder names at any depth: for "materials", both "materials/a.json" and
// "x/materials/a.json" pass, but "oldmaterials/a.json" does not.
bool InFolder(const std::string& rel, const std::string& folder) {
    return rel.rfind(folder + "/", 0) == 0 || rel.find("/" + folder + "/") != std::string::npos;
}

// A PNG is its eight-byte signature followed by an IHDR chunk giving a non-zero size.
std::string PngProblem(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just past the size: signature 8, chunk length 4, chunk type 4, width 4,
    // height 4. The pixel data is not looked at.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof(head))) return "too short to be a PNG image";
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, signature, 8) != 0) return "not a PNG image";
    if (std::memcmp(head + 12, "IHDR", 4) != 0) return "a PNG image without its header chunk";
    // PNG numbers are big-endian: bytes 0, 0, 1, 0 make 256. The casts keep a high first byte from
    // being shifted into an int's sign bit.
    auto word = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               head[at + 3];
    };
    if (word(16) == 0 || word(20) == 0) return "a PNG image of zero size";
    return "";
}

// What a template names by resource path and the game only loads when the object comes alive: an
// animator's controller and avatar, a sound's clip. Each must resolve inside the content folder (the
// one resolver refuses "..") to a file that is there.
void CheckReferences(const engine::Template& t, const engine::TemplateNode& node, std::vector<std::string>& errs) {
    struct Reference {
        const char* type;
        const char* field;
        std::vector<std::string> extensions;
    };
    static const Reference REFERENCES[] = {
        {"Animator", "Controller", {std::string(engine::AnimLoader::CONTROLLER_SUFFIX)}},
        {"Animator", "Avatar", {std::string(engine::AnimLoader::AVATAR_SUFFIX)}},
        {"AudioSource", "Clip", {".wav", ".ogg"}},
    };
    for (const engine::TemplateComponent& c : node.components) {
        for (const engine::TemplateFieldValue& f : c.fields) {
            if (!f.field || !f.value.IsString() || f.value.AsString().empty()) continue;
            for (const Reference& r : REFERENCES) {
                if (c.type != r.type || f.field->Name() != r.field) continue;
                const std::string& path = f.value.AsString();
                std::string why;
                bool found = false;
                for (const std::string& ext : r.extensions) {
                    auto file = engine::Resources::FileOf(path, ext, &why);
                    std::error_code ec;
                    if (file && fs::is_regular_file(*file, ec)) found = true;
                    if (!file) break;
                }
                if (!found)
                    errs.push_back(
                        t.File() + ": " + f.jsonPath + ": " +
                        (why.empty() ? "no file '" + path + r.extensions.front() + "' under the content folder" : why));
            }
        }
    }
    for (const engine::TemplateNode& child : node.children) CheckReferences(t, child, errs);
}

bool HasComponent(const engine::TemplateNode& node, const std::string& type) {
    for (const engine::TemplateComponent& c : node.components)
        if (c.type == type) return true;
    if (node.nested && HasComponent(node.nested->Root(), type)) return true;
    for (const engine::TemplateNode& child : node.children)
        if (HasComponent(child, type)) return true;
    return false;
}

// Builds the template's objects as the game would, in an engine of its own with no window, and reports
// every error the building logs: a reference that does not resolve, a field the component refuses.
void Build(const engine::Template& t, std::vector<std::string>& errs) {
    // What the objects say while they come alive (singletons made, pools missing) is the running game's
    // business; only the errors are the check's, and those are reported with the file below.
    const bool console = engine::Log::ConsoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    {
        engine::Engine engine;
        engine::Instantiate(t);
    }
    engine::Log::SetConsoleEnabled(console);
    for (const engine::LogEntry& e : log.Entries())
        if (e.level >= engine::LogLevel::Error) errs.push_back(t.File() + ": when built: " + e.text);
}

void CheckTemplate(const std::string& rel, bool scene, std::vector<std::string>& errs) {
    std::string resource = rel.substr(0, rel.size() - 5);
    engine::TemplateRef t = engine::Resources::Loader().Load(resource, &errs);
    if (!t) return;
    CheckReferences(*t, t->Root(), errs);
    Build(*t, errs);
    // A level is played through its level controller; a level without one loads and then cannot start.
    if (rel.rfind("levels/", 0) == 0 && !HasComponent(t->Root(), "LevelController"))
        errs.push_back(t->File() + ": /: a level needs a LevelController component");
    if (!scene) return;
    if (std::string e = engine::SceneRootError(*t); !e.empty()) errs.push_back(e);
    // A scene with nothing in it loads, runs and shows nothing: never what was meant.
    if (t->Root().children.empty()) errs.push_back(t->File() + ": /children: a scene needs at least one object");
}

// Serves the clip, controller and avatar results alike; a failure without details still gets a
// message.
template <class Result>
void AnimProblem(const Result& r, std::vector<std::string>& errs) {
    if (!r.Ok()) errs.push_back(r.Error ? r.Error->ToString() : "could not load");
}

}  // namespace

bool CheckContentFiles(std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const fs::path root = engine::Resources::Root();
    // The files the game cannot start without, whether or not anything else names them.
    for (const char* required : {"scenes/preloader.json", "scenes/main_scene.json", "SceneLoaderCanvas.json"}) {
        std::error_code missing;
        if (!fs::is_regular_file(root / required, missing))
            errors.push_back((root / required).generic_string() + ": missing: the game cannot start without it");
    }
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    if (ec) errors.push_back(root.string() + ": cannot list the content folder: " + ec.message());
    std::sort(files.begin(), files.end());

    std::set<std::string> seen;
    for (const std::string& rel : files) {
        const std::string file = (root / rel).generic_string();
        std::vector<std::string> errs;
        std::string error;
        const std::string resource = rel.size() > 5 ? rel.substr(0, rel.size() - 5) : rel;
        if (EndsWith(rel, ".md")) {
            continue;  // notes for the people who author the content; the game never reads them
        } else if (EndsWith(rel, ".png")) {
            if (std::string p = PngProblem(root / rel); !p.empty()) errs.push_back(file + ": " + p);
        } else if (EndsWith(rel, ".wav") || EndsWith(rel, ".ogg")) {
            // Decoded as the game would load it, so a clip that would play as silence is named here.
            const std::string clip = rel.substr(0, rel.size() - 4);
            if (!engine::AudioDevice::LoadClip(clip, &error)) errs.push_back(file + ": " + error);
        } else if (!EndsWith(rel, ".json")) {
            errs.push_back(file + ": not a kind of content file the game reads (.json, .png, .wav or .ogg)");
        } else if (rel.rfind("settings/", 0) == 0 || rel.rfind("presets/", 0) == 0 ||
                   rel.rfind("localization/", 0) == 0) {
            continue;  // CheckConfiguration reads these with their cross-checks
        } else if (EndsWith(rel, engine::AnimLoader::CLIP_SUFFIX)) {
            AnimProblem(engine::AnimLoader::LoadClipFile(root / rel), errs);
        } else if (EndsWith(rel, engine::AnimLoader::CONTROLLER_SUFFIX)) {
            AnimProblem(engine::AnimLoader::LoadControllerFile(root / rel), errs);
        } else if (EndsWith(rel, engine::AnimLoader::AVATAR_SUFFIX)) {
            AnimProblem(engine::AnimLoader::LoadAvatarFile(root / rel), errs);
        } else if (InFolder(rel, "materials")) {
            if (!engine::Resources::Loader().LoadResource(engine::MaterialAssets::KIND, resource, &error))
                errs.push_back(error);
        } else if (InFolder(rel, "meshes")) {
            if (!engine::Resources::Loader().LoadResource(engine::MeshAssets::KIND, resource, &error))
                errs.push_back(error);
        } else if (rel == "skins/skins_catalogue.json") {
            if (!Casual::SDK::SkinsConfigurationPreset::Load(resource, &error)) errs.push_back(error);
        } else {
            CheckTemplate(rel, rel.rfind("scenes/", 0) == 0, errs);
        }
        for (auto& e : errs) {
            if (e.empty()) e = file + ": could not be loaded";
            if (seen.insert(e).second) errors.push_back(std::move(e));
        }
    }
    return errors.size() == before;
}

}  // namespace Quorlin::AppSDK
