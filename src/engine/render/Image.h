#pragma once
// An RGBA8 image with rows from the top, as screenshots are stored and PNG files expect.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;  // Width * Height * 4 bytes, top row first

    bool Empty() const { return Width <= 0 || Height <= 0; }
    // Channels of one pixel (x right, y down); zeros outside the image.
    void Pixel(int x, int y, uint8_t out[4]) const;
    // Writes a PNG; false with the reason (naming the path) in `error`.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    // Reads a PNG/JPEG/... as RGBA; an empty image with the reason in `error` when it cannot.
    static Image Load(const std::string& path, std::string* error = nullptr);
    // Reverses the row order in place (GL reads bottom row first).
    void FlipRows();
};

}  // namespace engine
