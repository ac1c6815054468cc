// Integral tables of a 1920 x 1080 8u frame: sums, sums and squares, and sums, squares and tilted
// sums; and one full-frame pass of a Haar classifier stage at one scale (no peer case).
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>
#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Each benchmark builds its frame and output tables before the timed loop, so an iteration holds
// only the table computation. The ozk and peer versions of a case report the same byte count, that
// of the source frame, which makes their rates comparable. The Haar benchmark goes further: it
// computes integral tables with the peer, derives a normalisation image from them, and then times
// the classifier alone on either the integer or the float table.
constexpr int kW = 1920, kH = 1080;

cv::Mat frame() {
    cv::Mat m(kH, kW, CV_8UC1);
    // The upper bound of randu is exclusive, so 256 yields the full 8-bit range 0 to 255.
    cv::randu(m, 0, 256);
    return m;
}

void integral_ozk(benchmark::State& s) {
    const cv::Mat src = frame();
    // An integral table has one row and one column more than the image, for the leading zeros. The
    // largest possible entry, 1920 * 1080 * 255 = 528768000, fits in 32 signed bits.
    cv::Mat sum(kH + 1, kW + 1, CV_32SC1, cv::Scalar(0));
    for (auto _ : s) {
        ozkiIntegral_8u32s_C1R(src.data, int(src.step), sum.ptr<int32_t>(), int(sum.step), {kW, kH}, 0);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH);
}
void integral_peer(benchmark::State& s) {
    const cv::Mat src = frame();
    cv::Mat sum(kH + 1, kW + 1, CV_32SC1, cv::Scalar(0));
    for (auto _ : s) {
        // The table already has the size and type asked for, so cv::integral writes into it and
        // does not allocate inside the loop.
        cv::integral(src, sum, CV_32S);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH);
}

void sqrIntegral_ozk(benchmark::State& s) {
    const cv::Mat src = frame();
    // Squares need the double table: 1920 * 1080 * 255 * 255 is about 1.35e11, far beyond 32 bits
    // yet still exact in a double.
    cv::Mat sum(kH + 1, kW + 1, CV_32SC1, cv::Scalar(0)), sq(kH + 1, kW + 1, CV_64FC1, cv::Scalar(0));
    for (auto _ : s) {
        ozkiSqrIntegral_8u32s64f_C1R(src.data, int(src.step), sum.ptr<int32_t>(), int(sum.step), sq.ptr<double>(),
                                     int(sq.step), {kW, kH}, 0, 0.0);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH);
}
void sqrIntegral_peer(benchmark::State& s) {
    const cv::Mat src = frame();
    cv::Mat sum(kH + 1, kW + 1, CV_32SC1, cv::Scalar(0)), sq(kH + 1, kW + 1, CV_64FC1, cv::Scalar(0));
    for (auto _ : s) {
        cv::integral(src, sum, sq, CV_32S, CV_64F);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH);
}

void sqrTilted_ozk(benchmark::State& s) {
    const cv::Mat src = frame();
    cv::Mat sum(kH + 1, kW + 1, CV_32SC1, cv::Scalar(0)), sq(kH + 1, kW + 1, CV_64FC1, cv::Scalar(0));
    // The tilted table is allocated with two extra rows and columns, where the peer's version
    // below uses one.
    cv::Mat tilted(kH + 2, kW + 2, CV_32SC1, cv::Scalar(0));
    for (auto _ : s) {
        // Two calls do here what the peer does in one, so both belong to the timed body and the
        // frame is read twice.
        ozkiSqrIntegral_8u32s64f_C1R(src.data, int(src.step), sum.ptr<int32_t>(), int(sum.step), sq.ptr<double>(),
                                     int(sq.step), {kW, kH}, 0, 0.0);
        ozkiTiltedIntegral_8u32s_C1R(src.data, int(src.step), tilted.ptr<int32_t>(), int(tilted.step), {kW, kH}, 0);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH);
}
void sqrTilted_peer(benchmark::State& s) {
    const cv::Mat src = frame();
    cv::Mat sum(kH + 1, kW + 1, CV_32SC1, cv::Scalar(0)), sq(kH + 1, kW + 1, CV_64FC1, cv::Scalar(0));
    cv::Mat tilted(kH + 1, kW + 1, CV_32SC1, cv::Scalar(0));
    for (auto _ : s) {
        cv::integral(src, sum, sq, tilted, CV_32S, CV_64F);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH);
}

