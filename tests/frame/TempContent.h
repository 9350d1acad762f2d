#pragma once
// A throw-away content folder installed as the resource root for one test; the shipped content folder
// is the root again afterwards.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/Resources.h"

namespace frametest {

class TempContent {
public:
    TempContent() {
        static std::atomic<int> counter{0};
        _dir = std::filesystem::temp_directory_path() /
               ("dm_frame_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        engine::Resources::SetRoot(_dir.string());
    }
    ~TempContent() {
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes <root>/<relativePath> (folders made as needed).
    void Write(const std::string& relativePath, const std::string& text) {
        auto path = _dir / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Copies one file of the shipped content.
    void CopyShipped(const std::string& relativePath) {
        auto to = _dir / relativePath;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(DM_TEST_CONTENT_DIR) / relativePath, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::string Root() const { return _dir.string(); }

private:
    std::filesystem::path _dir;
};

}  // namespace frametest
