// Canny edges of a real photograph scaled to 1920x1080 (3x3 Sobel, replicated border, thresholds
// 50 / 150) against cv::Canny with the same aperture, thresholds and norm.
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

#include "bench_common.h"
#include "bench_images.h"
#include "ozkcv.h"

namespace {

constexpr int kW = 1920, kH = 1080;

void registerAll() {
    static cv::Mat src = ozkbench::scaledPhoto(kW, kH), dst(kH, kW, CV_8U), peer;
    static std::vector<uint8_t> buf;
    int32_t size = 0;
    ozkiCannyBorderGetSize({kW, kH}, ozkDerivFilterSobel, ozkFixedMask3x3, 1, &size);
    buf.assign(std::size_t(size), 0);
    for (bool l2 : {true, false}) {
        ozkbench::registerPair(
            std::string("CannyBorder_8u_Sobel3_") + (l2 ? "L2" : "L1"), int64_t(kW) * kH,
            [l2] {
                ozkiCannyBorder_8u_C1R(src.data, int(src.step), dst.data, int(dst.step), {kW, kH}, ozkDerivFilterSobel,
                                       ozkFixedMask3x3, ozkEdgeReplicate, 0, 50.0f, 150.0f,
                                       l2 ? ozkMagnitudeEuclid : ozkMagnitudeAbsSum, buf.data());
            },
            [l2] { cv::Canny(src, peer, 50.0, 150.0, 3, l2); });
    }
}

const bool kRegistered = (registerAll(), true);

}  // namespace
