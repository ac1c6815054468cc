// Layer-up states and operation: tap conversion, the worked examples, range and state checks,
// allocation failures, and three channels against three one-channel runs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ozkcv.h"
#include "pyramid/layer_state.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/scalar.h"

using ozk::PyramidLayerState;
using ozktest::CoreDouble;

namespace {

struct Holder {
    void* p = nullptr;
    ~Holder() {
        if (p) ozkiPyramidLayerUpFree_8u_C1R(p);
    }
    PyramidLayerState* st() const { return static_cast<PyramidLayerState*>(p); }
};

template <class T>
std::vector<T> runUp32f(const std::vector<float>& src, int sw, int sh, int dw, int dh, float rate,
                        const std::vector<float>& k) {
    Holder h;
    EXPECT_GE(ozkiPyramidLayerUpInitAlloc_32f_C1R(&h.p, OzkRoiSize{dw, dh}, rate, k.data(), int(k.size()), 2), 0);
    std::vector<float> dst(std::size_t(dw) * dh, -1.f);
    EXPECT_EQ(ozkiPyramidLayerUp_32f_C1R(src.data(), sw * 4, OzkRoiSize{sw, sh}, dst.data(), dw * 4, OzkRoiSize{dw, dh}, h.p),
              ozkResultNoError);
    return dst;
}

std::vector<uint8_t> runUp8u(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh, float rate,
                             const std::vector<int16_t>& k) {
    Holder h;
    EXPECT_GE(ozkiPyramidLayerUpInitAlloc_8u_C1R(&h.p, OzkRoiSize{dw, dh}, rate, k.data(), int(k.size()), 2), 0);
    std::vector<uint8_t> dst(std::size_t(dw) * dh, 1);
    EXPECT_EQ(ozkiPyramidLayerUp_8u_C1R(src.data(), sw, OzkRoiSize{sw, sh}, dst.data(), dw, OzkRoiSize{dw, dh}, h.p),
              ozkResultNoError);
    return dst;
}

}  // namespace

TEST(LayerUp, WorkedExamples) {
    const std::vector<float> k121 = {1, 2, 1};
    EXPECT_EQ(runUp32f<float>({0, 8}, 2, 1, 4, 2, 2.0f, k121), (std::vector<float>{0, 4, 8, 4, 0, 4, 8, 4}));
    EXPECT_EQ(runUp32f<float>({0, 8, 16, 24}, 2, 2, 4, 4, 2.0f, k121),
              (std::vector<float>{0, 4, 8, 4, 8, 12, 16, 12, 16, 20, 24, 20, 8, 12, 16, 12}));
    const std::vector<float> b32 = {1, 4, 6, 4, 1};
    const std::vector<int16_t> b16 = {1, 4, 6, 4, 1};
    // 1x1 of 100 at rate 1.5: the weight sum of coordinate 1 also counts position 3.0.
    EXPECT_EQ(runUp8u({100}, 1, 1, 2, 2, 1.5f, b16), (std::vector<uint8_t>{100, 90, 90, 81}));
    const auto f = runUp32f<float>({100}, 1, 1, 2, 2, 1.5f, b32);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(std::trunc(f[0] + 1e-3f), 100.f);
    EXPECT_EQ(int(f[1] + 0.5f), 90);
    EXPECT_EQ(int(f[3] + 0.5f), 81);
    // Rate 9.9: coordinates that no spread reaches are 0.
    const auto far = runUp8u({100}, 1, 1, 9, 9, 9.9f, b16);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(far[y * 9 + x], (x < 3 && y < 3) ? 100 : 0) << x << "," << y;
}

TEST(LayerUp, ConstantImagesStayConstant) {
    const std::vector<int16_t> b16 = {1, 4, 6, 4, 1};
    const std::vector<float> b32 = {1, 4, 6, 4, 1};
    for (float rate : {1.5f, 2.0f, 2.5f, 3.7f}) {
        OzkRoiSize lo, hi;
        ASSERT_EQ(ozkiGetPyramidUpROI(OzkRoiSize{6, 6}, &lo, &hi, rate), ozkResultNoError);
        const auto d8 = runUp8u(std::vector<uint8_t>(36, 100), 6, 6, hi.width, hi.height, rate, b16);
        for (uint8_t v : d8) ASSERT_EQ(v, 100) << rate;
        const auto df = runUp32f<float>(std::vector<float>(36, 100.f), 6, 6, hi.width, hi.height, rate, b32);
        for (float v : df) ASSERT_NEAR(v, 100.f, 1e-3) << rate;
        Holder h;
        ASSERT_EQ(ozkiPyramidLayerUpInitAlloc_16u_C1R(&h.p, hi, rate, b16.data(), 5, 2), ozkResultNoError);
        std::vector<uint16_t> s16(36, 40000), d16(std::size_t(hi.width) * hi.height);
        ASSERT_EQ(ozkiPyramidLayerUp_16u_C1R(s16.data(), 12, OzkRoiSize{6, 6}, d16.data(), hi.width * 2, hi, h.p), 0);
        for (uint16_t v : d16) ASSERT_NEAR(v, 40000, 1) << rate;  // the 16u output truncates
    }
}

