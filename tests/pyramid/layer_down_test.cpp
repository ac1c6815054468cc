// Layer-down states and the layer-down exports against a scalar model: tap normalisation and
// rate codes, the level table, allocation failures, and every export over kernels 3 .. 9, the
// small-image path, narrow levels and rates 1.5, 2, 2.5, 3.7, 10.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ozkcv.h"
#include "pyramid/layer_state.h"
#include "pyramid_kernels/kernel_fixture.h"
#include "support/core_double.h"

using namespace pyrtest;
using ozk::PyramidLayerState;
using ozktest::CoreDouble;

namespace {

// Owns one layer-down state and releases it at scope end. The 8u one-channel release serves all
// sample types here, which InitChecksAndAllocationFailures confirms by using yet another release.
// A handle still null is skipped, since the release functions report null as an error.
struct StateHolder {
    void* p = nullptr;
    ~StateHolder() {
        if (p) ozkiPyramidLayerDownFree_8u_C1R(p);
    }
    // Views the opaque handle as the internal structure, so tests can inspect or alter its fields.
    // It is meant for use after a successful init.
    PyramidLayerState* st() const { return static_cast<PyramidLayerState*>(p); }
};

// Maps a sample type to its tap type, its working type and the exports for one or three channels,
// so one template can drive all variants. The trailing 2 in each init call is the mode argument;
// mode 1 is refused in InitChecksAndAllocationFailures.
template <class S>
struct Api;
template <>
struct Api<uint8_t> {
    using Tap = int16_t;
    using Work = int16_t;
    static OzkResult init(int nc, void** pp, OzkRoiSize r, float rate, const Tap* k, int K) {
        return (nc == 1 ? ozkiPyramidLayerDownInitAlloc_8u_C1R : ozkiPyramidLayerDownInitAlloc_8u_C3R)(pp, r, rate, k, K, 2);
    }
    static OzkResult run(int nc, const uint8_t* s, int ss, OzkRoiSize sr, uint8_t* d, int ds, OzkRoiSize dr, void* st) {
        return (nc == 1 ? ozkiPyramidLayerDown_8u_C1R : ozkiPyramidLayerDown_8u_C3R)(s, ss, sr, d, ds, dr, st);
    }
    // Taps sum to about 8192 for 8u. A sample v becomes 32v after the horizontal shift by 8, and
    // 32v x 8192 >> 15 = 8v after the vertical one. Smoothed values thus carry three fraction
    // bits, and 255 x 8 = 2040 fits the 16-bit working type.
    static constexpr int kShift = 15, kHShift = 8, kProductShift = 8;
};
template <>
struct Api<uint16_t> {
    using Tap = int16_t;
    using Work = int32_t;
    static OzkResult init(int nc, void** pp, OzkRoiSize r, float rate, const Tap* k, int K) {
        return (nc == 1 ? ozkiPyramidLayerDownInitAlloc_16u_C1R : ozkiPyramidLayerDownInitAlloc_16u_C3R)(pp, r, rate, k, K, 2);
    }
    static OzkResult run(int nc, const uint16_t* s, int ss, OzkRoiSize sr, uint16_t* d, int ds, OzkRoiSize dr, void* st) {
        return (nc == 1 ? ozkiPyramidLayerDown_16u_C1R : ozkiPyramidLayerDown_16u_C3R)(s, ss, sr, d, ds, dr, st);
    }
    // Taps sum to about 4096 for 16u, so the shifts give 4v and then again 8v. The largest, 65535
    // x 8 = 524280, needs the 32-bit working type.
    static constexpr int kShift = 11, kHShift = 10, kProductShift = 10;
};
template <>
struct Api<float> {
    using Tap = float;
    using Work = float;
    static OzkResult init(int nc, void** pp, OzkRoiSize r, float rate, const Tap* k, int K) {
        return (nc == 1 ? ozkiPyramidLayerDownInitAlloc_32f_C1R : ozkiPyramidLayerDownInitAlloc_32f_C3R)(pp, r, rate, k, K, 2);
    }
    static OzkResult run(int nc, const float* s, int ss, OzkRoiSize sr, float* d, int ds, OzkRoiSize dr, void* st) {
        return (nc == 1 ? ozkiPyramidLayerDown_32f_C1R : ozkiPyramidLayerDown_32f_C3R)(s, ss, sr, d, ds, dr, st);
    }
};

// Reflects an index at both edges without repeating the edge sample. The modulo matters because a
// nine-tap kernel reaches four samples out, which on an image two samples wide crosses the borders
// more than once: for n = 2, index -4 maps to 0 and 5 maps to 1. One sample returns early to avoid
// a period of 0.
int fold(int q, int n) {
    if (n == 1) return 0;
    const int period = 2 * (n - 1);
    q %= period;
    if (q < 0) q += period;
    return q < n ? q : period - q;
}

using KernelFn32f = void (*)(const float*, int32_t, float*, ozk::PyramidDownKernelState*, int32_t, int32_t, int32_t,
                             int32_t, int32_t, int32_t, int32_t);

// Smoothed image at source resolution, by the model of each path (rows of w * nc values).
template <class S>
std::vector<std::vector<typename Api<S>::Work>> smoothModel(const S* src, int srcStepElems, int w, int h, int nc,
                                                             const std::vector<typename Api<S>::Tap>& full) {
    using W = typename Api<S>::Work;
    const int K = int(full.size()), r = K / 2, n = w * nc;
    std::vector<std::vector<W>> out(h, std::vector<W>(n));
    // Both sides must exceed the kernel length. Equality already takes the small-image path, so
    // nine taps on 40x9 are computed there, and the two paths round differently.
    const bool large = K < w && K < h;
    if constexpr (std::is_floating_point_v<S>) {
        if (large) {
            // The 32f kernels themselves are checked against their grouping model elsewhere.
            static const KernelFn32f c1[3] = {ozk::pyrDownFilter3Kernel_32f_C1, ozk::pyrDownFilter5Kernel_32f_C1, ozk::pyrDownFilterKernel_32f_C1};
            static const KernelFn32f c3[3] = {ozk::pyrDownFilter3Kernel_32f_C3, ozk::pyrDownFilter5Kernel_32f_C3, ozk::pyrDownFilterKernel_32f_C3};
            // Lengths 3 and 5 have kernels of their own; the longer ones share the general kernel.
            const int idx = K == 3 ? 0 : K == 5 ? 1 : 2;
            KernelBox box(K, n, 4, 3 * r * nc, 4);
            // Kernels are symmetric after normalising, so the box gets the centre tap and the
            // right half: three values for five taps.
            box.setTaps32f(std::vector<float>(full.begin() + r, full.end()));
            std::vector<float> work(std::size_t(n) * h);
            (nc == 1 ? c1 : c3)[idx](src, srcStepElems, work.data(), box.state(), n, w, h, K, 0, 3, 0);
            for (int y = 0; y < h; ++y) std::copy(work.begin() + y * n, work.begin() + (y + 1) * n, out[y].begin());
            return out;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < nc; ++c) {
                    float total = 0;
                    for (int l = 0; l < K; ++l) {
                        const S* row = src + std::ptrdiff_t(fold(y + l - r, h)) * srcStepElems;
                        // The sum starts from the first product and runs strictly left to right,
                        // then top to bottom in the same way. Another order could change the last
                        // bits, and the results are compared for equality.
                        float s = full[0] * row[fold(x - r, w) * nc + c];
                        for (int m = 1; m < K; ++m) s = s + full[m] * row[fold(x + m - r, w) * nc + c];
                        total = l == 0 ? s * full[0] : total + s * full[l];
                    }
                    out[y][x * nc + c] = total;
                }
        return out;
    } else {
        const int shift = Api<S>::kShift;
        if (large) {
            const std::vector<int16_t> t(full.begin() + r, full.end());
            const auto H = intHorizontal(src, srcStepElems, w, h, nc, r, t, Api<S>::kHShift);
            // Tells intVertical which column form to model: 3 and 5 for those lengths, 0 for the
            // others.
            const int kind = K == 3 ? 3 : K == 5 ? 5 : 0;
            for (int y = 0; y < h; ++y)
                for (int e = 0; e < n; ++e) out[y][e] = intVertical<W>(H, y, e, n, r, t, kind, shift);
            return out;
        }
        const bool rounded = nc == 1;  // the three-channel small filters add no rounding term
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < nc; ++c) {
                    long long total = 0;
                    for (int l = 0; l < K; ++l) {
                        const S* row = src + std::ptrdiff_t(fold(y + l - r, h)) * srcStepElems;
                        long long s = 0;
                        // Each product is shifted before it is added, so the fractions are lost
                        // tap by tap. For 1 3 5 3 1 the 8u taps are 630 1890 3150 1890 630;
                        // samples of 1 give 2 + 7 + 12 + 7 + 2 = 30, whereas shifting the whole
                        // sum 8190 would give 31.
                        for (int m = 0; m < K; ++m) s += ((long long)full[m] * row[fold(x + m - r, w) * nc + c]) >> Api<S>::kProductShift;
                        total += s * full[l];
                    }
                    // The sum is kept in 64 bits and then clamped to the working type, as large or
                    // negative taps can push it out of range.
                    out[y][x * nc + c] = ozktest::saturateTo<W>((total + (rounded ? 1LL << (shift - 1) : 0)) >> shift);
                }
        return out;
    }
}

