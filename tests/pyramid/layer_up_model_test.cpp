// The layer-up operation against a scalar model of its arithmetic: the taps normalised to the
// working precision, the weight sums and their factors, the spreading of every source sample
// through the kernel read between its taps, the 8u fixed-point shifts and the 16u clamp and
// truncation. Every type and channel count, rates from 1.1 to 9.9, odd sizes, both ends of the
// upper range and ROIs inside larger planes, compared bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "ozkcv.h"
#include "pyramid/layer_state.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

constexpr float kTiny = std::numeric_limits<float>::min();

// Source index of position q on a line of n samples: mirrored without repeating the edge,
// bouncing between both ends as often as needed; one sample repeats.
int mirror(int q, int n) {
    if (n == 1) return 0;
    const int period = 2 * (n - 1);
    int r = q % period;
    if (r < 0) r += period;
    return r < n ? r : period - r;
}

// The state's taps from the caller's: the centre and the left half, mirrored; 32f divided by
// their sum, 8u and 16u in 13 fraction bits.
std::vector<float> modelTaps(const std::vector<float>& k) {
    const int K = int(k.size()), c = K / 2;
    float S = k[c];
    for (int i = 0; i < c; ++i) S = S + 2.0f * k[i];
    std::vector<float> q(K);
    for (int i = 0; i <= c; ++i) q[i] = q[K - 1 - i] = std::fabs(S) > kTiny ? k[i] / S : k[i];
    return q;
}
std::vector<int16_t> modelTaps(const std::vector<int16_t>& k) {
    const int K = int(k.size()), c = K / 2;
    float T = float(4 * k[c]);
    for (int i = 0; i < c; ++i) T = T + float(8 * k[i]);
    std::vector<int16_t> q(K);
    for (int i = 0; i <= c; ++i) {
        int16_t v = k[i];
        if (std::fabs(T) > kTiny) {
            const float H = 0.5f * T;
            const float quotient = float(4 * k[i]) / H;
            const float scaled = 8192.0f * quotient;
            const int32_t t = int32_t(0.5f + scaled);
            v = int16_t(int16_t(uint16_t(uint32_t(t) & 0xFFFFu)) >> 1);
        }
        q[i] = q[K - 1 - i] = v;
    }
    return q;
}

// One sample at source coordinate j spread onto n coordinates: at an integer position the
// coordinate t + o gets tap c + o (the weight is that tap); between taps coordinate p gets the
// kernel read by linear interpolation at p - x (tap -1 passed).
template <class F>
void spreadModel(int j, float rate, int n, int c, const std::vector<float>& qf, F add) {
    const float x = float(j) * rate;
    const float tf = std::floor(x);
    const int t = int(tf);
    const float m = x - tf;
    if (std::fabs(m) <= kTiny) {
        for (int o = -c; o <= c; ++o)
            if (t + o >= 0 && t + o < n) add(t + o, c + o, qf[c + o]);
        return;
    }
    for (int jj = 0; jj < 2 * c; ++jj) {
        const int p = t - c + 1 + jj;
        const float a = m * qf[jj], b = (1.0f - m) * qf[jj + 1];
        if (p >= 0 && p < n) add(p, -1, a + b);
    }
}

int32_t wrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
int32_t wrapMul(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }

// The destination of the layer-up of src (sw x sh x nc, rows step bytes apart) to dw x dh.
template <class S, class Tap>
std::vector<S> modelLayerUp(const S* src, int step, int sw, int sh, int nc, int dw, int dh, float rate,
                            const std::vector<Tap>& callerTaps) {
    constexpr bool is8u = std::is_same_v<S, uint8_t>, is16u = std::is_same_v<S, uint16_t>;
    const std::vector<Tap> q = modelTaps(callerTaps);
    const int K = int(q.size()), c = K / 2;
    std::vector<float> qf(q.begin(), q.end());
    const int g = int(0.5 + double(float(c) / rate));
    const int f = dw > dh ? dw : dh;
    auto sample = [&](int y, int x, int k) {
        const auto* row = reinterpret_cast<const S*>(reinterpret_cast<const uint8_t*>(src) +
                                                     std::ptrdiff_t(mirror(y, sh)) * step);
        return row[mirror(x, sw) * nc + k];
    };

    // Weight sums over the coordinates -g .. f + g - 1, then the factors.
    std::vector<float> F(f, 0.0f);
    for (int j = -g; j < f + g; ++j) spreadModel(j, rate, f, c, qf, [&](int p, int, float w) { F[p] = F[p] + w; });
    for (float& v : F)
        if (std::fabs(v) > kTiny) v = (is8u ? 32768.0f : 1.0f) / v;

    using Cell = std::conditional_t<is8u, int32_t, float>;
    const int rows = sh + 2 * g;
    std::vector<Cell> R(std::size_t(rows) * dw * nc, Cell(0));
    for (int y = -g; y < sh + g; ++y) {
        Cell* Ry = &R[std::size_t(y + g) * dw * nc];
        for (int x = -g; x < sw + g; ++x)
            spreadModel(x, rate, dw, c, qf, [&](int p, int tap, float w) {
                for (int k = 0; k < nc; ++k) {
                    const S s = sample(y, x, k);
                    Cell v;
                    if constexpr (is8u)
                        v = tap >= 0 ? int32_t(s) * int32_t(q[tap]) : int32_t(double(w * float(s)) + 0.5);
                    else if constexpr (is16u)
                        v = tap >= 0 ? float(s) * float(q[tap]) : w * float(s);
                    else
                        v = tap >= 0 ? s * q[tap] : w * s;
                    if constexpr (is8u)
                        Ry[p * nc + k] = wrapAdd(Ry[p * nc + k], v);
                    else
                        Ry[p * nc + k] = Ry[p * nc + k] + v;
                }
            });
        for (int p = 0; p < dw; ++p)
            for (int k = 0; k < nc; ++k) {
                Cell& r = Ry[p * nc + k];
                if constexpr (is8u)
                    r = int32_t(128.0f + float(r) * F[p]) >> 8;
                else
                    r = r * F[p];
            }
    }

    std::vector<S> dst(std::size_t(dw) * dh * nc);
    std::vector<Cell> C(std::size_t(dh) * nc);
    for (int p = 0; p < dw; ++p) {
        for (Cell& v : C) v = Cell(0);
        for (int y = -g; y < sh + g; ++y) {
            const Cell* I = &R[(std::size_t(y + g) * dw + p) * nc];
            spreadModel(y, rate, dh, c, qf, [&](int r, int tap, float w) {
                for (int k = 0; k < nc; ++k) {
                    Cell v;
                    if constexpr (is8u)
                        v = tap >= 0 ? wrapMul(q[tap], I[k]) : int32_t(w * float(I[k]));
                    else if constexpr (is16u)
                        v = tap >= 0 ? float(q[tap]) * I[k] : w * I[k];
                    else
                        v = tap >= 0 ? q[tap] * I[k] : w * I[k];
                    if constexpr (is8u)
                        C[r * nc + k] = wrapAdd(C[r * nc + k], v);
                    else
                        C[r * nc + k] = C[r * nc + k] + v;
                }
            });
        }
        for (int r = 0; r < dh; ++r)
            for (int k = 0; k < nc; ++k) {
                const Cell a = C[r * nc + k];
                S& d = dst[(std::size_t(r) * dw + p) * nc + k];
                if constexpr (is8u) {
                    const float v = 2097152.0f + float(a) * F[r];
                    if (v >= 2147483648.0f) {
                        d = 255;
                    } else {
                        const int32_t t = int32_t(v) >> 22;
                        d = uint8_t(t < 0 ? 0 : t > 255 ? 255 : t);
                    }
                } else if constexpr (is16u) {
                    float v = a * F[r];
                    v = v > 65535.0f ? 65535.0f : (v > 0.0f ? v : 0.0f);
                    d = uint16_t(int32_t(v));
                } else {
                    d = a * F[r];
                }
            }
    }
    return dst;
}