TEST(LayerUp, ThreeChannelsShareEveryWeight) {
    const int sw = 7, sh = 5;
    const float rate = 1.7f;
    OzkRoiSize lo, hi;
    ASSERT_EQ(ozkiGetPyramidUpROI(OzkRoiSize{sw, sh}, &lo, &hi, rate), 0);
    ozktest::Rng rng(3);
    std::vector<uint8_t> s3(std::size_t(sw) * sh * 3);
    for (auto& v : s3) v = uint8_t(rng.uniformInt(0, 255));
    const std::vector<int16_t> k = {1, 3, 8, 3, 1};
    Holder h3;
    ASSERT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C3R(&h3.p, hi, rate, k.data(), 5, 2), 0);
    std::vector<uint8_t> d3(std::size_t(hi.width) * hi.height * 3);
    ASSERT_EQ(ozkiPyramidLayerUp_8u_C3R(s3.data(), sw * 3, OzkRoiSize{sw, sh}, d3.data(), hi.width * 3, hi, h3.p), 0);
    for (int c = 0; c < 3; ++c) {
        std::vector<uint8_t> plane(std::size_t(sw) * sh);
        for (int i = 0; i < sw * sh; ++i) plane[i] = s3[i * 3 + c];
        const auto d1 = runUp8u(plane, sw, sh, hi.width, hi.height, rate, k);
        for (int i = 0; i < hi.width * hi.height; ++i) ASSERT_EQ(d3[i * 3 + c], d1[i]) << c << " " << i;
    }
    // 32f and 16u three channels likewise, on one channel.
    std::vector<float> f3(s3.begin(), s3.end()), fd(std::size_t(hi.width) * hi.height * 3);
    const std::vector<float> kf(k.begin(), k.end());
    Holder hf;
    ASSERT_EQ(ozkiPyramidLayerUpInitAlloc_32f_C3R(&hf.p, hi, rate, kf.data(), 5, 2), 0);
    ASSERT_EQ(ozkiPyramidLayerUp_32f_C3R(f3.data(), sw * 12, OzkRoiSize{sw, sh}, fd.data(), hi.width * 12, hi, hf.p), 0);
    std::vector<float> plane(std::size_t(sw) * sh);
    for (int i = 0; i < sw * sh; ++i) plane[i] = f3[i * 3 + 1];
    const auto d1 = runUp32f<float>(plane, sw, sh, hi.width, hi.height, rate, kf);
    for (int i = 0; i < hi.width * hi.height; ++i) ASSERT_EQ(fd[i * 3 + 1], d1[i]) << i;
}

TEST(LayerUp, StateTaps) {
    struct Case {
        std::vector<int16_t> k;
        std::vector<int16_t> want;
        OzkResult r;
    };
    const Case cases[] = {{{1, 4, 6, 4, 1}, {512, 2048, 3072, 2048, 512}, 0},
                          {{1, 2, 1}, {2048, 4096, 2048}, 0},
                          {{1, 1, 1}, {2730, 2730, 2730}, 0},
                          {{1, 2, 3, 4, 5}, {910, 1820, 2730, 1820, 910}, ozkResultAsymmetricKernel},
                          {{-1, 2, -1}, {-1, 2, -1}, 0},
                          {{1, 2, 5}, {2048, 4096, 2048}, ozkResultAsymmetricKernel}};
    for (const auto& c : cases)
        for (auto init : {ozkiPyramidLayerUpInitAlloc_8u_C1R, ozkiPyramidLayerUpInitAlloc_16u_C3R}) {
            Holder h;
            ASSERT_EQ(init(&h.p, OzkRoiSize{16, 16}, 2.0f, c.k.data(), int(c.k.size()), 2), c.r);
            const int16_t* t = static_cast<const int16_t*>(h.st()->kernel);
            for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(t[i], c.want[i]) << i;
        }
    Holder h;
    const float kf[5] = {1, 4, 6, 4, 1};
    ASSERT_EQ(ozkiPyramidLayerUpInitAlloc_32f_C1R(&h.p, OzkRoiSize{16, 16}, 2.0f, kf, 5, 2), 0);
    const float* t = static_cast<const float*>(h.st()->kernel);
    EXPECT_EQ(t[0], 0.0625f);
    EXPECT_EQ(t[1], 0.25f);
    EXPECT_EQ(t[2], 0.375f);
}

