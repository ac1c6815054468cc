// Running maximum and minimum templates: one body per algorithm, parameterised by the operation
// (maximum or minimum), the element type (8u, 16s, 16u, 32f), the channel count and the window
// width. The named kernels in kernels.cpp are one-line instantiations of these.
//
// Every comparison names its operands in a fixed order: op(a, b) is a when a is strictly greater
// (smaller) than b, else b. For 32f data this decides where NaN values survive, so each step below
// keeps the order in which its operands are written.
#pragma once

#include <immintrin.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/common.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"

namespace ozk {

// ---- Operations ------------------------------------------------------------------------------

struct OpMax {
    template <class T>
    static OZK_INLINE T apply(T a, T b) { return maxFirstIfGreater(a, b); }
    template <class L>
    static OZK_INLINE typename L::Vec vec(typename L::Vec a, typename L::Vec b) { return L::max(a, b); }
    // The value that never wins (used to pad a widened window).
    template <class T>
    static constexpr T identity() {
        if constexpr (std::is_floating_point_v<T>) return -FLT_MAX;
        else return std::numeric_limits<T>::min();
    }
};

struct OpMin {
    template <class T>
    static OZK_INLINE T apply(T a, T b) { return minFirstIfSmaller(a, b); }
    template <class L>
    static OZK_INLINE typename L::Vec vec(typename L::Vec a, typename L::Vec b) { return L::min(a, b); }
    template <class T>
    static constexpr T identity() {
        if constexpr (std::is_floating_point_v<T>) return FLT_MAX;
        else return std::numeric_limits<T>::max();
    }
};

// ---- 128-bit element vectors -----------------------------------------------------------------

// The 128-bit lanes of T (32f as four lanes) with the operation bound: maxps/minps return the
// second operand unless the first wins strictly, the scalar order.
template <class T>
using Lanes128 = std::conditional_t<std::is_same_v<T, float>, simd::Lanes4f, simd::Lanes<T>>;

template <class Op, class T>
struct OpLanes : Lanes128<T> {
    using L = Lanes128<T>;
    using V = typename L::Vec;
    static constexpr int kLanes = L::kCount;
    static OZK_INLINE V op(V a, V b) { return Op::template vec<L>(a, b); }
};

// ---- Whole pixels ----------------------------------------------------------------------------

// One pixel of Ch elements held as one value. 32f pixels of three and four channels sit in one
// 4-lane vector (the fourth lane of a three-channel pixel repeats its third channel and is never
// stored); other pixels are small arrays combined channel by channel.
template <class Op, class T, int Ch>
struct Pix {
    struct V {
        T e[Ch];
    };
    static OZK_INLINE V load(const T* p) {
        V v;
        for (int c = 0; c < Ch; ++c) v.e[c] = loadElement(p + c);
        return v;
    }
    static OZK_INLINE void store(T* p, V v) {
        for (int c = 0; c < Ch; ++c) storeElement(p + c, v.e[c]);
    }
    static OZK_INLINE V op(V a, V b) {
        V r;
        for (int c = 0; c < Ch; ++c) r.e[c] = Op::apply(a.e[c], b.e[c]);
        return r;
    }
    static OZK_INLINE V identity() {
        V v;
        for (int c = 0; c < Ch; ++c) v.e[c] = Op::template identity<T>();
        return v;
    }
};

template <class Op, class T>
struct Pix<Op, T, 1> {
    using V = T;
    static OZK_INLINE V load(const T* p) { return loadElement(p); }
    static OZK_INLINE void store(T* p, V v) { storeElement(p, v); }
    static OZK_INLINE V op(V a, V b) { return Op::apply(a, b); }
    static OZK_INLINE V identity() { return Op::template identity<T>(); }
};

template <class Op>
struct Pix<Op, float, 4> {
    using V = __m128;
    static OZK_INLINE V load(const float* p) { return simd::loadu4f(p); }
    static OZK_INLINE void store(float* p, V v) { simd::storeu4f(p, v); }
    static OZK_INLINE V op(V a, V b) { return OpLanes<Op, float>::op(a, b); }
    static OZK_INLINE V identity() { return _mm_set1_ps(Op::template identity<float>()); }
};

template <class Op>
struct Pix<Op, float, 3> {
    using V = __m128;
    // Channels 0 and 1 from one 8-byte load, channel 2 broadcast to the upper lanes: no byte
    // past the pixel is read.
    static OZK_INLINE V load(const float* p) {
        const __m128 lo = _mm_castsi128_ps(simd::loadLow64(p));
        const __m128 hi = _mm_set1_ps(loadElement(p + 2));
        return _mm_movelh_ps(lo, hi);
    }
    // Exactly the 12 bytes of the pixel, at any address (a work row may start off a float).
    static OZK_INLINE void store(float* p, V v) {
        simd::storeLow64(p, _mm_castps_si128(v));
        storeElement(p + 2, _mm_cvtss_f32(_mm_movehl_ps(v, v)));
    }
    static OZK_INLINE V op(V a, V b) { return OpLanes<Op, float>::op(a, b); }
    static OZK_INLINE V identity() { return _mm_set1_ps(Op::template identity<float>()); }
};

// ---- Row frame: left and right parts ---------------------------------------------------------

// Left part of a row pass with window w and anchor a: outputs 0 .. min(a, L - 1), windows cut at
// the row start (and at the row end on rows shorter than the window). Returns the number of
// outputs written.
template <class Op, class T, int Ch>
OZK_INLINE int32_t rowLeftPart(const T* src, T* dst, int32_t L, int32_t w, int32_t a) {
    using P = Pix<Op, T, Ch>;
    const int32_t first = w - a < L ? w - a : L;
    typename P::V r = P::load(src);
    for (int32_t i = 1; i < first; ++i) r = P::op(r, P::load(src + i * Ch));
    P::store(dst, r);
    int32_t k = 1;
    for (; k <= a && k < L; ++k) {
        const int32_t j = k + w - a - 1;
        if (j < L) r = P::op(r, P::load(src + j * Ch));
        P::store(dst + k * Ch, r);
    }
    return k;
}

// Right part: outputs from `from` to L - 1, whose windows reach the row end. Nothing when from
// is L or more.
template <class Op, class T, int Ch>
OZK_INLINE void rowRightPart(const T* src, T* dst, int32_t L, int32_t a, int32_t from) {
    using P = Pix<Op, T, Ch>;
    if (from >= L) return;
    const int32_t lo = L - 1 - a > 0 ? L - 1 - a : 0;
    typename P::V r = P::load(src + (L - 1) * Ch);
    for (int32_t i = L - 2; i >= lo; --i) r = P::op(r, P::load(src + i * Ch));
    P::store(dst + (L - 1) * Ch, r);
    for (int32_t x = L - 2; x >= from; --x) {
        r = P::op(r, P::load(src + (x - a) * Ch));
        P::store(dst + x * Ch, r);
    }
}

// ---- In-place widening passes ----------------------------------------------------------------

// After a pass of covered width c (each output x holding the window that starts a0 pixels left
// of x), widen in place to width W with anchor A. The shifted partner is always the first
// operand; the left extension runs right to left and the right extension left to right, so every
// partner still holds its previous value.
template <class Op, class T, int Ch>
void rowWiden(T* dst, int32_t L, int32_t W, int32_t A, int32_t c) {
    using P = Pix<Op, T, Ch>;
    while (c <= A) {
        const int32_t d = A - c + 1 < c ? A - c + 1 : c;
        for (int32_t x = L - 1; x >= d; --x)
            P::store(dst + x * Ch, P::op(P::load(dst + (x - d) * Ch), P::load(dst + x * Ch)));
        const typename P::V edge = P::load(dst);
        for (int32_t x = (d < L ? d : L) - 1; x >= 1; --x)
            P::store(dst + x * Ch, P::op(edge, P::load(dst + x * Ch)));
        c += d;
    }
    while (c < W) {
        const int32_t d = W - c < c ? W - c : c;
        int32_t x = 0;
        for (; x <= L - d - 2; ++x)
            P::store(dst + x * Ch, P::op(P::load(dst + (x + d) * Ch), P::load(dst + x * Ch)));
        const typename P::V edge = P::load(dst + (L - 1) * Ch);
        for (; x <= L - 2; ++x) P::store(dst + x * Ch, P::op(edge, P::load(dst + x * Ch)));
        c += d;
    }
}

// True when no element is a NaN or -0: the only values whose maximum or minimum depends on the
// order of the operands.
inline bool rowHasNoNaNOrNegativeZero(const float* p, int32_t n) {
    // Two accumulators of the bits of the NaN and -0 lanes.
    __m256 bad0 = _mm256_setzero_ps(), bad1 = bad0;
    int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        bad0 = _mm256_or_ps(bad0, simd::nanOrNegativeZeroBits8f(simd::loadu8f(p + i)));
        bad1 = _mm256_or_ps(bad1, simd::nanOrNegativeZeroBits8f(simd::loadu8f(p + i + 8)));
    }
    for (; i + 8 <= n; i += 8) bad0 = _mm256_or_ps(bad0, simd::nanOrNegativeZeroBits8f(simd::loadu8f(p + i)));
    if (!simd::noBits8f(_mm256_or_ps(bad0, bad1))) return false;
    for (; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, p + i, 4);
        if (p[i] != p[i] || bits == 0x80000000u) return false;
    }
    return true;
}