template <class S, class Tap>
struct UpExports {
    OzkResult (*init)(void**, OzkRoiSize, float, const Tap*, int32_t, int32_t);
    OzkResult (*run)(const S*, int32_t, OzkRoiSize, S*, int32_t, OzkRoiSize, void*);
    OzkResult (*release)(void*);
    int channels;
    const char* name;
};

struct UpCase {
    int sw, sh;
    float rate;
    std::vector<int16_t> taps;  // the caller's taps (as floats for 32f)
};

// Sizes, rates and kernels: rates across the range at small odd sizes, kernels of 3 to 9 taps
// (negative lobes overshoot the range, so the clamps of 8u and 16u are reached), integer and
// fractional positions, one-row and one-column sources, the destination taller than the source
// by less than the kernel. At rate 3.9999 with zero end taps the coordinates midway between two
// samples receive only the kernel's last sliver (weights near 0.2): their factors are large, so
// the rounding of every 8u contribution shows in the output.
const std::vector<UpCase>& upCases() {
    static const std::vector<UpCase> cases = {
        {7, 5, 1.1f, {1, 4, 6, 4, 1}},   {9, 3, 1.3f, {1, 2, 1}},
        {5, 7, 1.5f, {-1, 2, 6, 2, -1}}, {11, 9, 1.7f, {1, 3, 8, 3, 1}},
        {7, 7, 2.0f, {1, 4, 6, 4, 1}},   {13, 5, 2.0f, {1, 2, 5, 9, 5, 2, 1}},
        {6, 9, 2.5f, {-1, 2, 6, 2, -1}}, {5, 3, 3.3f, {1, 2, 1}},
        {3, 5, 3.7f, {1, 4, 6, 4, 1}},   {4, 3, 4.6f, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, 3, 5.9f, {1, 2, 5, 9, 5, 2, 1}}, {3, 2, 7.3f, {1, 4, 6, 4, 1}},
        {2, 3, 8.5f, {-1, 2, 6, 2, -1}}, {2, 2, 9.9f, {1, 4, 6, 4, 1}},
        {1, 7, 1.9f, {1, 4, 6, 4, 1}},   {9, 1, 2.3f, {1, 2, 1}},
        {4, 20, 1.1f, {1, 1, 1, 1, 1, 1, 1, 1, 1}}, {1, 1, 1.5f, {1, 4, 6, 4, 1}},
        {41, 37, 1.1f, {1, 1, 1, 1, 1, 1, 1, 1, 1}}, {23, 19, 9.9f, {1, 64, 128, 64, 1}},
        {29, 31, 4.3f, {1, 16, 64, 16, 1}}, {9, 7, 3.9999f, {0, 1, 2, 1, 0}},
    };
    return cases;
}

template <class S>
S randomSample(ozktest::Rng& rng) {
    if constexpr (std::is_same_v<S, float>)
        return float(rng.uniformReal(-300.0, 300.0));
    else {
        const int hi = std::numeric_limits<S>::max();
        const int pick = rng.uniformInt(0, 9);  // the extremes often, so the clamps are reached
        return S(pick == 0 ? 0 : pick == 1 ? hi : rng.uniformInt(0, hi));
    }
}