TEST(LayerUp, ChecksAndAllocationFailures) {
    const int16_t k[5] = {1, 4, 6, 4, 1};
    void* p = reinterpret_cast<void*>(uintptr_t(0x55));
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(nullptr, OzkRoiSize{8, 8}, 2.0f, k, 5, 2), ozkResultNullPointer);
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(&p, OzkRoiSize{0, 8}, 2.0f, k, 5, 2), ozkResultBadSize);
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(&p, OzkRoiSize{8, 8}, 2.0f, k, 5, 1), ozkResultBadArgument);
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(&p, OzkRoiSize{8, 8}, 1.0f, k, 5, 2), ozkResultBadArgument);
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(&p, OzkRoiSize{8, 8}, 2.0f, k, 4, 2), ozkResultBadArgument);
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(&p, OzkRoiSize{8, 8}, 2.0f, k, 1, 2), ozkResultBadArgument);
    const int16_t wide[3] = {-1, 3, -1};  // 16384 x 3 / 1 does not fit 16 bits
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(&p, OzkRoiSize{8, 8}, 2.0f, wide, 3, 2), ozkResultBadArgument);
    // ROIs whose work area passes 64 bits: refused as too large, nothing allocated.
    const float k32[5] = {1, 4, 6, 4, 1};
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C3R(&p, OzkRoiSize{INT32_MAX, INT32_MAX}, 2.0f, k, 5, 2), ozkResultBadSize);
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_32f_C3R(&p, OzkRoiSize{INT32_MAX, INT32_MAX}, 2.0f, k32, 5, 2),
              ozkResultBadSize);
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_16u_C1R(&p, OzkRoiSize{INT32_MAX, 3}, 2.0f, k, 5, 2), ozkResultBadSize);
    EXPECT_EQ(p, reinterpret_cast<void*>(uintptr_t(0x55)));
    const int64_t live = CoreDouble::liveBlocks();
    CoreDouble::failAllocations(0, 1);
    EXPECT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(&p, OzkRoiSize{8, 8}, 2.0f, k, 5, 2), ozkResultNoMemory);
    CoreDouble::resetAllocations();
    EXPECT_EQ(p, reinterpret_cast<void*>(uintptr_t(0x55)));
    EXPECT_EQ(CoreDouble::liveBlocks(), live);

    Holder h, h3;
    ASSERT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(&h.p, OzkRoiSize{20, 20}, 2.0f, k, 5, 2), 0);
    ASSERT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C3R(&h3.p, OzkRoiSize{20, 20}, 2.0f, k, 5, 2), 0);
    std::vector<uint8_t> src(100, 9), dst(400, 7);
    const OzkRoiSize s{10, 10};
    auto run = [&](int ss, OzkRoiSize d, int ds, void* st) { return ozkiPyramidLayerUp_8u_C1R(src.data(), ss, s, dst.data(), ds, d, st); };
    EXPECT_EQ(ozkiPyramidLayerUp_8u_C1R(nullptr, 10, s, dst.data(), 20, OzkRoiSize{20, 20}, h.p), ozkResultNullPointer);
    EXPECT_EQ(run(9, OzkRoiSize{0, 20}, 20, h.p), ozkResultBadStep);  // step before the size
    EXPECT_EQ(run(10, OzkRoiSize{0, 20}, 20, h.p), ozkResultBadSize);
    EXPECT_EQ(run(10, OzkRoiSize{20, 20}, 19, h.p), ozkResultBadStep);
    for (int d : {18, 21}) {
        EXPECT_EQ(run(10, OzkRoiSize{d, 20}, 21, h.p), ozkResultBadSize) << d;
        EXPECT_EQ(run(10, OzkRoiSize{20, d}, 21, h.p), ozkResultBadSize) << d;
    }
    EXPECT_EQ(run(10, OzkRoiSize{20, 20}, 20, h3.p), ozkResultBadStateKind);
    Holder small;
    ASSERT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(&small.p, OzkRoiSize{19, 20}, 2.0f, k, 5, 2), 0);
    EXPECT_EQ(run(10, OzkRoiSize{20, 20}, 20, small.p), ozkResultBadSize);  // beyond the state's ROI
    for (uint8_t v : dst) ASSERT_EQ(v, 7);
    CoreDouble::failAllocations(0, 1);
    EXPECT_EQ(run(10, OzkRoiSize{19, 20}, 20, h.p), ozkResultNoMemory);
    CoreDouble::resetAllocations();
    for (uint8_t v : dst) ASSERT_EQ(v, 7);
    EXPECT_EQ(run(10, OzkRoiSize{19, 19}, 19, h.p), ozkResultNoError);
    for (int i = 0; i < 19 * 19; ++i) ASSERT_EQ(dst[i], 9);
    h.st()->rate = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(run(10, OzkRoiSize{19, 19}, 19, h.p), ozkResultBadArgument);
    // 1x1 at rate 2 accepts 1 and 2.
    Holder one;
    ASSERT_EQ(ozkiPyramidLayerUpInitAlloc_8u_C1R(&one.p, OzkRoiSize{2, 2}, 2.0f, k, 5, 2), 0);
    uint8_t px = 50, out[4];
    EXPECT_EQ(ozkiPyramidLayerUp_8u_C1R(&px, 1, OzkRoiSize{1, 1}, out, 1, OzkRoiSize{1, 1}, one.p), 0);
    EXPECT_EQ(ozkiPyramidLayerUp_8u_C1R(&px, 1, OzkRoiSize{1, 1}, out, 2, OzkRoiSize{2, 2}, one.p), 0);
    EXPECT_EQ(CoreDouble::liveBlocks(), live + 4);
}