// The same test that also refuses +-infinity: the rows whose extremes depend neither on the order
// of the operands nor on the finite range the morphology results are held to.
inline bool rowHasNoNaNNegativeZeroOrInfinity(const float* p, int32_t n) {
    const __m256 inf = _mm256_set1_ps(std::numeric_limits<float>::infinity());
    __m256 bad = _mm256_setzero_ps();
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256 v = simd::loadu8f(p + i);
        bad = _mm256_or_ps(bad, _mm256_or_ps(simd::nanOrNegativeZeroBits8f(v),
                                             _mm256_cmp_ps(_mm256_andnot_ps(_mm256_set1_ps(-0.0f), v), inf, _CMP_EQ_OQ)));
    }
    if (!simd::noBits8f(bad)) return false;
    for (; i < n; ++i) {
        const float v = loadElement(p + i);
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        if (v != v || bits == 0x80000000u || (bits & 0x7FFFFFFFu) == 0x7F800000u) return false;
    }
    return true;
}

// ---- Doubling passes for wide windows --------------------------------------------------------

// d[i] = op(a[i], b[i]) for i < n, front to back: whole vectors (eight lanes for 32f), then single
// elements. d may be a when b lies at or above a: every vector is loaded before its store, and
// later loads start past it.
template <class Op, class T>
OZK_INLINE void spanOp(const T* a, const T* b, T* d, int32_t n) {
    int32_t i = 0;
    if constexpr (std::is_same_v<T, float>) {
        using L8 = simd::Lanes<float>;
        for (; i + 8 <= n; i += 8)
            simd::storeu8f(d + i, Op::template vec<L8>(simd::loadu8f(a + i), simd::loadu8f(b + i)));
    } else {
        using VO = OpLanes<Op, T>;
        constexpr int32_t v = VO::kLanes;
        for (; i + 2 * v <= n; i += 2 * v) {
            const auto r0 = VO::op(VO::load(a + i), VO::load(b + i));
            const auto r1 = VO::op(VO::load(a + i + v), VO::load(b + i + v));
            VO::store(d + i, r0);
            VO::store(d + i + v, r1);
        }
        for (; i + v <= n; i += v) VO::store(d + i, VO::op(VO::load(a + i), VO::load(b + i)));
    }
    for (; i < n; ++i) d[i] = Op::apply(a[i], b[i]);
}