// Drops the three fraction bits of a smoothed integer with halves rounded up: 2040 gives 255 and
// 12 gives 2. Negative taps can make the value negative or too large, so the result is clamped: -5
// shifts to -1 and becomes 0 for unsigned samples. Float values pass through.
template <class S, class W>
S toSample(W v) {
    if constexpr (std::is_floating_point_v<S>)
        return v;
    else
        return ozktest::saturateTo<S>((long long)((int32_t(v) + 4) >> 3));
}

// Linear interpolation at fraction f from a to b. Integers add 0.5 and then truncate towards zero:
// 80 and 88 at one half give 84.5 and so 84, while -8 and -8 give -7.5 and so -7. The order of the
// additions is part of the expected result.
template <class W>
W interp(W a, W b, float f) {
    if constexpr (std::is_floating_point_v<W>)
        return f * b + (1.0f - f) * a;
    else
        return W(int32_t((0.5f + float(b) * f) + float(a) * (1.0f - f)));
}

template <class S>
std::vector<S> resampleModel(std::vector<std::vector<typename Api<S>::Work>> sm, int w, int h, int nc, OzkRoiSize d,
                             float rate) {
    using W = typename Api<S>::Work;
    std::vector<S> out(std::size_t(d.width) * d.height * nc);
    // Near rate 2, and with a destination of exactly the halved size rounded up, samples are
    // picked instead of interpolated. Without the size condition a rate slightly off 2 could
    // select the wrong path.
    const bool halve = double(rate) > 1.99998 && double(rate) < 2.00002 && d.width == (w + 1) / 2 && d.height == (h + 1) / 2;
    if (halve) {
        // Takes the even rows and even pixels. With three channels, element 4 is channel 1 of
        // pixel 1 and comes from element 2 x 3 + 1 = 7. The last row read, 2y, stays below h
        // because the height was rounded up.
        for (int y = 0; y < d.height; ++y)
            for (int e = 0; e < d.width * nc; ++e) out[y * d.width * nc + e] = toSample<S>(sm[2 * y][(e / nc) * 2 * nc + e % nc]);
        return out;
    }
    // All source rows are first resampled to the destination width, then the columns. Integer
    // results are rounded after each pass, so swapping the passes could change them.
    std::vector<std::vector<W>> rows(h, std::vector<W>(std::size_t(d.width) * nc));
    for (int y = 0; y < h; ++y)
        for (int j = 0; j < d.width; ++j) {
            // The position is multiplied afresh for each output instead of accumulated, so float
            // error does not build up along the row. At rate 1.5, output 3 lies at 4.5: index 4,
            // fraction one half.
            const float pos = rate * float(j);
            const int i = int(pos);
            const float f = pos - float(i);
            // The last source sample has no right neighbour and is taken as it is, whatever the
            // fraction. The column pass does the same on the last row.
            for (int c = 0; c < nc; ++c)
                rows[y][j * nc + c] = i + 1 < w ? interp(sm[y][i * nc + c], sm[y][(i + 1) * nc + c], f) : sm[y][i * nc + c];
        }
    for (int r = 0; r < d.height; ++r) {
        const float pos = rate * float(r);
        const int i = int(pos);
        const float f = pos - float(i);
        for (int e = 0; e < d.width * nc; ++e)
            out[r * d.width * nc + e] = toSample<S>(i + 1 < h ? interp(rows[i][e], rows[i + 1][e], f) : rows[i][e]);
    }
    return out;
}

