// General-mask dilation and erosion kernels at 1920 x 1080 with a 5 x 5 ellipse against the
// peer's dilation and erosion with the same element. The ozk side runs the row kernel over the
// rows and columns whose window lies inside the image (the interior of a call); the peer filters
// the whole image with a replicated border.
#include <opencv2/imgproc.hpp>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "bench_common.h"
#include "frame/simd.h"
#include "morphology/mask_kernels.h"

namespace {

// Each case pairs a row kernel, called once per output row by runOzk, with a whole-image peer call
// in runPeer. The structuring element reaches the kernels as a table of 16-byte vectors that
// vectorsOf builds in advance, while the peer takes the element itself. Thin wrappers per pixel
// type connect the kernel pointers to the shared template, and one macro registers both sides of a
// case.
constexpr int kW = 1920, kH = 1080, kMask = 5;

template <class T>
using MaskKernel = void (*)(const T*, int32_t, T*, int32_t, const void*, int32_t, int32_t);

cv::Mat element() { return cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(kMask, kMask)); }

template <class T>
std::vector<uint8_t> vectorsOf(const cv::Mat& el, bool dilate) {
    // The floating-point limits are spelled out because numeric_limits<float>::min() is the
    // smallest positive normal value, not the lowest one.
    const T hi = std::is_floating_point_v<T> ? T(FLT_MAX) : std::numeric_limits<T>::max();
    const T lo = std::is_floating_point_v<T> ? T(-FLT_MAX) : std::numeric_limits<T>::min();
    std::vector<uint8_t> v(std::size_t(el.total()) * 16);
    for (int k = 0; k < int(el.total()); ++k) {
        // For dilation a selected cell gets hi and any other lo; for erosion it is the reverse.
        // Taking the minimum with the lane before a maximum over the window then leaves selected
        // pixels unchanged and turns the others into lo, which cannot win; erosion mirrors this.
        const T lane = (el.data[k] != 0) == dilate ? hi : lo;
        // The value is repeated across the 16 bytes: 16 lanes for 8-bit, 8 for 16-bit and 4 for
        // float. Float lane 3 of cell 2, for example, starts at byte 2 * 16 + 3 * 4 = 44.
        for (int l = 0; l < 16 / int(sizeof(T)); ++l) std::memcpy(&v[16 * k + l * sizeof(T)], &lane, sizeof(T));
    }
    return v;
}

cv::Mat benchImage(int type) {
    cv::Mat m(kH, kW, type);
    cv::randu(m, cv::Scalar::all(0), cv::Scalar::all(255));
    return m;
}

template <class T>
void runOzk(benchmark::State& s, MaskKernel<T> k, bool dilate, int type) {
    const cv::Mat src = benchImage(type);
    cv::Mat dst(kH, kW, type);
    const std::vector<uint8_t> vectors = vectorsOf<T>(element(), dilate);
    // The offset from the window's corner to its centre is 2 pixels, which is a * C elements along
    // a row: 6 for three channels.
    const int a = kMask / 2, C = src.channels();
    for (auto _ : s) {
        // The last y is 1075, whose window covers rows 1075 to 1079. Each call yields 1916 pixels,
        // written two rows down and two pixels in, so the outer frame of dst stays untouched.
        for (int y = 0; y + kMask <= kH; ++y)
            k(src.ptr<T>(y), int(src.step), dst.ptr<T>(y + a) + a * C, kW - kMask + 1, vectors.data(), kMask, kMask);
        ozk::simd::fence();
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(src.total() * src.elemSize()));
}

void runPeer(benchmark::State& s, bool dilate, int type) {
    const cv::Mat src = benchImage(type);
    cv::Mat dst(kH, kW, type);
    const cv::Mat el = element();
    for (auto _ : s) {
        if (dilate) cv::dilate(src, dst, el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        else cv::erode(src, dst, el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(src.total() * src.elemSize()));
}

// Each wrapper fixes T through its pointer type, so a kernel of another element type does not
// compile. The channel count is not in that type: the cvType in the table below has to match the
// kernel's C suffix by hand, since stride and offsets come from it.
void ozk8u(benchmark::State& s, MaskKernel<uint8_t> k, bool d, int t) { runOzk(s, k, d, t); }
void ozk16s(benchmark::State& s, MaskKernel<int16_t> k, bool d, int t) { runOzk(s, k, d, t); }
void ozk16u(benchmark::State& s, MaskKernel<uint16_t> k, bool d, int t) { runOzk(s, k, d, t); }
void ozk32f(benchmark::State& s, MaskKernel<float> k, bool d, int t) { runOzk(s, k, d, t); }

// The same dilate flag and type go to both runners, and it is the flag that picks the operation on
// the peer side, so it must agree with the kernel named in the row.
#define OZK_MASK_BENCH(runner, name, kernel, dilate, cvType)                                                   \
    BENCHMARK_CAPTURE(runner, name, kernel, dilate, cvType)->Name(#name "/ozk")->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(runPeer, name, dilate, cvType)->Name(#name "/peer")->Unit(benchmark::kMicrosecond);

OZK_MASK_BENCH(ozk8u, maskDilate_8u_C1_ellipse5, ozk::dilateMaskKernel_8u_C1, true, CV_8UC1)
OZK_MASK_BENCH(ozk8u, maskErode_8u_C1_ellipse5, ozk::erodeMaskKernel_8u_C1, false, CV_8UC1)
OZK_MASK_BENCH(ozk8u, maskDilate_8u_C3_ellipse5, ozk::dilateMaskKernel_8u_C3, true, CV_8UC3)
OZK_MASK_BENCH(ozk8u, maskDilate_8u_C4_ellipse5, ozk::dilateMaskKernel_8u_C4, true, CV_8UC4)
OZK_MASK_BENCH(ozk16s, maskDilate_16s_C1_ellipse5, ozk::dilateMaskKernel_16s_C1, true, CV_16SC1)
OZK_MASK_BENCH(ozk16u, maskErode_16u_C1_ellipse5, ozk::erodeMaskKernel_16u_C1, false, CV_16UC1)
OZK_MASK_BENCH(ozk32f, maskDilate_32f_C1_ellipse5, ozk::dilateMaskKernel_32f_C1, true, CV_32FC1)
OZK_MASK_BENCH(ozk32f, maskDilate_32f_C3_ellipse5, ozk::dilateMaskKernel_32f_C3, true, CV_32FC3)
OZK_MASK_BENCH(ozk32f, maskErode_32f_C4_ellipse5, ozk::erodeMaskKernel_32f_C4, false, CV_32FC4)

}  // namespace