// d[i] = extreme of a[i], a[i + o], a[i + 2o], a[i + 3o] for i < n: the first two doubling
// passes in one.
template <class Op, class T>
OZK_INLINE void spanOp4(const T* a, int32_t o, T* d, int32_t n) {
    int32_t i = 0;
    if constexpr (std::is_same_v<T, float>) {
        using L8 = simd::Lanes<float>;
        auto v = [&](int32_t at) { return simd::loadu8f(a + at); };
        auto m = [](__m256 x, __m256 y) { return Op::template vec<L8>(x, y); };
        for (; i + 8 <= n; i += 8) simd::storeu8f(d + i, m(m(v(i), v(i + o)), m(v(i + 2 * o), v(i + 3 * o))));
    } else {
        using VO = OpLanes<Op, T>;
        constexpr int32_t lanes = VO::kLanes;
        auto v = [&](int32_t at) { return VO::load(a + at); };
        for (; i + lanes <= n; i += lanes)
            VO::store(d + i, VO::op(VO::op(v(i), v(i + o)), VO::op(v(i + 2 * o), v(i + 3 * o))));
    }
    for (; i < n; ++i) d[i] = Op::apply(Op::apply(a[i], a[i + o]), Op::apply(a[i + 2 * o], a[i + 3 * o]));
}

// Elements of the stack chunk used by the doubling passes.
template <class T>
inline constexpr int32_t kDoublingChunk = int32_t(16384 / sizeof(T));

// True when the doubling passes take a row of L pixels and window W: the row holds two windows and
// the window's span leaves most of a chunk for outputs.
template <class T, int Ch>
OZK_INLINE bool doublingFits(int32_t L, int32_t W) {
    return W >= 16 && L >= 2 * W && int64_t(W) * Ch * 4 <= kDoublingChunk<T>;
}