// Caller taps and their normalised full kernel (the left half mirrored).
template <class T>
std::vector<T> normalised(const std::vector<T>& k, int shift8u16u) {
    const int K = int(k.size()), c = K / 2;
    std::vector<T> out(K);
    if constexpr (std::is_floating_point_v<T>) {
        // The sum is built from the centre and twice the left half, in this order, because its
        // rounding carries over into each float tap. The right half of the input is not read.
        float S = k[c];
        for (int i = 0; i < c; ++i) S = S + 2.0f * k[i];
        // A sum too close to zero for division, as with -1 2 -1, leaves the taps unscaled.
        for (int i = 0; i <= c; ++i) out[i] = out[K - 1 - i] = std::fabs(S) > 1.1754944e-38f ? k[i] / S : k[i];
    } else {
        long long S = k[c];
        for (int i = 0; i < c; ++i) S += 2 * k[i];
        // Scales the taps to a sum of 16384 and then shifts. For 1 4 6 4 1 the sum is 16, so 8u
        // (shift 1) gets 512 2048 3072 2048 512 and 16u (shift 2) half of each. A zero sum copies
        // the taps. Init refuses 8u taps that leave 16 bits, so the narrowing here holds for the
        // kernels in use.
        for (int i = 0; i <= c; ++i) out[i] = out[K - 1 - i] = S ? T(((long long)k[i] * 16384 / S) >> shift8u16u) : k[i];
    }
    return out;
}