// A stage of 20 weak classifiers of two and three rectangles in a 24 x 24 window, evaluated at
// every pixel of the frame (the first stage of a cascade sees every window).
template <bool kFloatTables>
void haarStage_ozk(benchmark::State& s) {
    const cv::Mat src = frame();
    // Leaving out 24 columns and rows keeps the window inside the frame at every position: 1896 x
    // 1056 origins.
    const int w = kW - 24, h = kH - 24;
    std::vector<OzkBox> rects;
    std::vector<float> weights, thr, below, above;
    std::vector<int32_t> counts;
    for (int k = 0; k < 20; ++k) {
        // Even k gives two rectangles and odd k three, 50 in all. For k = 7 this is n = 3, x = 7,
        // y = 1, bw = 6, bh = 6, so the loop adds {7, 1, 6, 6}, {10, 1, 6, 7} and {13, 1, 6, 8}:
        // each starts half a width further right and is one row taller. They all stay within the
        // 24 x 24 window.
        const int n = 2 + k % 2, x = k % 9, y = (3 * k) % 10, bw = 4 + k % 5, bh = 3 + k % 4;
        for (int r = 0; r < n; ++r) {
            rects.push_back({x + r * bw / 2, y, bw, bh + r});
            weights.push_back(r == 0 ? -1.0f : 2.0f);
        }
        // The rectangles and weights lie flat, one classifier after another; counts tells how many
        // belong to each, so the three vectors must be filled in the same order.
        counts.push_back(n);
        thr.push_back(0.02f * float(k % 5 - 2));
        below.push_back(-1.0f);
        above.push_back(1.0f);
    }
    OzkHaarClassifierState* st = nullptr;
    ozkiHaarClassifierInitAlloc_32f(&st, rects.data(), weights.data(), thr.data(), below.data(), above.data(),
                                    counts.data(), int32_t(counts.size()));
    cv::Mat sum32s, sum32f, sq;
    cv::integral(src, sum32s, sq, CV_32S, CV_64F);
    // A float holds integers exactly only up to 2^24, so the larger table entries are rounded
    // here.
    sum32s.convertTo(sum32f, CV_32F);
    cv::Mat norm(h, w, CV_32FC1);
    ozkiRectStdDev_32s32f_C1R(sum32s.ptr<int32_t>(), int(sum32s.step), sq.ptr<double>(), int(sq.step),
                              norm.ptr<float>(), int(norm.step), {w, h}, {1, 1, 22, 22});
    // 484 is 22 * 22, the area of the rectangle given to the deviation call, so norm becomes
    // deviation times area, on the scale of a rectangle sum instead of a pixel.
    norm *= 484.0;
    cv::Mat mask(h, w, CV_8UC1);
    for (auto _ : s) {
        // Both the mask and the count are handed over writable, so each iteration restores them to
        // all windows selected. Without this, later iterations could start from an earlier result.
        // The reset is part of the measured time.
        mask.setTo(1);
        int32_t count = w * h;
        if constexpr (kFloatTables)
            ozkiApplyHaarClassifier_32f_C1R(sum32f.ptr<float>(), int(sum32f.step), norm.ptr<float>(), int(norm.step),
                                            mask.data, int(mask.step), {w, h}, &count, -2.0f, st);
        else
            ozkiApplyHaarClassifier_32s32f_C1R(sum32s.ptr<int32_t>(), int(sum32s.step), norm.ptr<float>(),
                                               int(norm.step), mask.data, int(mask.step), {w, h}, &count, -2.0f, st);
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
    }
    ozkiHaarClassifierFree_32f(st);
    ozkbench::setBytes(s, int64_t(w) * h);
}

BENCHMARK(integral_ozk)->Name("Integral_8u32s_C1R_1920x1080/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(integral_peer)->Name("Integral_8u32s_C1R_1920x1080/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(sqrIntegral_ozk)->Name("SqrIntegral_8u32s64f_C1R_1920x1080/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(sqrIntegral_peer)->Name("SqrIntegral_8u32s64f_C1R_1920x1080/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(sqrTilted_ozk)->Name("SqrAndTiltedIntegral_8u32s_1920x1080/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(sqrTilted_peer)->Name("SqrAndTiltedIntegral_8u32s_1920x1080/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(haarStage_ozk<true>)->Name("HaarStage20_32f_C1R_1920x1080/ozk-only")->Unit(benchmark::kMicrosecond);
BENCHMARK(haarStage_ozk<false>)->Name("HaarStage20_32s32f_C1R_1920x1080/ozk-only")->Unit(benchmark::kMicrosecond);

}  // namespace
