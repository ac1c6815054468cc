// Extrema with positions of 8u and 32f frames, 1920 x 1080.
#include <opencv2/core.hpp>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// One runner, run, makes the frame and times any callable that maps an image to a Found. The
// functions ours and peer bring the two differing interfaces to that common result, so all four
// benchmarks share the same loop.
constexpr int kW = 1920, kH = 1080;
const OzkRoiSize kRoi{kW, kH};

template <class F>
void run(benchmark::State& s, int type, F f) {
    cv::Mat m(kH, kW, type);
    // Values stop below 250, so in the 8u frame of 2073600 pixels both extremes occur many times
    // over.
    cv::randu(m, 0, 250);
    for (auto _ : s) benchmark::DoNotOptimize(f(m));
    ozkbench::setBytes(s, int64_t(m.step) * kH);
}

struct Found {
    // Doubles hold the float results of the ozk call exactly as well as the peer's own.
    double minVal, maxVal;
    cv::Point minAt, maxAt;
};

// T has to be named by the caller, as it sets the pointer type passed to fn, while Fn is deduced.
template <class T, class Fn>
Found ours(const cv::Mat& m, Fn fn) {
    float mn, mx;
    OzkPixelPos a, b;
    fn(m.ptr<T>(), int(m.step), kRoi, &mn, &mx, &a, &b);
    return {mn, mx, {a.x, a.y}, {b.x, b.y}};
}
Found peer(const cv::Mat& m) {
    Found f;
    cv::minMaxLoc(m, &f.minVal, &f.maxVal, &f.minAt, &f.maxAt);
    return f;
}

void minMax8u_ozk(benchmark::State& s) {
    run(s, CV_8UC1, [](const cv::Mat& m) { return ours<uint8_t>(m, ozkiMinMaxIndx_8u_C1R); });
}
void minMax8u_peer(benchmark::State& s) { run(s, CV_8UC1, peer); }
void minMax32f_ozk(benchmark::State& s) {
    run(s, CV_32FC1, [](const cv::Mat& m) { return ours<float>(m, ozkiMinMaxIndx_32f_C1R); });
}
void minMax32f_peer(benchmark::State& s) { run(s, CV_32FC1, peer); }

BENCHMARK(minMax8u_ozk)->Name("MinMaxIndx_8u_C1R/ozk");
BENCHMARK(minMax8u_peer)->Name("MinMaxIndx_8u_C1R/peer");
BENCHMARK(minMax32f_ozk)->Name("MinMaxIndx_32f_C1R/ozk");
BENCHMARK(minMax32f_peer)->Name("MinMaxIndx_32f_C1R/peer");

}  // namespace