// Runs one export on a random image and compares it exactly with the expected picture: normalised
// taps, smoothing at source resolution, then resampling. Nonzero stateW and stateH create the
// state for a larger image than the one processed; zero means the same size.
template <class S>
void checkLayerDown(int nc, const std::vector<typename Api<S>::Tap>& kernel, int w, int h, float rate, uint32_t seed,
                    int stateW = 0, int stateH = 0) {
    using Tap = typename Api<S>::Tap;
    StateHolder holder;
    const int K = int(kernel.size());
    const OzkResult made = Api<S>::init(nc, &holder.p, OzkRoiSize{stateW ? stateW : w, stateH ? stateH : h}, rate,
                                        kernel.data(), K);
    // Results of zero or above are accepted; a negative one stops the case before the handle is
    // used.
    ASSERT_GE(made, 0);
    OzkRoiSize d;
    // The destination size is asked from the library, computed from the actual source and not from
    // the size of the state.
    ASSERT_EQ(ozkiGetPyramidDownROI(OzkRoiSize{w, h}, &d, rate), ozkResultNoError);
    ozktest::GuardedImage<S> src(w, h, nc, 1, 0, int(sizeof(S)));
    ozktest::GuardedImage<S> dst(d.width, d.height, nc, 2, 1);
    ozktest::Rng rng(seed);
    src.fillRoi([&](int, int, int) {
        if constexpr (std::is_floating_point_v<S>)
            return S(rng.uniformReal(-100, 100));
        else
            return rng.value<S>();
    });
    ASSERT_EQ(Api<S>::run(nc, src.roi(), src.step(), OzkRoiSize{w, h}, dst.roi(), dst.step(), d, holder.p), ozkResultNoError);
    EXPECT_TRUE(dst.outsideUnchanged());
    // The shift sets the tap sum to about 8192 for 8u and 4096 for 16u, matching the constants in
    // Api. Float taps ignore it.
    const std::vector<Tap> full = normalised(kernel, sizeof(S) == 1 ? 1 : 2);
    std::vector<S> want;
    const bool halve = double(rate) > 1.99998 && double(rate) < 2.00002 && d.width == (w + 1) / 2 && d.height == (h + 1) / 2;
    // One-channel 8u halving with five taps on a large image has its own kernels and rounding, so
    // the general model does not apply to it. Three channels, other lengths and small images go
    // through the general branch.
    if (sizeof(S) == 1 && nc == 1 && halve && K == 5 && K < w && K < h) {
        // The rate-2 kernels: binomial for 1 4 6 4 1, otherwise the five-tap rate-2 kernel.
        const bool binomial = kernel[0] == 1 && kernel[1] == 4 && kernel[2] == 6;
        want.resize(std::size_t(d.width) * d.height);
        // A packed copy of the source, so the width can serve as the row step for the kernels
        // called directly.
        std::vector<uint8_t> plane(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) plane[y * w + x] = uint8_t(src.at(x, y));
        KernelBox box(5, d.width, 2, 0, 1);
        box.setTaps16({int16_t(full[2]), int16_t(full[3]), int16_t(full[4])});
        // The reference comes from the kernel itself, so the comparison at the end checks that the
        // export chooses it and feeds it correctly.
        std::vector<uint8_t> ref(want.size());
        (binomial ? ozk::pyrDownBinomialRate2Kernel_8u_C1 : ozk::pyrDownFilter5Rate2Kernel_8u_C1)(
            plane.data(), w, ref.data(), box.state(), d.width, w, h, 5, 18, 3, 0);
        for (std::size_t i = 0; i < ref.size(); ++i) want[i] = S(ref[i]);
        // The binomial reference is in turn checked against the plain 25-weight sum, whose weights
        // add up to 256, so an error shared by export and kernel would still show.
        if (binomial)
            for (int y = 0; y < d.height; ++y)
                for (int x = 0; x < d.width; ++x) {
                    static const int b[5] = {1, 4, 6, 4, 1};
                    int B = 0;
                    for (int i = -2; i <= 2; ++i)
                        for (int j = -2; j <= 2; ++j) B += b[i + 2] * b[j + 2] * plane[fold(2 * y + i, h) * w + fold(2 * x + j, w)];
                    ASSERT_EQ(int(want[y * d.width + x]), (B + 128) >> 8);
                }
    } else {
        // The step is in bytes, while the model counts elements.
        const auto sm = smoothModel<S>(src.roi(), src.step() / int(sizeof(S)), w, h, nc, full);
        want = resampleModel<S>(sm, w, h, nc, d, rate);
    }
    for (int y = 0; y < d.height; ++y)
        for (int e = 0; e < d.width * nc; ++e)
            ASSERT_EQ(dst.at(e / nc, y, e % nc), want[y * d.width * nc + e])
                << "nc " << nc << " K " << K << " " << w << "x" << h << " rate " << rate << " at " << e << "," << y;
}

// The tap sums are 4, 16, 13, 64 and 25. The sums 13 and 25 do not divide 16384, so their
// normalised taps are truncated and add up to slightly less than the full scale.
const std::vector<std::vector<int16_t>> kInt16Kernels = {
    {1, 2, 1}, {1, 4, 6, 4, 1}, {1, 3, 5, 3, 1}, {1, 6, 15, 20, 15, 6, 1}, {1, 2, 3, 4, 5, 4, 3, 2, 1}};
const std::vector<std::vector<float>> kFloatKernels = {
    {1, 2, 1}, {1, 4, 6, 4, 1}, {0.5f, 3, 5, 3, 0.5f}, {1, 6, 15, 20, 15, 6, 1}, {1, 2, 3, 4, 5, 4, 3, 2, 1}};

struct Size {
    int w, h;
};
// The first two sizes exceed each kernel. 40x9 falls to the small-image path at nine taps, 30x4 is
// large for three taps alone, and the remaining three are small for all lengths, down to a single
// column.
const Size kSizes[] = {{23, 17}, {12, 11}, {40, 9}, {3, 30}, {30, 4}, {2, 2}, {1, 7}};
const float kRates[] = {1.5f, 2.0f, 2.5f, 3.7f, 10.0f};

}  // namespace

// The running seed gives each combination its own picture, and a failure message names the
// combination.
TEST(LayerDown, Exports8uMatchModel) {
    uint32_t seed = 1;
    for (int nc : {1, 3})
        for (const auto& k : kInt16Kernels)
            for (const auto& s : kSizes)
                for (float rate : kRates) checkLayerDown<uint8_t>(nc, k, s.w, s.h, rate, seed++);
}

TEST(LayerDown, Exports16uMatchModel) {
    uint32_t seed = 1000;
    for (int nc : {1, 3})
        for (const auto& k : kInt16Kernels)
            for (const auto& s : kSizes)
                for (float rate : kRates) checkLayerDown<uint16_t>(nc, k, s.w, s.h, rate, seed++);
}

TEST(LayerDown, Exports32fMatchModel) {
    uint32_t seed = 2000;
    for (int nc : {1, 3})
        for (const auto& k : kFloatKernels)
            for (const auto& s : kSizes)
                for (float rate : kRates) checkLayerDown<float>(nc, k, s.w, s.h, rate, seed++);
}

