#pragma once
// A screenshot the game wrote (--screenshot), read back so end-to-end tests can check what stands where:
// boxes are fractions of the image, 0,0 top left. The PNG reader's implementation is compiled once for
// the suite, in ScreenshotTest.cpp.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <stb/stb_image.h>

namespace e2e {

struct Png {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;

    // Share of pixels in the box that satisfy `pred(r, g, b)`.
    template <class Pred>
    double Share(float x0, float y0, float x1, float y1, Pred pred) const {
        int n = 0, hits = 0;
        for (int y = int(y0 * h); y < int(y1 * h); ++y)
            for (int x = int(x0 * w); x < int(x1 * w); ++x, ++n) {
                const unsigned char* p = &rgba[(y * w + x) * 4];
                hits += pred(p[0], p[1], p[2]);
            }
        return n ? double(hits) / n : 0;
    }
    // Near-white pixels (interface text).
    double BrightShare(float x0, float y0, float x1, float y1) const {
        return Share(x0, y0, x1, y1, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
    }
    // Distinct colours in the box, at 4 bits a channel: a drawn picture has many, a flat fill one.
    int Colours(float x0, float y0, float x1, float y1) const {
        std::vector<uint32_t> seen;
        for (int y = int(y0 * h); y < int(y1 * h); ++y)
            for (int x = int(x0 * w); x < int(x1 * w); ++x) {
                const unsigned char* p = &rgba[(y * w + x) * 4];
                uint32_t c = p[0] >> 4 << 8 | p[1] >> 4 << 4 | p[2] >> 4;
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
        return static_cast<int>(seen.size());
    }
    // Distinct exact colours over a sample of the whole image, up to 64: a blank frame has one.
    int DistinctColours() const {
        std::vector<uint32_t> seen;
        for (int i = 0; i < w * h && seen.size() < 64; i += 97) {
            uint32_t c = rgba[i * 4] << 16 | rgba[i * 4 + 1] << 8 | rgba[i * 4 + 2];
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
        return static_cast<int>(seen.size());
    }
};

// An empty image (w = h = 0) when the file is missing or not a PNG.
inline Png LoadPng(const std::string& path) {
    Png p;
    int n = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4)) {
        p.rgba.assign(data, data + p.w * p.h * 4);
        stbi_image_free(data);
    }
    return p;
}

}  // namespace e2e
