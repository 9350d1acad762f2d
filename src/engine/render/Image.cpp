/*
 * Moves RGBA pixels between memory and image files through the stb libraries, whose implementation
 * macros place the library bodies in this translation unit; defining them in a second one would
 * give duplicate symbols at link time. Pixel and SavePng check the buffer against the dimensions
 * before they read it.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace engine {

void Image::Pixel(int x, int y, uint8_t out[4]) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height || Rgba.size() < size_t(Width) * size_t(Height) * 4) {
        std::memset(out, 0, 4);
        return;
    }
    // Rows lie end to end, four bytes a pixel: with Width 4, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    std::memcpy(out, &Rgba[(size_t(y) * size_t(Width) + size_t(x)) * 4], 4);
}

bool Image::SavePng(const std::string& path, std::string* error) const {
    if (Empty() || Rgba.size() < size_t(Width) * size_t(Height) * 4) {
        if (error) *error = "Screenshot " + path + ": no image to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), Width, Height, 4, Rgba.data(), Width * 4)) {
        if (error) *error = "Screenshot " + path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

Image Image::Load(const std::string& path, std::string* error) {
    Image img;
    int w = 0, h = 0, n = 0;
    // The last argument makes stb convert to four channels whatever the file holds, which the size
    // computed below relies on.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = "Image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return img;
    }
    img.Width = w;
    img.Height = h;
    img.Rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return img;
}

void Image::FlipRows() {
    size_t stride = size_t(Width) * 4;
    // Stopping at half the height keeps rows from being swapped back; with Height 5, rows 0-4 and
    // 1-3 trade places and row 2 stays.
    for (int y = 0; y < Height / 2; ++y)
        std::swap_ranges(Rgba.begin() + long(size_t(y) * stride), Rgba.begin() + long(size_t(y + 1) * stride),
                         Rgba.begin() + long(size_t(Height - 1 - y) * stride));
}

}  // namespace engine