// Rows long enough for the eight-lane row filters and resampling: every type and channel count
// (8u with every kernel length and negative taps), rates whose positions fall on and between
// samples, one just above 1 (the last lanes of a row reach its end) and widths that leave every
// remainder of eight.
TEST(LayerDown, WideRowsMatchModel) {
    const Size sizes[] = {{203, 21}, {97, 40}, {64, 13}};
    const float rates[] = {1.5f, 1.3f, 1.01f, 2.5f, 3.7f};
    uint32_t seed = 3000;
    for (int nc : {1, 3})
        for (const auto& s : sizes)
            for (float rate : rates) {
                for (const auto& k : kInt16Kernels) checkLayerDown<uint8_t>(nc, k, s.w, s.h, rate, seed++);
                // The taps sum to 32, so they normalise exactly, but the inner three weigh 38/32.
                // Bright spots with dark surroundings can pass 255 and the reverse can fall below
                // 0, which exercises the clamping.
                checkLayerDown<uint8_t>(nc, {-3, 4, 30, 4, -3}, s.w, s.h, rate, seed++);
                checkLayerDown<uint16_t>(nc, {1, 2, 1}, s.w, s.h, rate, seed++);
                checkLayerDown<float>(nc, {1, 4, 6, 4, 1}, s.w, s.h, rate, seed++);
            }
}

// 16u rows halved at rate 2 (only the kept samples are smoothed): every kernel length, negative
// taps and taps whose sums leave 32 bits, rows long enough for the vector kept sums, widths with
// every remainder of eight (the rounding of the last elements of a row differs) and images just
// larger than the kernel.
TEST(LayerDown, Rate2Rows16uMatchModel) {
    // A copy, because the shared list is constant and the two extra kernels belong to this test.
    std::vector<std::vector<int16_t>> kernels = kInt16Kernels;
    kernels.push_back({-3, 4, 30, 4, -3});
    // The sum is 30000 + 2 - 40000 = -9998, so dividing flips the signs: the normalised taps are
    // 8193 -1 -12291 -1 8193. They still fit 16 bits.
    kernels.push_back({-20000, 1, 30000, 1, -20000});
    const Size sizes[] = {{203, 21}, {97, 40}, {64, 13}};
    uint32_t seed = 3500;
    for (int nc : {1, 3}) {
        for (const auto& s : sizes)
            for (const auto& k : kernels) checkLayerDown<uint16_t>(nc, k, s.w, s.h, 2.0f, seed++);
        // Sixteen consecutive widths cover each remainder of eight twice, while the height cycles
        // through 9 to 13.
        for (int w = 40; w < 56; ++w) checkLayerDown<uint16_t>(nc, {1, 4, 6, 4, 1}, w, 9 + w % 5, 2.0f, seed++);
        for (const auto& k : kernels)
            for (int extra = 1; extra <= 4; ++extra) {
                // Both sides lie between K + 1 and K + 4, so the large path always runs with
                // hardly any interior: three taps give 4x7, 5x6, 6x5 and 7x4.
                const int K = int(k.size());
                checkLayerDown<uint16_t>(nc, k, K + extra, K + 5 - extra, 2.0f, seed++);
            }
    }
}

// The fused 8u pass of nc channels over the sizes and rates given: kernels whose sums stay exact
// in 16-bit lanes (non-negative and negative taps, three to seven taps) and kernels whose sums
// do not (each grouping of the float column sums, negative taps); widths with every remainder
// of sixteen, and heights whose last destination row stands alone.
static void checkFusedRows(int nc, const std::vector<Size>& sizes, const std::vector<float>& rates, uint32_t seed) {
    // Some sums do not divide 16384: 1 1 1 becomes three taps of 2730, which add up to 8190 and
    // not 8192, so the truncated scale is tested too.
    const std::vector<std::vector<int16_t>> kernels = {
        {1, 4, 6, 4, 1}, {1, 2, 1},       {-3, 4, 30, 4, -3}, {1, 6, 15, 20, 15, 6, 1},
        {1, 3, 5, 3, 1}, {1, 1, 1},       {-1, 3, 9, 3, -1},  {1, 1, 1, 1, 1, 1, 1}};
    for (const auto& s : sizes)
        for (float rate : rates)
            for (const auto& k : kernels) checkLayerDown<uint8_t>(nc, k, s.w, s.h, rate, seed++);
    // The sixteen widths from 40 to 55 give each remainder of sixteen once.
    for (int w = 40; w < 56; ++w) checkLayerDown<uint8_t>(nc, {1, 4, 6, 4, 1}, w, 9 + w % 5, 1.5f, seed++);
}

// 8u one-channel rows filtered, smoothed and resampled together; rates whose fractions are
// multiples of 1/256 (four outputs from one load up to rate 2, more than one load's reach above
// it) and rates whose fractions are not.
TEST(LayerDown, FusedRowsMatchModel) {
    // Even the smallest size, 33x10, exceeds the longest kernel of seven taps, so none of these
    // cases falls back to the small-image path.
    checkFusedRows(1, {{203, 37}, {1001, 23}, {70, 31}, {33, 10}}, {1.5f, 1.25f, 1.75f, 1.125f, 2.25f, 1.3f, 1.999f}, 4000);
}

// The same over three-channel rows: the row lanes step over whole pixels, the column pass and
// the rounding of the last elements run over the interleaved elements; rows resample four
// elements per step where the positions repeat (1.5, 1.25, 1.75, 1.125), a pixel at a time
// elsewhere (beyond rate 2, fractions off 1/256 steps).
TEST(LayerDown, FusedRowsC3MatchModel) {
    checkFusedRows(3, {{203, 37}, {331, 23}, {70, 31}, {33, 10}},
                   {1.5f, 1.25f, 1.75f, 1.125f, 2.25f, 1.3f, 1.999f, 1.01f}, 4500);
}

