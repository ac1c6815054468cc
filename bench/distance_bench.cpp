// Distance transforms of a thresholded real image scaled to 1920 x 1080: 3x3 and 5x5 chamfer
// into 32f and the exact Euclidean transform, against the peer with the matching mask.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// tests/data/coins.pgm next to this file's folder; a synthetic scene when it is missing.
cv::Mat binaryFrame() {
    const std::string here = __FILE__;
    const std::string path = here.substr(0, here.rfind('/')) + "/../tests/data/coins.pgm";
    cv::Mat gray;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        int w = 0, h = 0, maxv = 0;
        if (std::fscanf(f, "P5 %d %d %d", &w, &h, &maxv) == 3 && std::fgetc(f) != EOF) {
            gray.create(h, w, CV_8UC1);
            if (std::fread(gray.data, 1, std::size_t(w) * h, f) != std::size_t(w) * h) gray.release();
        }
        std::fclose(f);
    }
    if (gray.empty()) {
        gray.create(kH, kW, CV_8UC1);
        cv::randu(gray, 0, 256);
        cv::GaussianBlur(gray, gray, {0, 0}, 9.0);
    }
    cv::Mat big, bin;
    cv::resize(gray, big, {kW, kH}, 0, 0, cv::INTER_LINEAR);
    cv::threshold(big, bin, 110, 255, cv::THRESH_BINARY);
    return bin;
}

template <class F>
void run(benchmark::State& s, F f) {
    const cv::Mat src = binaryFrame();
    cv::Mat dst(kH, kW, CV_32FC1, cv::Scalar(0));
    for (auto _ : s) {
        f(src, dst);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH);
}

void chamfer3_ozk(benchmark::State& s) {
    const float w[2] = {0.955f, 1.3693f};
    run(s, [&](const cv::Mat& a, cv::Mat& d) {
        ozkiDistanceTransform_3x3_8u32f_C1R(a.data, int(a.step), d.ptr<float>(), int(d.step), {kW, kH}, w);
    });
}
void chamfer3_peer(benchmark::State& s) {
    run(s, [](const cv::Mat& a, cv::Mat& d) { cv::distanceTransform(a, d, cv::DIST_L2, cv::DIST_MASK_3); });
}
void chamfer5_ozk(benchmark::State& s) {
    const float w[3] = {1.0f, 1.4f, 2.1969f};
    run(s, [&](const cv::Mat& a, cv::Mat& d) {
        ozkiDistanceTransform_5x5_8u32f_C1R(a.data, int(a.step), d.ptr<float>(), int(d.step), {kW, kH}, w);
    });
}
void chamfer5_peer(benchmark::State& s) {
    run(s, [](const cv::Mat& a, cv::Mat& d) { cv::distanceTransform(a, d, cv::DIST_L2, cv::DIST_MASK_5); });
}
void exact_ozk(benchmark::State& s) {
    int32_t size = 0;
    ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R({kW, kH}, &size);
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    run(s, [&](const cv::Mat& a, cv::Mat& d) {
        ozkiTrueDistanceTransform_8u32f_C1R(a.data, int(a.step), d.ptr<float>(), int(d.step), {kW, kH}, buf.data());
    });
}
void exact_peer(benchmark::State& s) {
    run(s, [](const cv::Mat& a, cv::Mat& d) { cv::distanceTransform(a, d, cv::DIST_L2, cv::DIST_MASK_PRECISE); });
}

BENCHMARK(chamfer3_ozk)->Name("DistanceTransform_3x3_8u32f_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(chamfer3_peer)->Name("DistanceTransform_3x3_8u32f_1920x1080/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(chamfer5_ozk)->Name("DistanceTransform_5x5_8u32f_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(chamfer5_peer)->Name("DistanceTransform_5x5_8u32f_1920x1080/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(exact_ozk)->Name("TrueDistanceTransform_8u32f_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(exact_peer)->Name("TrueDistanceTransform_8u32f_1920x1080/peer")->Unit(benchmark::kMillisecond);

}  // namespace
