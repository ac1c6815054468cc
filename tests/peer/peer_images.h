// The repository's photographs as cv::Mat for the cross-checks against the peer: read from
// $OZK_TEST_DATA/data (ctest sets the variable). An empty Mat means the file is not there; the tests
// assert on it so that a missing picture fails instead of passing on nothing.
#pragma once
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "ozkcv.h"

namespace ozkpeer {

inline cv::Mat loadPhoto(const std::string& name, int flags = cv::IMREAD_UNCHANGED) {
    const char* dir = std::getenv("OZK_TEST_DATA");
    if (dir == nullptr) return {};
    return cv::imread(std::string(dir) + "/data/" + name, flags);
}

// The photographs by kind: an 8-bit grey picture of 741x500 (the motorcycle), a second grey one
// of another width (the coins, 384x303) and the colour motorcycle (BGR, as OpenCV reads it).
inline cv::Mat grayPhoto() { return loadPhoto("motorcycle_left.png", cv::IMREAD_GRAYSCALE); }
inline cv::Mat coinsPhoto() { return loadPhoto("coins.png", cv::IMREAD_GRAYSCALE); }
inline cv::Mat colourPhoto() { return loadPhoto("motorcycle_left.png", cv::IMREAD_COLOR); }
inline cv::Mat secondGrayPhoto() { return loadPhoto("motorcycle_right.png", cv::IMREAD_GRAYSCALE); }

inline OzkRoiSize roiOf(const cv::Mat& m) { return OzkRoiSize{m.cols, m.rows}; }

// Share of the pixels where two images differ (any channel).
inline double differingShare(const cv::Mat& a, const cv::Mat& b) {
    cv::Mat d;
    cv::compare(a.reshape(1), b.reshape(1), d, cv::CMP_NE);
    return double(cv::countNonZero(d)) / double(d.total());
}

// The largest absolute difference of two images of one type.
inline double maxDiff(const cv::Mat& a, const cv::Mat& b) { return cv::norm(a, b, cv::NORM_INF); }

}  // namespace ozkpeer

// Loads a one-channel photograph of tests/data into a cv::Mat, or fails the test.
#define OZK_PEER_PHOTO(var, name)                                           \
    const cv::Mat var = ozkpeer::loadPhoto(name, cv::IMREAD_GRAYSCALE);     \
    ASSERT_FALSE(var.empty()) << "test image " << name << " missing"
#endif
