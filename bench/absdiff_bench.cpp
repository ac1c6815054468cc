// Absolute difference of two 8u frames, 1920 x 1080.
#include <opencv2/core.hpp>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Times the library call and cv::absdiff through one shared template, so both sides get frames
// filled the same way and count the same bytes: two frames read and one written, 1920 * 1080 * 3 =
// 6,220,800 per iteration.
constexpr int kW = 1920, kH = 1080;

template <class F>
void run(benchmark::State& s, F f) {
    cv::Mat a(kH, kW, CV_8UC1), b(kH, kW, CV_8UC1), d(kH, kW, CV_8UC1);
    cv::randu(a, 0, 256);
    cv::randu(b, 0, 256);
    // Touches the destination's pages before timing starts.
    d.setTo(0);
    for (auto _ : s) {
        f(a, b, d);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 3);
}

void absDiff_ozk(benchmark::State& s) {
    run(s, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) {
        ozkiAbsDiff_8u_C1R(a.data, int(a.step), b.data, int(b.step), d.data, int(d.step), {kW, kH});
    });
}
void absDiff_peer(benchmark::State& s) {
    run(s, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::absdiff(a, b, d); });
}

BENCHMARK(absDiff_ozk)->Name("AbsDiff_8u_C1R/ozk");
BENCHMARK(absDiff_peer)->Name("AbsDiff_8u_C1R/peer");

}  // namespace
