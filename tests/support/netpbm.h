// A tiny reader of the binary netpbm images in tests/data (P5 gray, P6 RGB, 8 bits): real images
// for tests and benchmarks on every build, without an image codec.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#if __has_include("ozk_test_data.h")
#include "ozk_test_data.h"
#endif

namespace ozktest {

struct NetpbmImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;  // rows of width * channels bytes, no padding
    bool empty() const { return pixels.empty(); }
};

// The data folder: $OZK_TEST_DATA/data when the variable is set (ctest sets it), else the source
// tree's tests/data that the build recorded, else next to this header.
inline std::string testDataPath(const std::string& file) {
    if (const char* d = std::getenv("OZK_TEST_DATA")) return std::string(d) + "/data/" + file;
#ifdef OZK_TEST_DATA_DIR
    return std::string(OZK_TEST_DATA_DIR) + "/" + file;
#else
    const std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../data/" + file;
#endif
}

// Empty on any error.
inline NetpbmImage readNetpbm(const std::string& path) {
    NetpbmImage img;
    std::ifstream f(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(f >> magic >> img.width >> img.height >> maxValue) || maxValue != 255) return {};
    if (magic == "P5")
        img.channels = 1;
    else if (magic == "P6")
        img.channels = 3;
    else
        return {};
    f.get();
    img.pixels.resize(std::size_t(img.width) * img.height * img.channels);
    if (!f.read(reinterpret_cast<char*>(img.pixels.data()), std::streamsize(img.pixels.size()))) return {};
    return img;
}

}  // namespace ozktest
