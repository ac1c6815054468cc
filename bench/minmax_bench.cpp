// Rectangular max/min filters at 1920 x 1080 against the peer's dilation and erosion with a
// rectangle and a replicated border.
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench_common.h"
#include "bench_images.h"
#include "ozkcv.h"

namespace {

// Every case runs a replicated-border filter over a full frame, with the peer's dilation standing
// against the maximum and its erosion against the minimum. Images come from a shared store keyed
// by role and type, so all window sizes of one layout work on the same source and destination. The
// macros at the end build function names, runner names and benchmark names from the same tokens,
// which keeps each ozk entry and its peer matched.
constexpr int kW = 1920, kH = 1080;

template <class T>
using Filter = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, OzkRoiSize, OzkPixelPos, uint8_t*);
using SizeQuery = OzkResult (*)(int32_t, OzkRoiSize, int32_t*);

// Source and destination of one type, the same for both sides of every case.
const cv::Mat& benchImage(int type) {
    cv::Mat& m = ozkbench::sharedImage("minmax-src" + std::to_string(type), kH, kW, type);
    static std::map<int, bool> filled;
    // Looking up a new type inserts false, so the random fill happens on the first request for
    // each type and later cases find the same pixels. Refilling would give the two sides of a pair
    // different data.
    if (!filled[type]) {
        cv::randu(m, cv::Scalar::all(0), cv::Scalar::all(255));
        filled[type] = true;
    }
    return m;
}
// The different key prefix keeps the destination apart from the source of the same type. It needs
// no fill, as the filters write it.
cv::Mat& benchDestination(int type) { return ozkbench::sharedImage("minmax-dst" + std::to_string(type), kH, kW, type); }

template <class T>
void runOzk(benchmark::State& s, Filter<T> f, SizeQuery q, int type, int kw, int kh) {
    const cv::Mat& src = benchImage(type);
    cv::Mat& dst = benchDestination(type);
    int32_t bytes = 0;
    // The work buffer depends on the row width and the window, so it is queried per case and
    // allocated once, outside the timed loop.
    q(kW, {kw, kh}, &bytes);
    std::vector<uint8_t> buf(static_cast<std::size_t>(bytes));
    for (auto _ : s) {
        // The anchor is the window's centre, {2, 2} for 5 x 5 and {50, 0} for 101 x 1, which is
        // also what the peer's anchor of (-1, -1) means.
        f(src.ptr<T>(), int(src.step), dst.ptr<T>(), int(dst.step), {kW, kH}, {kw, kh}, {kw / 2, kh / 2}, buf.data());
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(src.total() * src.elemSize()));
}

// The suffix of this name and of the next is pasted together by the macro below from its ty
// argument, so renaming either one breaks the registrations.
void runOzk8u(benchmark::State& s, Filter<uint8_t> f, SizeQuery q, int type, int kw, int kh) {
    runOzk(s, f, q, type, kw, kh);
}
void runOzk32f(benchmark::State& s, Filter<float> f, SizeQuery q, int type, int kw, int kh) {
    runOzk(s, f, q, type, kw, kh);
}

void runPeer(benchmark::State& s, bool isMax, int type, int kw, int kh) {
    const cv::Mat& src = benchImage(type);
    cv::Mat& dst = benchDestination(type);
    // A rectangular element with the same width and height covers exactly the pixels of the ozk
    // window.
    const cv::Mat el = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kw, kh));
    for (auto _ : s) {
        if (isMax) cv::dilate(src, dst, el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        else cv::erode(src, dst, el, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(src.total() * src.elemSize()));
}

// With op = Max, ty = 8u and C = C1, pasting gives runOzk8u, ozkiFilterMaxBorderReplicate_8u_C1R
// and ozkiFilterMaxGetBufferSize_8u_C1R. The window sizes are pasted and turned into text too, so
// they have to be literal numbers; the name of a constant would show up as itself in the benchmark
// name.
#define OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, kw, kh)                                                     \
    BENCHMARK_CAPTURE(runOzk##ty, op##_##ty##_##C##_##kw##x##kh, ozkiFilter##op##BorderReplicate_##ty##_##C##R,     \
                      ozkiFilter##op##GetBufferSize_##ty##_##C##R, cvType, kw, kh)                                 \
        ->Name("filter" #op "_" #ty "_" #C "_" #kw "x" #kh "/ozk")                                                \
        ->Unit(benchmark::kMicrosecond);                                                                          \
    BENCHMARK_CAPTURE(runPeer, op##_##ty##_##C##_##kw##x##kh, isMax, cvType, kw, kh)                             \
        ->Name("filter" #op "_" #ty "_" #C "_" #kw "x" #kh "/peer")                                               \
        ->Unit(benchmark::kMicrosecond);

// The square windows show how cost grows with area, from 9 pixels to 3721. The two 101-pixel lines
// stretch the window along one axis only, which separates the cost of the horizontal direction
// from that of the vertical.
#define OZK_MINMAX_BENCH_SIZES(op, isMax, ty, T, C, cvType) \
    OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, 3, 3)     \
    OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, 5, 5)     \
    OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, 7, 7)     \
    OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, 15, 15)   \
    OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, 31, 31)   \
    OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, 61, 61)   \
    OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, 101, 1)   \
    OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, 1, 101)

// isMax reaches only the peer, where true selects dilation. Nothing checks it against op, so Max
// has to be written with true and Min with false.
OZK_MINMAX_BENCH_SIZES(Max, true, 8u, uint8_t, C1, CV_8UC1)
OZK_MINMAX_BENCH_SIZES(Min, false, 8u, uint8_t, C1, CV_8UC1)
OZK_MINMAX_BENCH_SIZES(Max, true, 8u, uint8_t, C4, CV_8UC4)
OZK_MINMAX_BENCH_SIZES(Min, false, 8u, uint8_t, C4, CV_8UC4)
OZK_MINMAX_BENCH_SIZES(Max, true, 32f, float, C1, CV_32FC1)
OZK_MINMAX_BENCH_SIZES(Min, false, 32f, float, C1, CV_32FC1)

// The small windows for the layouts not swept above.
#define OZK_MINMAX_BENCH_SMALL(op, isMax, ty, T, C, cvType) \
    OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, 3, 3)     \
    OZK_MINMAX_BENCH(op, isMax, ty, T, C, cvType, 5, 5)

OZK_MINMAX_BENCH_SMALL(Max, true, 8u, uint8_t, C3, CV_8UC3)
OZK_MINMAX_BENCH_SMALL(Min, false, 8u, uint8_t, C3, CV_8UC3)
OZK_MINMAX_BENCH_SMALL(Max, true, 32f, float, C3, CV_32FC3)
OZK_MINMAX_BENCH_SMALL(Min, false, 32f, float, C3, CV_32FC3)
OZK_MINMAX_BENCH(Min, false, 32f, float, C3, CV_32FC3, 7, 5)
OZK_MINMAX_BENCH_SMALL(Max, true, 32f, float, C4, CV_32FC4)
OZK_MINMAX_BENCH_SMALL(Min, false, 32f, float, C4, CV_32FC4)

}  // namespace