template <class S, class Tap>
void checkAgainstModel(const UpExports<S, Tap>& e) {
    ozktest::Rng rng(62);
    for (const UpCase& uc : upCases()) {
        const int nc = e.channels;
        const std::vector<Tap> taps(uc.taps.begin(), uc.taps.end());
        OzkRoiSize lo, hi;
        ASSERT_EQ(ozkiGetPyramidUpROI(OzkRoiSize{uc.sw, uc.sh}, &lo, &hi, uc.rate), ozkResultNoError);
        void* state = nullptr;
        ASSERT_GE(e.init(&state, hi, uc.rate, taps.data(), int(taps.size()), 2), 0) << e.name;
        // The state's taps are the model's.
        const auto* st = static_cast<const ozk::PyramidLayerState*>(state);
        const std::vector<Tap> want = modelTaps(taps);
        for (std::size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(static_cast<const Tap*>(st->kernel)[i], want[i]) << e.name << " tap " << i;

        // The source ROI inside a larger plane, its rows padded past a whole element.
        ozktest::GuardedImage<S> src(uc.sw, uc.sh, nc, 3, 2, 2 * int(sizeof(S)));
        src.fillAll([&](int, int, int) { return randomSample<S>(rng); });
        for (const OzkRoiSize d : {lo, hi, OzkRoiSize{hi.width, lo.height}}) {
            const std::vector<S> model =
                modelLayerUp<S, Tap>(src.roi(), src.step(), uc.sw, uc.sh, nc, d.width, d.height, uc.rate, taps);
            ozktest::GuardedImage<S> dst(d.width, d.height, nc, 5, 1, 3 * int(sizeof(S)));
            ASSERT_EQ(e.run(src.roi(), src.step(), OzkRoiSize{uc.sw, uc.sh}, dst.roi(), dst.step(), d, state),
                      ozkResultNoError);
            const std::vector<S> got = dst.roiCopy();
            for (std::size_t i = 0; i < model.size(); ++i) {
                const int px = int(i) / nc;
                ASSERT_EQ(std::memcmp(&got[i], &model[i], sizeof(S)), 0)
                    << e.name << " " << uc.sw << "x" << uc.sh << " rate " << uc.rate << " taps " << taps.size()
                    << " to " << d.width << "x" << d.height << " at (" << px % d.width << ", " << px / d.width
                    << ") channel " << int(i) % nc << ": " << double(got[i]) << " vs " << double(model[i]);
            }
            EXPECT_TRUE(dst.outsideUnchanged()) << e.name;
        }
        e.release(state);
    }
}

}  // namespace

TEST(LayerUpModel, EightBitMatchesModel) {
    checkAgainstModel(UpExports<uint8_t, int16_t>{ozkiPyramidLayerUpInitAlloc_8u_C1R, ozkiPyramidLayerUp_8u_C1R,
                                                  ozkiPyramidLayerUpFree_8u_C1R, 1, "8u C1"});
    checkAgainstModel(UpExports<uint8_t, int16_t>{ozkiPyramidLayerUpInitAlloc_8u_C3R, ozkiPyramidLayerUp_8u_C3R,
                                                  ozkiPyramidLayerUpFree_8u_C3R, 3, "8u C3"});
}

TEST(LayerUpModel, SixteenBitMatchesModel) {
    checkAgainstModel(UpExports<uint16_t, int16_t>{ozkiPyramidLayerUpInitAlloc_16u_C1R, ozkiPyramidLayerUp_16u_C1R,
                                                   ozkiPyramidLayerUpFree_16u_C1R, 1, "16u C1"});
    checkAgainstModel(UpExports<uint16_t, int16_t>{ozkiPyramidLayerUpInitAlloc_16u_C3R, ozkiPyramidLayerUp_16u_C3R,
                                                   ozkiPyramidLayerUpFree_16u_C3R, 3, "16u C3"});
}

TEST(LayerUpModel, FloatMatchesModel) {
    checkAgainstModel(UpExports<float, float>{ozkiPyramidLayerUpInitAlloc_32f_C1R, ozkiPyramidLayerUp_32f_C1R,
                                              ozkiPyramidLayerUpFree_32f_C1R, 1, "32f C1"});
    checkAgainstModel(UpExports<float, float>{ozkiPyramidLayerUpInitAlloc_32f_C3R, ozkiPyramidLayerUp_32f_C3R,
                                              ozkiPyramidLayerUpFree_32f_C3R, 3, "32f C3"});
}
