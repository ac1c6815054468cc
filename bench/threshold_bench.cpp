// Threshold primitives against the peer's threshold on the same images, in place.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <string>

#include "bench_common.h"
#include "bench_images.h"
#include "frame/threshold.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// One image per type for both sides, refilled before each run.
cv::Mat& image(int type, double lo, double hi) {
    cv::Mat& m = ozkbench::sharedImage("threshold" + std::to_string(type), kH, kW, type);
    cv::randu(m, lo, hi);
    return m;
}

// Marker images: non-zero pixels become 255 (the peer's binary threshold at 0 gives the same).
void markers8u_ozk(benchmark::State& s) {
    cv::Mat& m = image(CV_8U, 0, 3);
    for (auto _ : s) {
        ozk::thresholdAboveToValue_8u_C1(m.data, int(m.step), m.data, int(m.step), {kW, kH}, 0, 255);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH);
}
void markers8u_peer(benchmark::State& s) {
    cv::Mat& m = image(CV_8U, 0, 3);
    for (auto _ : s) {
        cv::threshold(m, m, 0, 255, cv::THRESH_BINARY);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH);
}

// Negative differences clamped to zero (the peer's to-zero threshold at 0).
void clampBelow32f_ozk(benchmark::State& s) {
    cv::Mat& m = image(CV_32F, -1.0, 1.0);
    for (auto _ : s) {
        ozk::thresholdBelowToLevel_32f_C1(m.ptr<float>(), int(m.step), m.ptr<float>(), int(m.step), {kW, kH}, 0.0f);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 4);
}
void clampBelow32f_peer(benchmark::State& s) {
    cv::Mat& m = image(CV_32F, -1.0, 1.0);
    for (auto _ : s) {
        cv::threshold(m, m, 0, 0, cv::THRESH_TOZERO);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 4);
}

// 16u markers in place, as marker labelling runs it (the peer's binary threshold on 16u).
void markers16u_ozk(benchmark::State& s) {
    cv::Mat& a = image(CV_16U, 0, 3);
    for (auto _ : s) {
        ozk::thresholdAboveToValue_16u_C1(a.ptr<uint16_t>(), int(a.step), a.ptr<uint16_t>(), int(a.step), {kW, kH}, 0, 65535);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 2);
}
void markers16u_peer(benchmark::State& s) {
    cv::Mat& a = image(CV_16U, 0, 3);
    for (auto _ : s) {
        cv::threshold(a, a, 0, 65535, cv::THRESH_BINARY);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 2);
}

BENCHMARK(markers8u_ozk)->Name("thresholdAboveToValue_8u/ozk");
BENCHMARK(markers8u_peer)->Name("thresholdAboveToValue_8u/peer");
BENCHMARK(markers16u_ozk)->Name("thresholdAboveToValue_16u/ozk");
BENCHMARK(markers16u_peer)->Name("thresholdAboveToValue_16u/peer");
BENCHMARK(clampBelow32f_ozk)->Name("thresholdBelowToLevel_32f/ozk");
BENCHMARK(clampBelow32f_peer)->Name("thresholdBelowToLevel_32f/peer");

}  // namespace
