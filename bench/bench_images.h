// Real test images for the benchmarks: the stereo photograph of tests/data, gray or RGB, scaled to
// a given size (blurred noise when the file is missing).
#pragma once

#include <opencv2/imgproc.hpp>

#include <map>
#include <string>

#include "../tests/support/netpbm.h"

namespace ozkbench {

// The photograph with 1 (gray) or 3 (RGB) channels, at its own size.
inline cv::Mat photo(int channels, int width, int height) {
    const ozktest::NetpbmImage p =
        ozktest::readNetpbm(ozktest::testDataPath(channels == 3 ? "motorcycle_left.ppm" : "motorcycle_left.pgm"));
    if (p.empty() || p.channels != channels) {
        cv::Mat img(height, width, CV_8UC(channels));
        cv::randu(img, 0, 256);
        cv::GaussianBlur(img, img, cv::Size(7, 7), 2.0);
        return img;
    }
    return cv::Mat(p.height, p.width, CV_8UC(channels), const_cast<uint8_t*>(p.pixels.data())).clone();
}

// The photograph scaled to width x height.
inline cv::Mat scaledPhoto(int width, int height, int channels = 1) {
    cv::Mat out;
    cv::resize(photo(channels, width, height), out, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    return out;
}

// One image per key, made on first use and kept: both sides of a case that is bound by memory
// take theirs from here, so they run on the same pages (images allocated per side and run move
// such a case by 10-20% with where their pages land). The caller fills it.
inline cv::Mat& sharedImage(const std::string& key, int rows, int cols, int type) {
    static std::map<std::string, cv::Mat> all;
    cv::Mat& m = all[key];
    if (m.empty()) m.create(rows, cols, type);
    return m;
}

}  // namespace ozkbench
