// A reader of binary 8-bit PGM files (P5), for the real test images kept in tests/data (decoded
// once from the shared PNG images, so tests need no image codec).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace ozktest {

struct GrayImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // row-major, width bytes per row
};

// Reads tests/data/<name> (the directory from OZK_TEST_DATA when set, else next to this header);
// an empty image when the file is missing or not an 8-bit P5 file.
inline GrayImage readTestPgm(const std::string& name) {
    const char* env = std::getenv("OZK_TEST_DATA");
    std::string dir = env != nullptr ? std::string(env) : std::string(__FILE__);
    if (env == nullptr) dir = dir.substr(0, dir.rfind('/')) + "/..";
    std::ifstream in(dir + "/data/" + name, std::ios::binary);
    GrayImage img;
    std::string magic;
    int maxVal = 0;
    if (!(in >> magic >> img.width >> img.height >> maxVal) || magic != "P5" || maxVal != 255) return {};
    in.get();
    img.pixels.resize(std::size_t(img.width) * std::size_t(img.height));
    if (!in.read(reinterpret_cast<char*>(img.pixels.data()), std::streamsize(img.pixels.size()))) return {};
    return img;
}

}  // namespace ozktest
