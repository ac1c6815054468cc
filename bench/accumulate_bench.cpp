// Accumulation of an 8u frame into a 32f accumulator, 1920 x 1080; the plain sum also with a mask
// that lets about half the pixels through.
#include <opencv2/imgproc.hpp>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// Runs one accumulation per iteration on a fresh frame and accumulator. The frame has no zero
// pixels: the same frame averaged in many times would drive the accumulator of a zero pixel into
// subnormal numbers, and the benchmark would time the processor's subnormal assists.
template <class F>
void run(benchmark::State& s, F f) {
    cv::Mat src(kH, kW, CV_8UC1), acc(kH, kW, CV_32FC1);
    cv::randu(src, 1, 256);
    acc.setTo(1.0f);
    for (auto _ : s) {
        f(src, acc);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 9);
}

const OzkRoiSize kRoi{kW, kH};

const cv::Mat& halfMask() {
    static const cv::Mat m = [] {
        cv::Mat r(kH, kW, CV_8UC1), out;
        cv::randu(r, 0, 256);
        cv::threshold(r, out, 127, 255, cv::THRESH_BINARY);
        return out;
    }();
    return m;
}

void add_ozk(benchmark::State& s) {
    run(s, [](cv::Mat& a, cv::Mat& d) { ozkiAdd_8u32f_C1IR(a.data, int(a.step), d.ptr<float>(), int(d.step), kRoi); });
}
void add_peer(benchmark::State& s) {
    run(s, [](cv::Mat& a, cv::Mat& d) { cv::accumulate(a, d); });
}
void addMasked_ozk(benchmark::State& s) {
    const cv::Mat& m = halfMask();
    run(s, [&m](cv::Mat& a, cv::Mat& d) {
        ozkiAdd_8u32f_C1IMR(a.data, int(a.step), m.data, int(m.step), d.ptr<float>(), int(d.step), kRoi);
    });
}
void addMasked_peer(benchmark::State& s) {
    const cv::Mat& m = halfMask();
    run(s, [&m](cv::Mat& a, cv::Mat& d) { cv::accumulate(a, d, m); });
}
void square_ozk(benchmark::State& s) {
    run(s, [](cv::Mat& a, cv::Mat& d) {
        ozkiAddSquare_8u32f_C1IR(a.data, int(a.step), d.ptr<float>(), int(d.step), kRoi);
    });
}
void square_peer(benchmark::State& s) {
    run(s, [](cv::Mat& a, cv::Mat& d) { cv::accumulateSquare(a, d); });
}
void weighted_ozk(benchmark::State& s) {
    run(s, [](cv::Mat& a, cv::Mat& d) {
        ozkiAddWeighted_8u32f_C1IR(a.data, int(a.step), d.ptr<float>(), int(d.step), kRoi, 0.1f);
    });
}
void weighted_peer(benchmark::State& s) {
    run(s, [](cv::Mat& a, cv::Mat& d) { cv::accumulateWeighted(a, d, 0.1); });
}

BENCHMARK(add_ozk)->Name("Add_8u32f_C1IR/ozk");
BENCHMARK(add_peer)->Name("Add_8u32f_C1IR/peer");
BENCHMARK(addMasked_ozk)->Name("Add_8u32f_C1IMR/ozk");
BENCHMARK(addMasked_peer)->Name("Add_8u32f_C1IMR/peer");
BENCHMARK(square_ozk)->Name("AddSquare_8u32f_C1IR/ozk");
BENCHMARK(square_peer)->Name("AddSquare_8u32f_C1IR/peer");
BENCHMARK(weighted_ozk)->Name("AddWeighted_8u32f_C1IR/ozk");
BENCHMARK(weighted_peer)->Name("AddWeighted_8u32f_C1IR/peer");

}  // namespace
