// Real test images for the benchmarks: the stereo photograph scaled to a given size (blurred
// noise when the file is missing).
#pragma once

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace ozkbench {

inline cv::Mat scaledPhoto(int width, int height) {
    cv::Mat img = cv::imread("/work/shared/images/motorcycle_left.png", cv::IMREAD_GRAYSCALE), out;
    if (img.empty()) {
        img.create(height, width, CV_8U);
        cv::randu(img, 0, 256);
        cv::GaussianBlur(img, img, cv::Size(7, 7), 2.0);
        return img;
    }
    cv::resize(img, out, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    return out;
}

}  // namespace ozkbench