// A state serves the smaller levels of its chain (table lookup) and sources that are not in it;
// a narrow level takes the small-image path inside a large-layout state; rates a few ulp from 2
// take the general resampling where the halved size is not the down size.
TEST(LayerDown, SmallerSourcesNarrowLevelsAndNearRateTwo) {
    // 40x4 halves to 20x2, 10x1 and 5x1, so this source is a level of the state's chain. Its
    // height of 1 puts it on the small-image path.
    checkLayerDown<uint8_t>(1, {1, 2, 1}, 5, 1, 2.0f, 7, 40, 4);
    // 33x4 is not a level of 64x48, and its height is below the five taps. The next line does the
    // same with a narrow width, for 16u and three channels.
    checkLayerDown<uint8_t>(1, {1, 4, 6, 4, 1}, 33, 4, 2.0f, 8, 64, 48);
    checkLayerDown<uint16_t>(3, {1, 4, 6, 4, 1}, 4, 30, 1.5f, 9, 64, 48);
    checkLayerDown<float>(1, {1, 4, 6, 4, 1}, 17, 13, 2.5f, 10, 64, 48);
    // The two floats next to 2 both lie inside the tolerance used for halving, so the destination
    // size decides between picking and interpolating.
    const float below = std::nextafter(2.0f, 0.0f), above = std::nextafter(2.0f, 3.0f);
    for (float rate : {below, above})
        for (int w : {4, 6, 9, 16, 33}) {
            checkLayerDown<uint8_t>(1, {1, 4, 6, 4, 1}, w, 12, rate, 11 + w);
            checkLayerDown<float>(3, {1, 2, 1}, w, 7, rate, 12 + w);
        }
}

// Looks into the state after init: taps, level table, alignment, the tables derived from the taps,
// and the code chosen for rate 2.
TEST(LayerDown, StateTapsLevelTableAndRateCodes) {
    {
        StateHolder h;
        const int16_t k[5] = {1, 4, 6, 4, 1};
        ASSERT_EQ(ozkiPyramidLayerDownInitAlloc_8u_C1R(&h.p, OzkRoiSize{640, 480}, 2.0f, k, 5, 2), ozkResultNoError);
        const auto* st = h.st();
        const int16_t* taps = static_cast<const int16_t*>(st->kernel);
        const int16_t want[5] = {512, 2048, 3072, 2048, 512};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(taps[i], want[i]);
        // In the cases here 11 marks 1 4 6 4 1 with integer taps at a rate of 2 or next to it, 1
        // another kernel or float taps at rate 2, and 0 another rate.
        EXPECT_EQ(st->kernelState->rate2Code, 11);
        EXPECT_EQ(st->levelTableCount, 10);
        // Each level is half the previous one rounded up, as in 15 to 8 and 5 to 3. The count is
        // 10 halvings, while the table holds 11 entries because entry 0 is the full size.
        const OzkRoiSize chain[11] = {{640, 480}, {320, 240}, {160, 120}, {80, 60}, {40, 30}, {20, 15},
                                      {10, 8},    {5, 4},     {3, 2},     {2, 1},   {1, 1}};
        for (int i = 0; i <= 10; ++i) {
            EXPECT_EQ(st->levelTable[i].width, chain[i].width);
            EXPECT_EQ(st->levelTable[i].height, chain[i].height);
        }
        EXPECT_EQ(reinterpret_cast<uintptr_t>(st->kernel) % 32, 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(st->workBuffer) % 32, 0u);
        EXPECT_EQ(st->kernelState->slotTable[0], st->kernelState);
        // Taps run from the centre outwards, each repeated over eight lanes: tap 1, lane 5 is
        // 2048. The float table repeats each tap four times, so tap 2, lane 3 is 512.
        EXPECT_EQ(static_cast<const int16_t*>(st->kernelState->laneTaps)[8 * 1 + 5], 2048);
        EXPECT_EQ(st->kernelState->auxTaps[4 * 2 + 3], 512.0f);
    }
    struct Code {
        float rate;
        int type;  // 0 8u, 1 16u, 2 32f
        std::vector<int16_t> k;
        int code;
        OzkResult result;
    };
    // The asymmetric row 1 4 6 9 9 still gets code 11, because its centre and left half are those
    // of 1 4 6 4 1; the result alone reports the difference.
    const Code codes[] = {{2.0f, 1, {1, 4, 6, 4, 1}, 11, 0}, {1.5f, 0, {1, 4, 6, 4, 1}, 0, 0},
                          {2.0f, 2, {1, 4, 6, 4, 1}, 1, 0},  {2.0f, 1, {1, 4, 6, 9, 9}, 11, ozkResultAsymmetricKernel},
                          {2.0f, 0, {1, 2, 1}, 1, 0},        {std::nextafter(2.0f, 3.0f), 0, {1, 4, 6, 4, 1}, 11, 0}};
    for (const auto& c : codes) {
        StateHolder h;
        OzkResult r;
        if (c.type == 2) {
            std::vector<float> kf(c.k.begin(), c.k.end());
            r = ozkiPyramidLayerDownInitAlloc_32f_C1R(&h.p, OzkRoiSize{32, 32}, c.rate, kf.data(), int(kf.size()), 2);
        } else {
            // 16u goes through the three-channel init, which takes the same 16-bit taps as the 8u
            // one.
            r = (c.type == 0 ? ozkiPyramidLayerDownInitAlloc_8u_C1R : ozkiPyramidLayerDownInitAlloc_16u_C3R)(
                &h.p, OzkRoiSize{32, 32}, c.rate, c.k.data(), int(c.k.size()), 2);
        }
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(h.st()->kernelState->rate2Code, c.code) << c.rate;
    }
    // Only the centre and the left half are used: 1 2 3 4 5 is 1 2 3 2 1 (+38), normalised by 9.
    {
        StateHolder h;
        const float k[5] = {1, 2, 3, 4, 5};
        // The asymmetry result is a warning: the state is created all the same and is read below.
        EXPECT_EQ(ozkiPyramidLayerDownInitAlloc_32f_C3R(&h.p, OzkRoiSize{32, 32}, 1.5f, k, 5, 2), ozkResultAsymmetricKernel);
        const float* t = static_cast<const float*>(h.st()->kernel);
        const float want[5] = {1 / 9.f, 2 / 9.f, 3 / 9.f, 2 / 9.f, 1 / 9.f};
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(t[i], want[i]);
    }
    // Zero sums are copied unscaled (with the warning when asymmetric).
    {
        StateHolder h;
        const int16_t k[3] = {-1, 2, 5};
        EXPECT_EQ(ozkiPyramidLayerDownInitAlloc_16u_C1R(&h.p, OzkRoiSize{32, 32}, 1.5f, k, 3, 2), ozkResultAsymmetricKernel);
        const int16_t* t = static_cast<const int16_t*>(h.st()->kernel);
        EXPECT_EQ(t[0], -1);
        EXPECT_EQ(t[1], 2);
        EXPECT_EQ(t[2], -1);
        StateHolder f;
        const float kf[3] = {-1, 2, -1};
        // A symmetric kernel with a zero sum gives no warning, so the warning above stems from the
        // asymmetry and not from the sum.
        EXPECT_EQ(ozkiPyramidLayerDownInitAlloc_32f_C1R(&f.p, OzkRoiSize{32, 32}, 1.5f, kf, 3, 2), ozkResultNoError);
        EXPECT_EQ(static_cast<const float*>(f.st()->kernel)[0], -1.0f);
    }
    // Small-image layout: no level table.
    {
        StateHolder h;
        const int16_t k[5] = {1, 4, 6, 4, 1};
        // The width of 5 does not exceed the five taps, so the small layout is chosen even though
        // the height is 100.
        ASSERT_EQ(ozkiPyramidLayerDownInitAlloc_8u_C1R(&h.p, OzkRoiSize{5, 100}, 2.0f, k, 5, 2), ozkResultNoError);
        EXPECT_EQ(h.st()->levelTable, nullptr);
    }
}