// Interior windows 1 .. L - W by doubling: the extreme of 2k pixels is that of two k-pixel
// extremes k pixels apart, so log2(W) passes of one operation per element reach the largest power
// of two k <= W, and one more pass combines the windows of k starting at p and at p + W - k. The
// passes run over chunks of outputs in a stack buffer whatever the window, so the cost per pixel
// grows with log2(W) only. The extreme of a set does not depend on the grouping for integers; for
// 32f the caller makes sure the row holds no NaN and no -0.
template <class Op, class T, int Ch>
void rowInteriorDoubling(const T* src, T* dst, int32_t L, int32_t W, int32_t A) {
    alignas(32) T buf[kDoublingChunk<T>];
    int32_t k = 1;
    while (2 * k <= W) k *= 2;
    const int32_t tail = (W - k) * Ch;  // offset of the second window of k
    const int32_t span = (W - 1) * Ch;  // elements a window reaches past its first
    const int32_t chunk = kDoublingChunk<T> - span;
    const int32_t e1 = (L - W + 1) * Ch;  // one past the last element of window L - W
    T* out = dst + A * Ch;
    for (int32_t e0 = Ch; e0 < e1; e0 += chunk) {
        const int32_t n = e1 - e0 < chunk ? e1 - e0 : chunk;
        // Windows of four straight from the row, then in place: after the pass of width 2d the
        // buffer holds n + (W - 2d) x Ch valid extremes.
        spanOp4<Op, T>(src + e0, Ch, buf, n + (W - 4) * Ch);
        for (int32_t d = 4; d < k; d *= 2) spanOp<Op, T>(buf, buf + d * Ch, buf, n + (W - 2 * d) * Ch);
        spanOp<Op, T>(buf, buf + tail, out + e0, n);
    }
}

// Generic row kernel by doubling when it fits (see doublingFits); false when the row is left to
// the block scheme.
template <class Op, class T, int Ch>
OZK_INLINE bool rowByDoubling(const T* src, T* dst, int32_t L, int32_t W, int32_t A) {
    if (!doublingFits<T, Ch>(L, W)) return false;
    if constexpr (std::is_same_v<T, float>) {
        // NaN and -0 make the result depend on the order of the operations: such rows keep the
        // block scheme and its fixed order.
        if (!rowHasNoNaNOrNegativeZero(src, L * Ch)) return false;
    }
    rowLeftPart<Op, T, Ch>(src, dst, L, W, A);
    rowInteriorDoubling<Op, T, Ch>(src, dst, L, W, A);
    rowRightPart<Op, T, Ch>(src, dst, L, A, L - W + A + 1);
    return true;
}

// ---- Generic row kernel ----------------------------------------------------------------------

// Blocks of w + 1 outputs from 2w source pixels with a suffix buffer on the stack, then widening
// passes for windows over 63 pixels. Exact for every length, width and anchor.
template <class Op, class T, int Ch>
void rowGeneric(const T* src, T* dst, int32_t L, int32_t W, int32_t A) {
    using P = Pix<Op, T, Ch>;
    using V = typename P::V;
    if (W <= 1) {
        for (int32_t i = 0; i < L * Ch; ++i) storeElement(dst + i, loadElement(src + i));
        return;
    }
    if (rowByDoubling<Op, T, Ch>(src, dst, L, W, A)) return;
    const int32_t w = W <= 63 ? W : 63;
    const int32_t a = W <= 63 ? A : (A < 62 ? A : 62);
    alignas(32) V B[64];
    auto S = [&](int32_t i) { return P::load(src + i * Ch); };
    auto out = [&](int32_t x, V v) { P::store(dst + x * Ch, v); };

    int32_t k = rowLeftPart<Op, T, Ch>(src, dst, L, w, a);
    int32_t s = k - a;
    if (k < L) {
        // Full blocks.
        while (s < L - 2 * w + 1) {
            B[w - 1] = S(s + w - 1);
            for (int32_t j = w - 2; j >= 1; --j) B[j] = P::op(B[j + 1], S(s + j));
            out(k, P::op(B[1], S(s)));
            V p = S(s + w);
            out(k + 1, P::op(B[1], p));
            for (int32_t i = 1; i <= w - 2; ++i) {
                p = P::op(p, S(s + w + i));
                out(k + 1 + i, P::op(B[i + 1], p));
            }
            p = P::op(p, S(s + 2 * w - 1));
            out(k + w, p);
            k += w + 1;
            s += w + 1;
        }
        // Partial block.
        if (s <= L - w && k < L) {
            B[w - 1] = S(s + w - 1);
            for (int32_t j = w - 2; j >= 1; --j) B[j] = P::op(B[j + 1], S(s + j));
            out(k, w >= 2 ? P::op(B[1], S(s)) : S(s));
            ++k;
            if (k < L && s + w < L) {
                V p = S(s + w);
                out(k, P::op(B[1], p));
                ++k;
                for (int32_t i = 1; i <= w - 2 && k < L && s + w + i < L; ++i) {
                    p = P::op(p, S(s + w + i));
                    out(k, P::op(B[i + 1], p));
                    ++k;
                }
            }
        }
        rowRightPart<Op, T, Ch>(src, dst, L, a, k);
    }
    if (W > 63) rowWiden<Op, T, Ch>(dst, L, W, A, 63);
}

