// The repository's photographs as OpenCV matrices for the map cross-checks: the netpbm files of
// tests/data read by the shared reader and copied into a matrix that owns its pixels.
#pragma once

#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <string>

#include "support/netpbm.h"

namespace peerb {

// An empty matrix when the file is missing or not of the asked channel count.
inline cv::Mat photo(const std::string& name, int channels = 1) {
    const ozktest::NetpbmImage img = ozktest::readNetpbm(ozktest::testDataPath(name));
    if (img.empty() || img.channels != channels) return {};
    const cv::Mat view(img.height, img.width, channels == 1 ? CV_8UC1 : CV_8UC3,
                       const_cast<uint8_t*>(img.pixels.data()));
    return view.clone();
}

}  // namespace peerb

// Loads a one-channel photograph into a cv::Mat or fails the test.
#define PEERB_PHOTO(var, name)              \
    const cv::Mat var = peerb::photo(name); \
    ASSERT_FALSE(var.empty()) << "test image " << name << " missing"
#endif
