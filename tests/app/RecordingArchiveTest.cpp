// A saved session leaves the browser as one ustar archive: the system's own tar must read it back, file
// for file and byte for byte, or a tester's bug report arrives unreadable.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/SessionRecorder.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(RecordingArchiveTest, TarReadsBackEveryFileByteForByte) {
    const fs::path dir = fs::temp_directory_path() / ("dm_tar_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path rec = dir / "20270103-040000-42";
    fs::create_directories(rec);
    // Sizes around the 512-byte blocks, an empty file and binary bytes.
    const std::string binary("\0\x01\xff\x7f tail", 9);
    const std::vector<std::pair<std::string, std::string>> files = {{"session.json", R"({"seed": 7})"},
                                                                    {"input.txt", std::string(512, 'a')},
                                                                    {"frames.txt", std::string(513, 'b')},
                                                                    {"empty.txt", ""},
                                                                    {"prefs.sqlite3", binary}};
    for (const auto& [name, bytes] : files) std::ofstream(rec / name, std::ios::binary) << bytes;

    std::string error;
    ASSERT_TRUE(dunmarrow::SessionRecorder::PackTar(rec.string(), (dir / "s.tar").string(), &error)) << error;
    EXPECT_EQ(fs::file_size(dir / "s.tar") % 512, 0u);
    if (std::system("command -v tar > /dev/null") != 0) GTEST_SKIP() << "no tar to read the archive back";
    const fs::path out = dir / "out";
    fs::create_directories(out);
    ASSERT_EQ(std::system(("tar -xf " + (dir / "s.tar").string() + " -C " + out.string()).c_str()), 0);
    for (const auto& [name, bytes] : files) EXPECT_EQ(Slurp(out / rec.filename() / name), bytes) << name;

    EXPECT_FALSE(dunmarrow::SessionRecorder::PackTar((dir / "absent").string(), (dir / "t.tar").string(), &error));
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
    fs::remove_all(dir);
}
