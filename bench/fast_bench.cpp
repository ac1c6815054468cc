// FAST corners of a real photograph scaled to 1920x1080 (radius 3, arcs of 9, threshold 20, scores
// with 3x3 suppression) against cv::FAST with the same threshold, non-maximum suppression and
// TYPE_9_16. The peer returns a key-point list, so the second case adds the listing of the map. The
// third case finds the corner map alone (no scores, no suppression) against cv::FAST without
// non-maximum suppression.
#include <opencv2/features2d.hpp>

#include <string>
#include <vector>

#include "bench_common.h"
#include "bench_images.h"
#include "ozkcv.h"

namespace {

constexpr int kW = 1920, kH = 1080;

void registerAll() {
    cv::setNumThreads(1);
    static cv::Mat src = ozkbench::scaledPhoto(kW, kH), map(kH, kW, CV_8U), score(kH, kW, CV_8U);
    static std::vector<uint8_t> spec, buf, plainSpec, plainBuf;
    static std::vector<OzkFastNCornerRecord> list(kW * kH / 4);
    static std::vector<cv::KeyPoint> kp;
    int32_t size = 0;
    ozkiFastNGetSize({kW, kH}, 3, 9, 1, 0x26, ozkElem8u, 1, &size);
    spec.assign(std::size_t(size), 0);
    ozkiFastNInit({kW, kH}, 3, 9, 1, 0x26, 20.0f, ozkElem8u, 1, spec.data());
    ozkiFastNGetBufferSize(spec.data(), {kW, kH}, &size);
    buf.assign(std::size_t(size), 0);
    auto detect = [] {
        int32_t n = 0;
        ozkiFastN_8u_C1R(src.data, int(src.step), map.data, int(map.step), score.data, int(score.step), &n, {0, 0},
                         {kW, kH}, spec.data(), buf.data());
        return n;
    };
    ozkiFastNGetSize({kW, kH}, 3, 9, 1, 0x04, ozkElem8u, 1, &size);
    plainSpec.assign(std::size_t(size), 0);
    ozkiFastNInit({kW, kH}, 3, 9, 1, 0x04, 20.0f, ozkElem8u, 1, plainSpec.data());
    ozkiFastNGetBufferSize(plainSpec.data(), {kW, kH}, &size);
    plainBuf.assign(std::size_t(size), 0);
    auto peer = [] { cv::FAST(src, kp, 20, true, cv::FastFeatureDetector::TYPE_9_16); };
    ozkbench::registerPair(
        "FastN_8u_r3n9_t20", int64_t(kW) * kH,
        [] {
            int32_t n = 0;
            ozkiFastN_8u_C1R(src.data, int(src.step), map.data, int(map.step), score.data, int(score.step), &n, {0, 0}, {kW, kH},
                             plainSpec.data(), plainBuf.data());
        },
        [] { cv::FAST(src, kp, 20, false, cv::FastFeatureDetector::TYPE_9_16); });
    ozkbench::registerPair("FastN_8u_r3n9_t20_nms", int64_t(kW) * kH, [detect] { detect(); }, peer);
    ozkbench::registerPair(
        "FastN_8u_r3n9_t20_nms_list", int64_t(kW) * kH,
        [detect] {
            detect();
            int32_t n = 0;
            ozkiFastN2DToVec_8u(map.data, int(map.step), score.data, int(score.step), list.data(), {kW, kH},
                                int32_t(list.size()), &n, spec.data());
        },
        peer);
}

const bool kRegistered = (registerAll(), true);

}  // namespace
