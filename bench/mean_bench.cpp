// Masked means, and masked means with standard deviations, of a full-HD image against the
// peer's.
#include <opencv2/core.hpp>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// All cases share one generated image and mask layout from fill, which is deterministic, so both
// sides of a pair see identical data. The templates take the element type and the OpenCV type code
// separately; the two must agree, because fill writes through T while the choice of function
// follows Type. Results pass through DoNotOptimize, since nothing else reads them.
constexpr int kW = 1920, kH = 1080;

// Pixels and a mask that selects about two pixels in three.
template <class T>
void fill(cv::Mat& src, cv::Mat& mask, int type) {
    src.create(kH, kW, type);
    mask.create(kH, kW, CV_8UC1);
    // A fixed start value and unsigned arithmetic, which wraps modulo 2^32, make the sequence the
    // same in every run.
    uint32_t r = 12345;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            r = r * 1664525u + 1013904223u;
            // Pixels take the values 0 to 250, which are exact in 8 bits and in float alike.
            src.at<T>(y, x) = T((r >> 8) % 251);
            // The mask holds 0 or 1, not 255, and meanUnmasked8u_peer relies on that when it
            // multiplies by it. The shift leaves 12 bits, of whose 4096 values 2730 are not
            // multiples of 3, or 66.7 percent.
            mask.at<uint8_t>(y, x) = uint8_t(((r >> 20) % 3) != 0);
        }
}

template <class T, int Type>
void meanMasked_ozk(benchmark::State& s) {
    cv::Mat src, mask;
    fill<T>(src, mask, Type);
    double mean = 0;
    for (auto _ : s) {
        if constexpr (Type == CV_8UC1)
            ozkiMean_8u_C1MR(src.ptr<uint8_t>(), int(src.step), mask.ptr<uint8_t>(), int(mask.step), {kW, kH},
                             &mean);
        else
            ozkiMean_32f_C1MR(src.ptr<float>(), int(src.step), mask.ptr<uint8_t>(), int(mask.step), {kW, kH},
                              &mean);
        benchmark::DoNotOptimize(mean);
    }
    // A pixel counts its own size plus one mask byte: 2 bytes for 8u and 5 for 32f.
    ozkbench::setBytes(s, int64_t(kW) * kH * (int64_t(sizeof(T)) + 1));
}
template <class T, int Type>
void meanMasked_peer(benchmark::State& s) {
    cv::Mat src, mask;
    fill<T>(src, mask, Type);
    for (auto _ : s) {
        cv::Scalar m = cv::mean(src, mask);
        benchmark::DoNotOptimize(m);
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * (int64_t(sizeof(T)) + 1));
}

// The peer's fastest unmasked formulation of the 8u masked mean: the mask (0/1) multiplied in,
// the unmasked sum, times the reciprocal of the count of selected pixels. The sum of 8-bit samples
// is exact, so this equals the masked mean; the set-up checks it.
void meanUnmasked8u_peer(benchmark::State& s) {
    cv::Mat src, mask, kept;
    fill<uint8_t>(src, mask, CV_8UC1);
    // The count of selected pixels is taken inside the lambda, so it is timed along with the
    // product and the sum. Products stay at or below 250 and never saturate.
    auto mean = [&] {
        cv::multiply(src, mask, kept);
        return cv::sum(kept)[0] * (1.0 / double(cv::countNonZero(mask)));
    };
    // The comparison is exact, so the last bit matters: multiplying by the reciprocal can round
    // differently from a division. This first call also allocates kept before the timing starts.
    if (mean() != cv::mean(src, mask)[0]) {
        s.SkipWithError("the unmasked formulation gives another mean");
        return;
    }
    for (auto _ : s) {
        double m = mean();
        benchmark::DoNotOptimize(m);
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 2);
}
// The same ozk function is registered under two names, because each peer formulation needs a
// partner with the same name before the slash.
BENCHMARK(meanMasked_ozk<uint8_t, CV_8UC1>)->Name("mean_8u_C1MR_1920x1080_unmaskedPeer/ozk");
BENCHMARK(meanUnmasked8u_peer)->Name("mean_8u_C1MR_1920x1080_unmaskedPeer/peer");

BENCHMARK(meanMasked_ozk<uint8_t, CV_8UC1>)->Name("mean_8u_C1MR_1920x1080/ozk");
BENCHMARK(meanMasked_peer<uint8_t, CV_8UC1>)->Name("mean_8u_C1MR_1920x1080/peer");
BENCHMARK(meanMasked_ozk<float, CV_32FC1>)->Name("mean_32f_C1MR_1920x1080/ozk");
BENCHMARK(meanMasked_peer<float, CV_32FC1>)->Name("mean_32f_C1MR_1920x1080/peer");

// Works like the masked mean above but returns two results, and both are kept alive so that
// neither computation can be dropped.
template <class T, int Type>
void meanStdDevMasked_ozk(benchmark::State& s) {
    cv::Mat src, mask;
    fill<T>(src, mask, Type);
    double mean = 0, dev = 0;
    for (auto _ : s) {
        if constexpr (Type == CV_8UC1)
            ozkiMean_StdDev_8u_C1MR(src.ptr<uint8_t>(), int(src.step), mask.ptr<uint8_t>(), int(mask.step),
                                    {kW, kH}, &mean, &dev);
        else
            ozkiMean_StdDev_32f_C1MR(src.ptr<float>(), int(src.step), mask.ptr<uint8_t>(), int(mask.step),
                                     {kW, kH}, &mean, &dev);
        benchmark::DoNotOptimize(mean);
        benchmark::DoNotOptimize(dev);
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * (int64_t(sizeof(T)) + 1));
}
template <class T, int Type>
void meanStdDevMasked_peer(benchmark::State& s) {
    cv::Mat src, mask;
    fill<T>(src, mask, Type);
    for (auto _ : s) {
        // The peer returns four-channel scalars; for these single-channel images only element 0
        // carries a result.
        cv::Scalar m, d;
        cv::meanStdDev(src, m, d, mask);
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(d);
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * (int64_t(sizeof(T)) + 1));
}

BENCHMARK(meanStdDevMasked_ozk<uint8_t, CV_8UC1>)->Name("meanStdDev_8u_C1MR_1920x1080/ozk");
BENCHMARK(meanStdDevMasked_peer<uint8_t, CV_8UC1>)->Name("meanStdDev_8u_C1MR_1920x1080/peer");
BENCHMARK(meanStdDevMasked_ozk<float, CV_32FC1>)->Name("meanStdDev_32f_C1MR_1920x1080/ozk");
BENCHMARK(meanStdDevMasked_peer<float, CV_32FC1>)->Name("meanStdDev_32f_C1MR_1920x1080/peer");

}  // namespace