TEST(LayerDown, InitChecksAndAllocationFailures) {
    const int16_t k[5] = {1, 4, 6, 4, 1};
    // A marker value that is not dereferenced. It shows that a refused or failed init leaves the
    // caller's handle as it was, and it is compared again after the argument checks and after the
    // allocation failures.
    void* p = reinterpret_cast<void*>(uintptr_t(0x99));
    auto init = [&](OzkRoiSize r, float rate, const int16_t* kk, int K, int mode) {
        return ozkiPyramidLayerDownInitAlloc_8u_C1R(&p, r, rate, kk, K, mode);
    };
    EXPECT_EQ(ozkiPyramidLayerDownInitAlloc_8u_C1R(nullptr, OzkRoiSize{8, 8}, 2.0f, k, 5, 2), ozkResultNullPointer);
    EXPECT_EQ(init(OzkRoiSize{8, 8}, 2.0f, nullptr, 5, 2), ozkResultNullPointer);
    EXPECT_EQ(init(OzkRoiSize{8, 0}, 2.0f, k, 5, 2), ozkResultBadSize);
    EXPECT_EQ(init(OzkRoiSize{8, 8}, 2.0f, k, 5, 1), ozkResultBadArgument);
    EXPECT_EQ(init(OzkRoiSize{8, 8}, 1.0f, k, 5, 2), ozkResultBadArgument);
    // NaN fails any ordered comparison, so the rate check has to reject it as well as rates that
    // are not above 1.
    EXPECT_EQ(init(OzkRoiSize{8, 8}, std::numeric_limits<float>::quiet_NaN(), k, 5, 2), ozkResultBadArgument);
    EXPECT_EQ(init(OzkRoiSize{8, 8}, 2.0f, k, 1, 2), ozkResultBadArgument);
    EXPECT_EQ(init(OzkRoiSize{8, 8}, 2.0f, k, 4, 2), ozkResultBadArgument);
    // A normalised tap outside 16 bits (-1 3 -1 sums to 1: 3 x 16384 >> 1 = 24576 fits; -3 7 -3
    // sums to 1: 7 x 8192 = 57344 does not).
    const int16_t wide[3] = {-3, 7, -3};
    EXPECT_EQ(init(OzkRoiSize{8, 8}, 2.0f, wide, 3, 2), ozkResultBadArgument);
    EXPECT_EQ(p, reinterpret_cast<void*>(uintptr_t(0x99)));
    // Leaks are measured against this starting count, so blocks held before do not disturb the
    // comparison.
    const int64_t live = CoreDouble::liveBlocks();
    // The large layout needs more than one block. Failing the first request tests the plain
    // refusal; failing the second tests that the block already obtained is given back.
    for (int skip = 0; skip < 2; ++skip) {
        CoreDouble::failAllocations(skip, 1);
        EXPECT_EQ(init(OzkRoiSize{64, 48}, 2.0f, k, 5, 2), ozkResultNoMemory) << skip;
        CoreDouble::resetAllocations();
        EXPECT_EQ(CoreDouble::liveBlocks(), live);
    }
    CoreDouble::failAllocations(0, 1);
    EXPECT_EQ(init(OzkRoiSize{4, 48}, 2.0f, k, 5, 2), ozkResultNoMemory);  // small layout: one block
    CoreDouble::resetAllocations();
    EXPECT_EQ(CoreDouble::liveBlocks(), live);
    EXPECT_EQ(p, reinterpret_cast<void*>(uintptr_t(0x99)));
    // Any layer release frees a layer-down state.
    ASSERT_EQ(init(OzkRoiSize{64, 48}, 2.0f, k, 5, 2), ozkResultNoError);
    EXPECT_EQ(ozkiPyramidLayerUpFree_32f_C3R(p), ozkResultNoError);
    EXPECT_EQ(CoreDouble::liveBlocks(), live);
    EXPECT_EQ(ozkiPyramidLayerDownFree_16u_C1R(nullptr), ozkResultNullPointer);
}