// ---- Fixed-width row kernels, integer elements -----------------------------------------------

// Extreme of the W pixels of one window, element by element through 128-bit vectors. The channels
// of a pixel are Ch elements apart, so a vector of consecutive elements covers consecutive windows
// of every channel at once.
// Extreme of N loads Step elements apart starting at element Lo, combined in a balanced tree
// unrolled at compile time.
template <class Op, class T, int Step, int Lo, int N>
OZK_INLINE typename OpLanes<Op, T>::V windowTree(const T* p) {
    using VO = OpLanes<Op, T>;
    if constexpr (N == 1) return VO::load(p + Lo * Step);
    else
        return VO::op(windowTree<Op, T, Step, Lo, N / 2>(p), windowTree<Op, T, Step, Lo + N / 2, N - N / 2>(p));
}

// Eight 32f windows of N pixels, Step elements apart, in one 256-bit register each.
template <class Op, int Step, int Lo, int N>
OZK_INLINE __m256 windowTree8(const float* p) {
    if constexpr (N == 1) {
        return simd::loadu8f(p + Lo * Step);
    } else {
        return Op::template vec<simd::Lanes<float>>(windowTree8<Op, Step, Lo, N / 2>(p),
                                                    windowTree8<Op, Step, Lo + N / 2, N - N / 2>(p));
    }
}

// The W pixels of one window (channels Ch elements apart): W loads, W - 1 operations.
template <class Op, class T, int Ch, int W>
OZK_INLINE typename OpLanes<Op, T>::V windowVec(const T* p) {
    return windowTree<Op, T, Ch, 0, W>(p);
}

// The vector that starts Bytes bytes into lo and continues into hi.
template <int Bytes>
OZK_INLINE __m128i alignPair(__m128i hi, __m128i lo) {
    if constexpr (Bytes == 16) return hi;
    else return _mm_alignr_epi8(hi, lo, Bytes);
}
template <int Bytes>
OZK_INLINE __m128 alignPair(__m128 hi, __m128 lo) {
    return _mm_castsi128_ps(alignPair<Bytes>(_mm_castps_si128(hi), _mm_castps_si128(lo)));
}

template <class Op, class T, int Ch, int W>
OZK_INLINE T windowScalar(const T* p) {
    T r = loadElement(p);
    for (int k = 1; k < W; ++k) r = Op::apply(r, loadElement(p + k * Ch));
    return r;
}

// Interior windows 1 .. lastWindow of a pass of width W on a row of L pixels, element by element in
// vectors: element e of the window starting at pixel e / Ch goes to output element e + A x Ch. A
// last vector that does not fit is moved back to overlap the previous one (it writes the same
// values again).
template <class Op, class T, int Ch, int W>
OZK_INLINE void rowInteriorVec(const T* src, T* dst, int32_t L, int32_t A, int32_t lastWindow) {
    using VO = OpLanes<Op, T>;
    constexpr int32_t n = VO::kLanes;
    const int32_t e0 = Ch;
    const int32_t e1 = lastWindow * Ch + Ch;  // one past the last element
    T* d = dst + A * Ch;
    int32_t e = e0;
    if (e1 - e0 < n) {
        for (; e < e1; ++e) storeElement(d + e, windowScalar<Op, T, Ch, W>(src + e));
        return;
    }
    if constexpr (std::is_same_v<T, float>) {
        // Rows without NaN and -0 take any grouping: eight windows at a time in 256-bit lanes,
        // from the first aligned vector on after the first.
        const float* s0 = src + e;
        float* d0 = d + e;
        e += alignedSteps<8>(d0, e1 - e, [&](int32_t i) { simd::storeu8f(d0 + i, windowTree8<Op, Ch, 0, W>(s0 + i)); });
        if (e == e1) return;
    } else {
        // The first vector unaligned, then the loops below from the first aligned one.
        VO::store(d + e, windowVec<Op, T, Ch, W>(src + e));
        e += alignedRestart<n>(d + e);
    }
    if constexpr (W >= 4) {
        // The extreme Eh of every other pixel of the window's first 2h pixels serves two
        // neighbouring windows: window s takes Eh(s) and Eh(s + 1), the second a one-pixel shift of
        // the first across two consecutive vectors. The next vector's Eh is carried, so the loop
        // runs while that one still lies inside the row.
        constexpr int h = W / 2;
        constexpr int shiftBytes = Ch * int(sizeof(T));
        auto eh = [&](int32_t at) { return windowTree<Op, T, 2 * Ch, 0, h>(src + at); };
        const int32_t limit = L * Ch - 2 * n - 2 * (h - 1) * Ch;  // last start of a carried block
        if (e + n <= e1 && e <= limit) {
            typename VO::V cur = eh(e);
            for (; e + n <= e1 && e <= limit; e += n) {
                const typename VO::V next = eh(e + n);
                typename VO::V r = VO::op(cur, alignPair<shiftBytes>(next, cur));
                if constexpr ((W & 1) != 0) r = VO::op(r, VO::load(src + e + 2 * h * Ch));
                VO::store(d + e, r);
                cur = next;
            }
        }
    }
    for (; e + n <= e1; e += n) VO::store(d + e, windowVec<Op, T, Ch, W>(src + e));
    if (e < e1) {
        e = e1 - n;
        VO::store(d + e, windowVec<Op, T, Ch, W>(src + e));
    }
}

