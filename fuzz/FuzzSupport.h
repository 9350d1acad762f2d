#pragma once
// Shared by the fuzz targets: a private content root that a target writes its input into, so each loader
// runs on exactly the path the game takes (file, resource cache, field readers), and quiet logs.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameSetup.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceLog.h"

namespace fuzz {

inline std::string AsText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Registers the game's types once and makes a scratch content root (removed at exit).
inline const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::device::SetLogSink([](int, const std::string&) {});
        std::string pattern = (std::filesystem::temp_directory_path() / "dm-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::filesystem::path made = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Root(), ec);
        });
        engine::Resources::SetRoot(made.string());
        dunmarrow::RegisterGameTypes();
        return made;
    }();
    return root;
}

// Writes the input as the resource at `resource` (no extension) and drops every cached resource.
inline void Put(const std::string& resource, const uint8_t* data, size_t size) {
    const std::filesystem::path file = Root() / (resource + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Resources::Loader().ClearCache();
}

}  // namespace fuzz
