// Masked norms and difference norms of full-HD one-channel images against cv::norm.
#include <cstdint>
#include <opencv2/core.hpp>
#include <random>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Times masked norms and difference norms against two forms of the peer's. Macros generate an ozk
// and a peer function for each norm, and both read one lazily built set of random images and hand
// a callable to a small timing loop. A second group pairs the same ozk functions with a peer that
// clears the unselected samples first and then takes an unmasked norm, after a check that both
// peer forms agree.
constexpr int kWidth = 1920, kHeight = 1080;

// One set of images for all cases, so each norm of a sample type sees the same pixels and the same
// mask.
struct Inputs {
    cv::Mat a8, b8, a32, b32, mask;
    Inputs()
        : a8(kHeight, kWidth, CV_8U),
          b8(kHeight, kWidth, CV_8U),
          a32(kHeight, kWidth, CV_32F),
          b32(kHeight, kWidth, CV_32F),
          mask(kHeight, kWidth, CV_8U) {
        // The fixed seed repeats the same images in each process. The fills draw from one
        // generator in sequence, so reordering them changes the data.
        cv::RNG rng(5);
        // The upper bound is exclusive, so samples cover 0..255.
        rng.fill(a8, cv::RNG::UNIFORM, 0, 256);
        rng.fill(b8, cv::RNG::UNIFORM, 0, 256);
        // Float samples take both signs, so the norms have to work on magnitudes.
        rng.fill(a32, cv::RNG::UNIFORM, -100.0, 100.0);
        rng.fill(b32, cv::RNG::UNIFORM, -100.0, 100.0);
        // Selected samples carry 1, 2 or 3 rather than 255, so this mask cannot be used directly
        // as a bit mask.
        rng.fill(mask, cv::RNG::UNIFORM, 0, 4);  // three quarters selected
    }
};

const Inputs& inputs() {
    // Built on the first call. The benchmark functions call this before their timed loop, which
    // keeps the filling out of the measurement.
    static const Inputs in;
    return in;
}

const OzkRoiSize kRoi{kWidth, kHeight};

// Times a callable that writes its norm through a pointer. Passing the result to DoNotOptimize
// keeps the compiler from dropping the computation.
template <class F>
void runOzk(benchmark::State& s, int64_t bytes, F f) {
    double out = 0;
    for (auto _ : s) {
        f(&out);
        benchmark::DoNotOptimize(out);
    }
    ozkbench::setBytes(s, bytes);
}

// The counterpart for a callable that returns its norm by value.
template <class F>
void runPeer(benchmark::State& s, int64_t bytes, F f) {
    for (auto _ : s) {
        double out = f();
        benchmark::DoNotOptimize(out);
    }
    ozkbench::setBytes(s, bytes);
}