// One pass of width W (the kernel's own width) and anchor A over the whole row: left part,
// interior windows 1 .. L - W, right part.
template <class Op, class T, int Ch, int W>
void rowFixedIntPass(const T* src, T* dst, int32_t L, int32_t A) {
    const int32_t k = rowLeftPart<Op, T, Ch>(src, dst, L, W, A);
    if (k >= L) return;
    const int32_t lastWindow = L - W;
    if (lastWindow >= 1) {
        rowInteriorVec<Op, T, Ch, W>(src, dst, L, A, lastWindow);
        rowRightPart<Op, T, Ch>(src, dst, L, A, lastWindow + A + 1);
    } else {
        rowRightPart<Op, T, Ch>(src, dst, L, A, k);
    }
}

// Fixed-width kernel of width N for integer elements. Widths 7, 9, 11 and 13 also take N + 1
// (a pass of N, then one pass combining each output with its right neighbour), width 15 takes any
// wider window (a pass of 15, then the widening passes).
template <class Op, class T, int Ch, int N>
void rowFixedInt(const T* src, T* dst, int32_t L, int32_t W, int32_t A) {
    using P = Pix<Op, T, Ch>;
    if (W == N) {
        rowFixedIntPass<Op, T, Ch, N>(src, dst, L, A);
        return;
    }
    if constexpr (N == 15) {
        rowFixedIntPass<Op, T, Ch, 15>(src, dst, L, A <= 14 ? A : 14);
        rowWiden<Op, T, Ch>(dst, L, W, A, 15);
    } else {
        // W == N + 1.
        if (A <= N - 1) {
            rowFixedIntPass<Op, T, Ch, N>(src, dst, L, A);
        } else {
            P::store(dst, P::identity());
            rowFixedIntPass<Op, T, Ch, N>(src, dst + Ch, L - 1, N - 1);
        }
        for (int32_t x = 0; x <= L - 2; ++x)
            P::store(dst + x * Ch, P::op(P::load(dst + (x + 1) * Ch), P::load(dst + x * Ch)));
        if (A > N - 1)
            P::store(dst + (L - 1) * Ch, P::op(P::load(src + (L - 1) * Ch), P::load(dst + (L - 1) * Ch)));
    }
}

// ---- Width-2 loops ---------------------------------------------------------------------------

// dst[i] = op(src[i], src[i + 1]) for i < count: single outputs until dst is 16-byte aligned,
// then two vectors per step with aligned stores, then single vectors and single outputs.
template <class Op, class T>
void rowPairBody(const T* src, T* dst, int32_t count) {
    using VO = OpLanes<Op, T>;
    constexpr int32_t n = VO::kLanes;
    int32_t i = 0;
    while (i < count && (addressOf(dst + i) & 15) != 0) {
        storeElement(dst + i, Op::apply(loadElement(src + i), loadElement(src + i + 1)));
        ++i;
    }
    for (; i + 3 * n <= count; i += 2 * n) {
        const __m128i a0 = VO::load(src + i), b0 = VO::load(src + i + 1);
        const __m128i a1 = VO::load(src + i + n), b1 = VO::load(src + i + n + 1);
        VO::storeAligned(dst + i, VO::op(a0, b0));
        VO::storeAligned(dst + i + n, VO::op(a1, b1));
    }
    for (; i + n <= count; i += n) VO::store(dst + i, VO::op(VO::load(src + i), VO::load(src + i + 1)));
    for (; i < count; ++i) storeElement(dst + i, Op::apply(loadElement(src + i), loadElement(src + i + 1)));
}

