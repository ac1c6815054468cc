// The float arctangent kernels of every accuracy against the peer's phase in radians (its own,
// coarser approximation: for scale), and two float kernels without a peer case: the complex square
// root and the motion history update of a 1920 x 1080 frame.
#include <opencv2/core.hpp>

#include "bench_common.h"
#include "corners/gradient_math.h"
#include "frame/vector_math.h"
#include "ozkcv.h"

namespace {

// Registration of the arctangent pairs happens during static initialisation: kRegistered calls
// registerAll, which fills the inputs and pairs each kernel with one shared peer lambda. The other
// two benchmarks go through the BENCHMARK macro, build their own matrices and time a single kernel
// call per iteration.
constexpr int kN = 1 << 16;
constexpr int kW = 1920, kH = 1080;

void registerAll() {
    // The matrices are static because the registered lambdas run after registerAll has returned
    // and reach them without a capture. Inputs of both signs cover all four quadrants.
    static cv::Mat x(1, kN, CV_32F), y(1, kN, CV_32F), angle(1, kN, CV_32F);
    cv::randu(x, -100.0, 100.0);
    cv::randu(y, -100.0, 100.0);
    const auto peer = [] { cv::phase(x, y, angle, false); };
    ozkbench::registerPair(
        "vecAtan2_32f", kN, [] { ozk::vecAtan2Kernel_32f(y.ptr<float>(), x.ptr<float>(), angle.ptr<float>(), kN); },
        peer);
    ozkbench::registerPair(
        "vecAtan2HighAccuracy_32f", kN,
        [] { ozk::vecAtan2HighAccuracyKernel_32f(y.ptr<float>(), x.ptr<float>(), angle.ptr<float>(), kN); }, peer);
    ozkbench::registerPair(
        "vecAtan2LowAccuracy_32f", kN,
        [] { ozk::vecAtan2LowAccuracyKernel_32f(y.ptr<float>(), x.ptr<float>(), angle.ptr<float>(), kN); }, peer);
}

const bool kRegistered = (registerAll(), true);

void sqrt32fc_ozk(benchmark::State& s) {
    cv::Mat a(1, 2 * kN, CV_32F), b(1, 2 * kN, CV_32F);
    cv::randu(a, -1000.0f, 1000.0f);
    for (auto _ : s) {
        ozk::vecSqrtKernel_32fc(a.ptr<float>(), b.ptr<float>(), kN);
        benchmark::ClobberMemory();
    }
    // Each complex element counts 8 bytes read and 8 written, so 65536 elements make 1 MiB per
    // iteration.
    ozkbench::setBytes(s, int64_t(kN) * 16);
}

void motionHistory32f_ozk(benchmark::State& s) {
    cv::Mat silhouette(kH, kW, CV_32F), mhi(kH, kW, CV_32F);
    cv::randu(silhouette, -1.0f, 1.0f);
    // Negative samples become zero, which leaves about half of the silhouette set.
    silhouette.setTo(0.0f, silhouette < 0.0f);
    cv::randu(mhi, 0.0f, 10.0f);
    float timestamp = 10.0f;
    for (auto _ : s) {
        ozkiUpdateMotionHistory_32f_C1IR(silhouette.ptr<float>(), int(silhouette.step), mhi.ptr<float>(),
                                         int(mhi.step), {kW, kH}, timestamp, 5.0f);
        // The history is updated in place and carries over from one iteration to the next, so the
        // timestamp has to move on with it.
        timestamp += 1.0f;
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 8);
}

BENCHMARK(sqrt32fc_ozk)->Name("vecSqrt_32fc/ozk-only")->Unit(benchmark::kMicrosecond);
BENCHMARK(motionHistory32f_ozk)->Name("UpdateMotionHistory_32f_C1IR_1920x1080/ozk-only")->Unit(benchmark::kMicrosecond);

}  // namespace