// Defines label_ozk and label_peer for a norm of one image. The type argument is pasted into the
// member and tag names, so 8 selects a8 and ozkTypeTag8. The byte count adds one mask byte to each
// sample: 2 bytes a pixel for 8u and 5 for 32f.
#define OZK_NORM_CASE(label, ozkFn, type, cvType, depthBytes)                         \
    void label##_ozk(benchmark::State& s) {                                           \
        const Inputs& in = inputs();                                                  \
        runOzk(s, int64_t(kWidth) * kHeight * (depthBytes + 1), [&](double* o) {      \
            ozkFn(in.a##type.ptr<decltype(ozkTypeTag##type)>(), int(in.a##type.step), \
                  in.mask.ptr<uint8_t>(), int(in.mask.step), kRoi, o);                \
        });                                                                           \
    }                                                                                 \
    void label##_peer(benchmark::State& s) {                                          \
        const Inputs& in = inputs();                                                  \
        runPeer(s, int64_t(kWidth) * kHeight * (depthBytes + 1),                      \
                [&] { return cv::norm(in.a##type, cvType, in.mask); });               \
    }

// The same for the norm of a difference. Two samples and one mask byte are read for each pixel, so
// 8u counts 3 bytes and 32f counts 9.
#define OZK_DIFF_CASE(label, ozkFn, type, cvType, depthBytes)                         \
    void label##_ozk(benchmark::State& s) {                                           \
        const Inputs& in = inputs();                                                  \
        runOzk(s, int64_t(kWidth) * kHeight * (2 * depthBytes + 1), [&](double* o) {  \
            ozkFn(in.a##type.ptr<decltype(ozkTypeTag##type)>(), int(in.a##type.step), \
                  in.b##type.ptr<decltype(ozkTypeTag##type)>(), int(in.b##type.step), \
                  in.mask.ptr<uint8_t>(), int(in.mask.step), kRoi, o);                \
        });                                                                           \
    }                                                                                 \
    void label##_peer(benchmark::State& s) {                                          \
        const Inputs& in = inputs();                                                  \
        runPeer(s, int64_t(kWidth) * kHeight * (2 * depthBytes + 1),                  \
                [&] { return cv::norm(in.a##type, in.b##type, cvType, in.mask); });   \
    }

// Used only through decltype to turn the pasted 8 or 32 into a sample type. The tags may follow
// the macro definitions but must come before the first expansion.
const uint8_t ozkTypeTag8 = 0;
const float ozkTypeTag32 = 0;

OZK_NORM_CASE(normInf8u, ozkiNorm_Inf_8u_C1MR, 8, cv::NORM_INF, 1)
OZK_NORM_CASE(normL18u, ozkiNorm_L1_8u_C1MR, 8, cv::NORM_L1, 1)
OZK_NORM_CASE(normL28u, ozkiNorm_L2_8u_C1MR, 8, cv::NORM_L2, 1)
OZK_NORM_CASE(normInf32f, ozkiNorm_Inf_32f_C1MR, 32, cv::NORM_INF, 4)
OZK_NORM_CASE(normL132f, ozkiNorm_L1_32f_C1MR, 32, cv::NORM_L1, 4)
OZK_NORM_CASE(normL232f, ozkiNorm_L2_32f_C1MR, 32, cv::NORM_L2, 4)
OZK_DIFF_CASE(normDiffL28u, ozkiNormDiff_L2_8u_C1MR, 8, cv::NORM_L2, 1)
OZK_DIFF_CASE(normDiffL232f, ozkiNormDiff_L2_32f_C1MR, 32, cv::NORM_L2, 4)

#define OZK_REGISTER(label, name)                                             \
    BENCHMARK(label##_ozk)->Name(name "/ozk")->Unit(benchmark::kMicrosecond); \
    BENCHMARK(label##_peer)->Name(name "/peer")->Unit(benchmark::kMicrosecond)

OZK_REGISTER(normInf8u, "normInf_8u_C1MR_1080p");
// The name must be a string literal, because the macro joins "/ozk" and "/peer" to it by literal
// concatenation.
OZK_REGISTER(normL18u, "normL1_8u_C1MR_1080p");
OZK_REGISTER(normL28u, "normL2_8u_C1MR_1080p");
OZK_REGISTER(normInf32f, "normInf_32f_C1MR_1080p");
OZK_REGISTER(normL132f, "normL1_32f_C1MR_1080p");
OZK_REGISTER(normL232f, "normL2_32f_C1MR_1080p");
OZK_REGISTER(normDiffL28u, "normDiffL2_8u_C1MR_1080p");
OZK_REGISTER(normDiffL232f, "normDiffL2_32f_C1MR_1080p");

// The same 8u norms against the peer's fastest unmasked formulation: the samples outside the mask
// cleared with an AND against a 0/255 copy of the mask (made once), then the unmasked norm. A
// cleared sample adds nothing to an L1 or L2 sum and cannot raise a maximum of magnitudes, so the
// result equals the masked norm; the set-up checks it.
const cv::Mat& fullMask() {
    // The comparison widens every nonzero mask value to 255. ANDing with the raw mask would damage
    // samples: 200 & 1 is 0, while 200 & 255 stays 200.
    static const cv::Mat m = inputs().mask != 0;  // 255 where selected
    return m;
}
double unmaskedNorm8u(int type) {
    // Static, so later calls reuse the allocation. The check before timing makes the first call,
    // which also builds the full mask outside the loop.
    static cv::Mat a;
    cv::bitwise_and(inputs().a8, fullMask(), a);
    return cv::norm(a, type);
}
double unmaskedDiffNorm8u(int type) {
    // Both images are cleared, so an unselected pixel becomes 0 - 0 and adds nothing to the
    // difference.
    static cv::Mat a, b;
    cv::bitwise_and(inputs().a8, fullMask(), a);
    cv::bitwise_and(inputs().b8, fullMask(), b);
    return cv::norm(a, b, type);
}
template <int Type, bool Diff>
void unmasked8u_peer(benchmark::State& s) {
    const Inputs& in = inputs();
    const double want = Diff ? cv::norm(in.a8, in.b8, Type, in.mask) : cv::norm(in.a8, Type, in.mask);
    // Compares exactly, without a tolerance. A mismatch reports an error and leaves before
    // anything is timed.
    if ((Diff ? unmaskedDiffNorm8u(Type) : unmaskedNorm8u(Type)) != want) {
        s.SkipWithError("the unmasked formulation gives another norm");
        return;
    }
    // Counts 3 or 2 bytes a pixel, the same as the macros do for 8u, so the throughput lines up
    // with the ozk side. The AND is inside the timed call.
    runPeer(s, int64_t(kWidth) * kHeight * (Diff ? 3 : 2),
            [] { return Diff ? unmaskedDiffNorm8u(Type) : unmaskedNorm8u(Type); });
}

// The ozk functions are registered a second time under the unmaskedPeer names, so that each of
// these peers has a partner with the same prefix.
BENCHMARK(normInf8u_ozk)->Name("normInf_8u_C1MR_1080p_unmaskedPeer/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(unmasked8u_peer<cv::NORM_INF, false>)->Name("normInf_8u_C1MR_1080p_unmaskedPeer/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(normL18u_ozk)->Name("normL1_8u_C1MR_1080p_unmaskedPeer/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(unmasked8u_peer<cv::NORM_L1, false>)->Name("normL1_8u_C1MR_1080p_unmaskedPeer/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(normL28u_ozk)->Name("normL2_8u_C1MR_1080p_unmaskedPeer/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(unmasked8u_peer<cv::NORM_L2, false>)->Name("normL2_8u_C1MR_1080p_unmaskedPeer/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(normDiffL28u_ozk)->Name("normDiffL2_8u_C1MR_1080p_unmaskedPeer/ozk")->Unit(benchmark::kMicrosecond);
BENCHMARK(unmasked8u_peer<cv::NORM_L2, true>)->Name("normDiffL2_8u_C1MR_1080p_unmaskedPeer/peer")->Unit(benchmark::kMicrosecond);

}  // namespace
