// 8-bit gray test images stored as binary PGM files under tests/data (OZK_TEST_DATA points at
// tests/), readable in every build without an image library.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ozktest {

struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row after row, step = width
    uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Loads tests/data/<name>; false when the file is missing or not a binary 8-bit PGM.
inline bool loadPgm(const std::string& name, GrayImage& img) {
    const char* root = std::getenv("OZK_TEST_DATA");
    const std::string path = std::string(root != nullptr ? root : "tests") + "/data/" + name;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    int w = 0, h = 0, maxv = 0;
    const bool header = std::fscanf(f, "P5 %d %d %d", &w, &h, &maxv) == 3 && maxv == 255 && w > 0 && h > 0 &&
                        std::fgetc(f) != EOF;
    bool ok = false;
    if (header) {
        img.width = w;
        img.height = h;
        img.pixels.resize(std::size_t(w) * h);
        ok = std::fread(img.pixels.data(), 1, img.pixels.size(), f) == img.pixels.size();
    }
    std::fclose(f);
    return ok;
}

}  // namespace ozktest