// One-channel width-2 kernel: edge outputs, the pair loop over the interior, the last output.
template <class Op, class T, void (*Body)(const T*, T*, int32_t)>
void rowPairKernel(const T* src, T* dst, int32_t L, int32_t /*W*/, int32_t A) {
    using P = Pix<Op, T, 1>;
    if (A == 0) {
        P::store(dst, P::op(P::load(src), P::load(src + 1)));
    } else {
        P::store(dst, P::load(src));
        P::store(dst + 1, P::op(P::load(src), P::load(src + 1)));
    }
    Body(src + 1, dst + A + 1, L - 2);
    if (A == 0) P::store(dst + L - 1, P::load(src + L - 1));
}

// ---- Fixed-width row kernels, 32f ------------------------------------------------------------

// The interior composition of one window starting at pixel p (x points at its first pixel). Pair
// maxima Y(k) = op(X(k), X(k + 1)) start at even pixel indices of the row; the grouping of each
// width and residue is fixed, and with it the NaN results.
template <class Op, int Ch, int W>
OZK_INLINE typename Pix<Op, float, Ch>::V window32f(const float* x, int32_t p) {
    using P = Pix<Op, float, Ch>;
    auto X = [&](int k) { return P::load(x + k * Ch); };
    auto Y = [&](int k) { return P::op(X(k), X(k + 1)); };
    auto M = [](typename P::V a, typename P::V b) { return P::op(a, b); };
    if constexpr (W == 2) {
        return M(X(0), X(1));
    } else if constexpr (W == 3) {
        if (p & 1) return M(X(0), Y(1));
        if constexpr (Ch == 1) return M(Y(0), X(2));
        else return M(X(2), Y(0));
    } else if constexpr (W == 4) {
        if (p & 1) return M(X(3), M(X(0), Y(1)));
        return M(Y(0), Y(2));
    } else if constexpr (W == 5) {
        if (p & 1) return M(X(0), M(Y(1), Y(3)));
        return M(X(4), M(Y(0), Y(2)));
    } else if constexpr (W == 6) {
        if (p & 1) return M(X(5), M(X(0), M(Y(1), Y(3))));
        return M(M(Y(0), Y(2)), Y(4));
    } else if constexpr (W == 7) {
        switch (p & 3) {
            case 1: return M(X(0), M(Y(1), M(Y(3), Y(5))));
            case 2: return M(X(6), M(Y(0), M(Y(2), Y(4))));
            case 3: return M(X(0), M(M(Y(1), Y(3)), Y(5)));
            default: return M(X(6), M(M(Y(0), Y(2)), Y(4)));
        }
    } else if constexpr (W == 9) {
        switch (p & 3) {
            case 1: return M(X(0), M(Y(1), M(M(Y(3), Y(5)), Y(7))));
            case 2: return M(X(8), M(Y(0), M(M(Y(2), Y(4)), Y(6))));
            case 3: return M(X(0), M(M(M(Y(1), Y(3)), Y(5)), Y(7)));
            default: return M(X(8), M(M(M(Y(0), Y(2)), Y(4)), Y(6)));
        }
    } else if constexpr (W == 11) {
        switch (p & 3) {
            case 1: return M(X(0), M(Y(1), M(M(Y(3), Y(5)), M(Y(7), Y(9)))));
            case 2: return M(X(10), M(Y(0), M(M(Y(2), Y(4)), M(Y(6), Y(8)))));
            case 3: return M(X(0), M(M(M(Y(1), Y(3)), M(Y(5), Y(7))), Y(9)));
            default: return M(X(10), M(M(M(Y(0), Y(2)), M(Y(4), Y(6))), Y(8)));
        }
    } else if constexpr (W == 13) {
        switch (p & 3) {
            case 1: return M(X(0), M(Y(1), M(M(M(Y(3), Y(5)), M(Y(7), Y(9))), Y(11))));
            case 2: return M(X(12), M(Y(0), M(M(M(Y(2), Y(4)), M(Y(6), Y(8))), Y(10))));
            case 3: return M(X(0), M(M(M(M(Y(1), Y(3)), M(Y(5), Y(7))), Y(9)), Y(11)));
            default: return M(X(12), M(M(M(M(Y(0), Y(2)), M(Y(4), Y(6))), Y(8)), Y(10)));
        }
    } else {
        static_assert(W == 15);
        switch (p & 7) {
            case 1: return M(X(0), M(Y(1), M(M(Y(3), Y(5)), M(M(Y(7), Y(9)), M(Y(11), Y(13))))));
            case 2: return M(X(14), M(Y(0), M(M(Y(2), Y(4)), M(M(Y(6), Y(8)), M(Y(10), Y(12))))));
            case 3: return M(X(0), M(M(M(Y(1), Y(3)), M(M(Y(5), Y(7)), M(Y(9), Y(11)))), Y(13)));
            case 4: return M(X(14), M(M(M(Y(0), Y(2)), M(M(Y(4), Y(6)), M(Y(8), Y(10)))), Y(12)));
            case 5: return M(X(0), M(Y(1), M(M(M(Y(3), Y(5)), M(Y(7), Y(9))), M(Y(11), Y(13)))));
            case 6: return M(X(14), M(Y(0), M(M(M(Y(2), Y(4)), M(Y(6), Y(8))), M(Y(10), Y(12)))));
            case 7: return M(X(0), M(M(M(M(Y(1), Y(3)), M(Y(5), Y(7))), M(Y(9), Y(11))), Y(13)));
            default: return M(X(14), M(M(M(M(Y(0), Y(2)), M(Y(4), Y(6))), M(Y(8), Y(10))), Y(12)));
        }
    }
}

