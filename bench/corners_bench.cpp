// Corner measures at 1920x1080 against the peer with the same block size, aperture and replicated
// border: the Harris response (Sobel 3x3, window 3, k = 0.04) against cv::cornerHarris, the minimum
// eigenvalue and the eigenvalues with eigenvectors (Sobel 3, window 3) against
// cv::cornerMinEigenVal and cv::cornerEigenValsAndVecs.
#include <opencv2/imgproc.hpp>

#include <functional>
#include <string>
#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Registration happens during static initialization: registerAll prepares the images and work
// buffers, then hands pairs of callables to the benchmark library, which runs them later. Images
// and buffers are therefore function-local statics that outlive registerAll. The cases share the
// sources s8 and s32 and the output peer, so a change to one of these affects several cases. The
// set-up runs even for cases that a filter leaves out.
constexpr int kW = 1920, kH = 1080;

using Run = std::function<void()>;

// Fixes the item count at one per pixel, 2,073,600 per iteration. Both sides go through
// std::function, so they carry the same call overhead.
void registerPair(const std::string& name, const Run& ozk, const Run& peer) {
    ozkbench::registerPair(name, int64_t(kW) * kH, ozk, peer);
}

// Keeps one static buffer per element type. A second call with the same type reassigns that buffer
// and may invalidate pointers taken earlier, so registerAll calls it once for each.
std::vector<uint8_t>& harrisBuffer(int type) {
    static std::vector<uint8_t> b8, b32;
    std::vector<uint8_t>& b = type == ozkElem8u ? b8 : b32;
    int32_t size = 0;
    ozkiHarrisCornerGetBufferSize({kW, kH}, ozkFixedMask3x3, 3, type, 1, &size);
    b.assign(std::size_t(size), 0);
    return b;
}

void registerAll() {
    static cv::Mat s8(kH, kW, CV_8U), s32, d32(kH, kW, CV_32F), peer;
    cv::randu(s8, 0, 256);
    // Smooths the noise so that neighbouring pixels are related. s32 is converted afterwards and
    // so holds the same picture as s8.
    cv::GaussianBlur(s8, s8, cv::Size(5, 5), 1.5);
    s8.convertTo(s32, CV_32F);
    uint8_t* b8 = harrisBuffer(ozkElem8u).data();
    uint8_t* b32 = harrisBuffer(ozkElem32f).data();
    // The copy capture takes just the pointer b8; the images are statics and are used directly.
    registerPair(
        "HarrisCorner_8u32f_Sobel3_w3",
        [=] {
            ozkiHarrisCorner_8u32f_C1R(s8.data, int(s8.step), d32.ptr<float>(), int(d32.step), {kW, kH},
                                       ozkDerivFilterSobel, ozkFixedMask3x3, 3, 0.04f, 1.0f, ozkEdgeReplicate, 0, b8);
        },
        [] { cv::cornerHarris(s8, peer, 3, 3, 0.04, cv::BORDER_REPLICATE); });
    registerPair(
        "HarrisCorner_32f_Sobel3_w3",
        [=] {
            ozkiHarrisCorner_32f_C1R(s32.ptr<float>(), int(s32.step), d32.ptr<float>(), int(d32.step), {kW, kH},
                                     ozkDerivFilterSobel, ozkFixedMask3x3, 3, 0.04f, 1.0f, ozkEdgeReplicate, 0.0f, b32);
        },
        [] { cv::cornerHarris(s32, peer, 3, 3, 0.04, cv::BORDER_REPLICATE); });
    // Six floats per pixel hold two eigenvalues and two eigenvectors of two components, 24 bytes,
    // so a row takes 1920 * 24 = 46,080 bytes.
    static cv::Mat d32x6(kH, kW, CV_32FC(6));
    static std::vector<uint8_t> e8, e32;
    int32_t size = 0;
    ozkiMinEigenValGetBufferSize_8u32f_C1R({kW, kH}, 3, 3, &size);
    e8.assign(std::size_t(size), 0);
    // size is reused, so e8 has to be sized before this second query overwrites it.
    ozkiEigenValsVecsGetBufferSize_32f_C1R({kW, kH}, 3, 3, &size);
    e32.assign(std::size_t(size), 0);
    registerPair(
        "MinEigenVal_8u32f_Sobel3_w3",
        [] {
            ozkiMinEigenVal_8u32f_C1R(s8.data, int(s8.step), d32.ptr<float>(), int(d32.step), {kW, kH}, ozkDerivSobel, 3,
                                      3, e8.data());
        },
        [] { cv::cornerMinEigenVal(s8, peer, 3, 3, cv::BORDER_REPLICATE); });
    registerPair(
        "EigenValsVecs_32f_Sobel3_w3",
        [] {
            ozkiEigenValsVecs_32f_C1R(s32.ptr<float>(), int(s32.step), d32x6.ptr<float>(), int(d32x6.step), {kW, kH},
                                      ozkDerivSobel, 3, 3, e32.data());
        },
        [] { cv::cornerEigenValsAndVecs(s32, peer, 3, 3, cv::BORDER_REPLICATE); });
}

// The comma expression gives the constant a value, which makes its initializer run registerAll.
const bool kRegistered = (registerAll(), true);

}  // namespace