TEST(LayerDown, OperationChecks) {
    StateHolder h, h3, h16;
    const int16_t k[3] = {1, 2, 1};
    ASSERT_EQ(ozkiPyramidLayerDownInitAlloc_8u_C1R(&h.p, OzkRoiSize{20, 20}, 2.0f, k, 3, 2), ozkResultNoError);
    ASSERT_EQ(ozkiPyramidLayerDownInitAlloc_8u_C3R(&h3.p, OzkRoiSize{20, 20}, 2.0f, k, 3, 2), ozkResultNoError);
    ASSERT_EQ(ozkiPyramidLayerDownInitAlloc_16u_C1R(&h16.p, OzkRoiSize{20, 20}, 2.0f, k, 3, 2), ozkResultNoError);
    // The destination starts at 7, so the loop at the end can show that no refused call wrote to
    // it.
    std::vector<uint8_t> src(400), dst(400, 7);
    const OzkRoiSize s{20, 20}, d{10, 10};
    EXPECT_EQ(ozkiPyramidLayerDown_8u_C1R(nullptr, 20, s, dst.data(), 10, d, h.p), ozkResultNullPointer);
    EXPECT_EQ(ozkiPyramidLayerDown_8u_C1R(src.data(), 20, s, dst.data(), 10, d, nullptr), ozkResultNullPointer);
    EXPECT_EQ(ozkiPyramidLayerDown_8u_C1R(src.data(), 20, OzkRoiSize{20, 0}, dst.data(), 10, d, h.p), ozkResultBadSize);
    EXPECT_EQ(ozkiPyramidLayerDown_8u_C1R(src.data(), 19, s, dst.data(), 10, d, h.p), ozkResultBadStep);
    EXPECT_EQ(ozkiPyramidLayerDown_8u_C1R(src.data(), 20, s, dst.data(), 9, d, h.p), ozkResultBadStep);
    std::vector<uint16_t> s16(400), d16(400);
    EXPECT_EQ(ozkiPyramidLayerDown_16u_C1R(s16.data(), 39, s, d16.data(), 20, d, h16.p), ozkResultBadStep);
    // 43 bytes are enough for twenty 16-bit samples but are not a multiple of 2, unlike the 39
    // above, which are simply too few.
    EXPECT_EQ(ozkiPyramidLayerDown_16u_C1R(s16.data(), 43, s, d16.data(), 20, d, h16.p), ozkResultStepNotMultiple);
    // A state is bound to its channel count, and on the next line to its sample type, even where
    // all sizes would fit.
    EXPECT_EQ(ozkiPyramidLayerDown_8u_C1R(src.data(), 20, s, dst.data(), 10, d, h3.p), ozkResultBadStateKind);
    EXPECT_EQ(ozkiPyramidLayerDown_16u_C1R(s16.data(), 40, s, d16.data(), 20, d, h.p), ozkResultBadStateKind);
    EXPECT_EQ(ozkiPyramidLayerDown_8u_C1R(src.data(), 21, OzkRoiSize{21, 20}, dst.data(), 11, OzkRoiSize{11, 10}, h.p),
              ozkResultBadSize);  // larger than the state
    // The step is raised along with the width, so the call is refused for the size: 20x20 at rate
    // 2 must give 10x10, and one column more or one row less is rejected.
    EXPECT_EQ(ozkiPyramidLayerDown_8u_C1R(src.data(), 20, s, dst.data(), 11, OzkRoiSize{11, 10}, h.p), ozkResultBadSize);
    EXPECT_EQ(ozkiPyramidLayerDown_8u_C1R(src.data(), 20, s, dst.data(), 10, OzkRoiSize{10, 9}, h.p), ozkResultBadSize);
    // Damages the stored rate on purpose to show that the operation checks it again on each call.
    // This has to come last, because the state is of no further use except to be released.
    h.st()->rate = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ozkiPyramidLayerDown_8u_C1R(src.data(), 20, s, dst.data(), 10, d, h.p), ozkResultBadArgument);
    for (uint8_t v : dst) EXPECT_EQ(v, 7);
}