// One pass of the kernel's own width: left part, the interior windows (in pairs starting at odd
// pixels while the second window of the pair ends before the last pixel; width 2: windows 1 to
// L - 2), right part.
template <class Op, int Ch, int W>
void rowFixed32fPass(const float* src, float* dst, int32_t L, int32_t A) {
    using P = Pix<Op, float, Ch>;
    const int32_t k = rowLeftPart<Op, float, Ch>(src, dst, L, W, A);
    int32_t lastWindow;
    if constexpr (W == 2) {
        lastWindow = L - 2;
    } else {
        // Largest odd q with q + W <= L - 1; the pair ends at window q + 1.
        int32_t q = L - 1 - W;
        if (q >= 1 && (q & 1) == 0) --q;
        lastWindow = q >= 1 ? q + 1 : 0;
    }
    if (k >= L) return;
    if (rowHasNoNaNOrNegativeZero(src, L * Ch)) {
        // Without NaN and -0 every grouping gives the same bits: any order will do. From 11
        // pixels on, the doubling passes load each element fewer times than the window trees.
        if constexpr (W >= 11) {
            if (L >= 2 * W) {
                rowInteriorDoubling<Op, float, Ch>(src, dst, L, W, A);
                rowRightPart<Op, float, Ch>(src, dst, L, A, L - W + A + 1);
                return;
            }
        }
        rowInteriorVec<Op, float, Ch, W>(src, dst, L, A, lastWindow);
    } else {
        for (int32_t p = 1; p <= lastWindow; ++p)
            P::store(dst + (p + A) * Ch, window32f<Op, Ch, W>(src + p * Ch, p));
    }
    rowRightPart<Op, float, Ch>(src, dst, L, A, lastWindow >= 1 ? lastWindow + A + 1 : k);
}

// Fixed-width 32f kernel of width N; the one-channel widths 7, 9, 11 and 13 also take N + 1 and
// the one-channel width 15 any wider window.
template <class Op, int Ch, int N>
void rowFixed32f(const float* src, float* dst, int32_t L, int32_t W, int32_t A) {
    using P = Pix<Op, float, Ch>;
    if (W == N) {
        rowFixed32fPass<Op, Ch, N>(src, dst, L, A);
        return;
    }
    if constexpr (N == 15) {
        rowFixed32fPass<Op, Ch, 15>(src, dst, L, A <= 14 ? A : 14);
        rowWiden<Op, float, Ch>(dst, L, W, A, 15);
    } else {
        if (A <= N - 1) {
            rowFixed32fPass<Op, Ch, N>(src, dst, L, A);
        } else {
            P::store(dst, P::identity());
            rowFixed32fPass<Op, Ch, N>(src, dst + Ch, L - 1, N - 1);
        }
        for (int32_t x = 0; x <= L - 2; ++x)
            P::store(dst + x * Ch, P::op(P::load(dst + (x + 1) * Ch), P::load(dst + x * Ch)));
        if (A > N - 1)
            P::store(dst + (L - 1) * Ch, P::op(P::load(src + (L - 1) * Ch), P::load(dst + (L - 1) * Ch)));
    }
}

}  // namespace ozk
