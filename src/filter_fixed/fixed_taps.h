// The fixed row kernels as arithmetic forms. Each kernel is one struct: its length, the width up
// to which 32f rows are filtered element by element in double precision, the single-precision form
// of the wide rows (also the exact integer form of the 8u-to-16s kernels), and the double form.
// l2, l1, c, r1, r2 are the pixels x-2 .. x+2 of output x; p[0 .. k-1] are the pixels x-k/2 ...
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <type_traits>

#include "frame/border.h"
#include "frame/common.h"
#include "frame/simd.h"

namespace ozk::fixed {

// Eight floats in one register, with the arithmetic the forms need.
struct F8 {
    __m256 v;
    OZK_INLINE F8(__m256 x) : v(x) {}
    OZK_INLINE explicit F8(float s) : v(_mm256_set1_ps(s)) {}
};
OZK_INLINE F8 operator+(F8 a, F8 b) { return _mm256_add_ps(a.v, b.v); }
OZK_INLINE F8 operator-(F8 a, F8 b) { return _mm256_sub_ps(a.v, b.v); }
OZK_INLINE F8 operator*(F8 a, F8 b) { return _mm256_mul_ps(a.v, b.v); }

// Four floats in one register.
struct F4 {
    __m128 v;
    OZK_INLINE F4(__m128 x) : v(x) {}
    OZK_INLINE explicit F4(float s) : v(_mm_set1_ps(s)) {}
};
OZK_INLINE F4 operator+(F4 a, F4 b) { return _mm_add_ps(a.v, b.v); }
OZK_INLINE F4 operator-(F4 a, F4 b) { return _mm_sub_ps(a.v, b.v); }
OZK_INLINE F4 operator*(F4 a, F4 b) { return _mm_mul_ps(a.v, b.v); }

// Eight 16-bit integers (wrapping lane arithmetic).
struct I16x8 {
    __m128i v;
    OZK_INLINE I16x8(__m128i x) : v(x) {}
    OZK_INLINE explicit I16x8(int s) : v(_mm_set1_epi16(int16_t(s))) {}
};
OZK_INLINE I16x8 operator+(I16x8 a, I16x8 b) { return _mm_add_epi16(a.v, b.v); }
OZK_INLINE I16x8 operator-(I16x8 a, I16x8 b) { return _mm_sub_epi16(a.v, b.v); }
OZK_INLINE I16x8 operator*(I16x8 a, I16x8 b) { return _mm_mullo_epi16(a.v, b.v); }

template <class T>
OZK_INLINE T cst(float s) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, F8> || std::is_same_v<T, F4>)
        return T(s);
    else
        return T(int(s));
}

#define OZK_FORM(expr)                                      \
    template <class T>                                      \
    static OZK_INLINE T form(T l2, T l1, T c, T r1, T r2) { \
        (void)l2; (void)l1; (void)c; (void)r1; (void)r2;    \
        return expr;                                        \
    }

struct Diff3 {
    static constexpr int number = kRowDiff3, k = 3, limit32f = 20;
    OZK_FORM(r1 - l1)
    static double narrow(const double* p) { return p[2] - p[0]; }
};
struct Scharr3 {
    static constexpr int number = kRowScharr3, k = 3, limit32f = 10;
    OZK_FORM((r1 + l1) * cst<T>(3) + c * cst<T>(10))
    static double narrow(const double* p) { return p[1] * 10.0 + (p[0] + p[2]) * 3.0; }
};
struct NegDiff3 {
    static constexpr int number = kRowNegDiff3, k = 3, limit32f = 20;
    OZK_FORM(l1 - r1)
    static double narrow(const double* p) { return p[0] - p[2]; }
};
struct NegDiff5 {
    static constexpr int number = kRowNegDiff5, k = 5, limit32f = 10;
    OZK_FORM(((l1 - r1) + (l1 - r1)) + (l2 - r2))
    static double narrow(const double* p) { return (p[0] - p[4]) + (p[1] - p[3]) * 2.0; }
};
struct SecondDiff3 {
    static constexpr int number = kRowSecondDiff3, k = 3, limit32f = 10;
    OZK_FORM((r1 + l1) - (c + c))
    static double narrow(const double* p) { return (p[0] + p[2]) - p[1] * 2.0; }
};
struct SecondDiff5 {
    static constexpr int number = kRowSecondDiff5, k = 5, limit32f = 10;
    OZK_FORM((l2 + r2) - (c + c))
    static double narrow(const double* p) { return (p[0] - p[2] * 2.0) + p[4]; }
};
struct Smooth3 {
    static constexpr int number = kRowSmooth3, k = 3, limit32f = 10;
    OZK_FORM((r1 + l1) + (c + c))
    static double narrow(const double* p) { return p[1] * 2.0 + (p[0] + p[2]); }
};
struct Smooth5 {
    static constexpr int number = kRowSmooth5, k = 5, limit32f = 10;
    OZK_FORM((c * cst<T>(6) + (l2 + r2)) + (l1 + r1) * cst<T>(4))
    static double narrow(const double* p) { return (p[2] * 6.0 + ((p[1] + p[3]) * 4.0 + p[0])) + p[4]; }
};
struct Box3 {
    static constexpr int number = kRowBox3, k = 3, limit32f = 10;
    OZK_FORM((r1 + l1) + c)
    static double narrow(const double* p) { return (p[0] + p[1]) + p[2]; }
};
struct Box5 {
    static constexpr int number = kRowBox5, k = 5, limit32f = 10;
    OZK_FORM((c + (l2 + r2)) + (l1 + r1))
    static double narrow(const double* p) { return (((p[0] + p[1]) + p[2]) + p[3]) + p[4]; }
};
// Two planes: the pair sum, and eight times the centre pixel.
struct Laplace3 {
    static constexpr int number = kRowLaplace3, k = 3, limit32f = 10;
    OZK_FORM(r1 + l1)
    template <class T>
    static OZK_INLINE T form2(T c) { return c * cst<T>(8); }
    static double narrow(const double* p) { return p[0] + p[2]; }
    static double narrow2(const double* p) { return p[1] * 8.0; }
    // The column form over the pair sums of the rows above and below and the middle row's second
    // plane (8 x centre).
    template <class T>
    static OZK_INLINE T column(T above, T below, T centre8) { return cst<T>(2) * (above + below) - centre8; }
};
#undef OZK_FORM

template <class K>
constexpr bool kTwoPlanes = K::number == kRowLaplace3;

// Border variants of the wide rows (entries of the border-kernel table).
enum Variant { kConstant = 0, kReplicate = 1, kWrap = 2, kReflect = 3, kReflectEdge = 4 };

// The outside pixels of a wide row (width w > 2 * anchor A) by the border rule: left[0] = p(-1),
// left[1] = p(-2), right[0] = p(w), right[1] = p(w + 1). A side whose memory flag is set is read
// beside the row. The positions are resolved once for all rows of a call.
template <int E, int A>
struct WideOutside {
    int32_t pos[4];     // of p(-1), p(w), p(-2), p(w + 1)
    bool constant[4];   // the border value instead
    WideOutside(int w, int32_t border) {
        const border::Axis axis(w, E, (border & ozkEdgeMemLeft) ? A : 0, (border & ozkEdgeMemRight) ? A : 0);
        const int32_t at[4] = {-1, w, -2, w + 1};
        for (int i = 0; i < 4; ++i) {
            const border::Source from = axis.resolve(i < 2 || A == 2 ? at[i] : at[i - 2]);
            pos[i] = from.pos;
            constant[i] = from.constant;
        }
    }
    template <class T>
    OZK_INLINE void load(const T* s, T value, T* left, T* right) const {
        left[0] = constant[0] ? value : s[pos[0]];
        right[0] = constant[1] ? value : s[pos[1]];
        if constexpr (A == 2) {
            left[1] = constant[2] ? value : s[pos[2]];
            right[1] = constant[3] ? value : s[pos[3]];
        }
    }
};

// A pixel of the row extended by its outside pixels (WideOutside).
template <class T>
OZK_INLINE T extended(const T* s, int w, const T* left, const T* right, int x) {
    if (x < 0) return x == -1 ? left[0] : left[1];
    if (x >= w) return x == w ? right[0] : right[1];
    return s[x];
}

// Lane policies of the wide rows: 32f rows in eight float lanes, 8u rows widened to eight 16-bit
// lanes of exact integer sums.
struct Lanes32f {
    using In = float;
    using Out = float;
    using Scalar = float;
    using Vec = F8;
    static OZK_INLINE Vec load(const In* p) { return simd::loadu8f(p); }
    static OZK_INLINE void store(Out* p, Vec v) { simd::storeu8f(p, v.v); }
};
struct Lanes8u16s {
    using In = uint8_t;
    using Out = int16_t;
    using Scalar = int;
    using Vec = I16x8;
    static OZK_INLINE Vec load(const In* p) { return simd::load8As16(p); }
    static OZK_INLINE void store(Out* p, Vec v) { simd::storeu(p, v.v); }
};

// One wide row: outputs 0 .. w-1 of kernel K with the outside pixels of variant E; the interior
// eight at a time from the row itself, the ends one at a time.
template <class K, int E, class L>
OZK_INLINE void wideRow(const typename L::In* s, typename L::Out* out, typename L::Out* out2, int w,
                        typename L::In value, const WideOutside<E, K::k / 2>& outside) {
    using Sc = typename L::Scalar;
    using V = typename L::Vec;
    constexpr int a = K::k / 2;
    typename L::In left[2] = {}, right[2] = {};
    outside.load(s, value, left, right);
    auto emitScalar = [&](int x) {
        const Sc c = extended(s, w, left, right, x);
        const Sc l1 = extended(s, w, left, right, x - 1);
        const Sc r1 = extended(s, w, left, right, x + 1);
        const Sc l2 = a == 2 ? Sc(extended(s, w, left, right, x - 2)) : c;
        const Sc r2 = a == 2 ? Sc(extended(s, w, left, right, x + 2)) : c;
        out[x] = typename L::Out(K::form(l2, l1, c, r1, r2));
        if constexpr (kTwoPlanes<K>) out2[x] = typename L::Out(K::form2(c));
    };
    for (int x = 0; x < a; ++x) emitScalar(x);
    int x = a;
    for (; x + 8 <= w - a; x += 8) {
        const V c = L::load(s + x);
        const V l1 = L::load(s + x - 1);
        const V r1 = L::load(s + x + 1);
        const V l2 = a == 2 ? L::load(s + x - 2) : c;
        const V r2 = a == 2 ? L::load(s + x + 2) : c;
        L::store(out + x, K::form(l2, l1, c, r1, r2));
        if constexpr (kTwoPlanes<K>) L::store(out2 + x, K::form2(c));
    }
    for (; x < w; ++x) emitScalar(x);
}

// The rows of a wide-row variant: rowCount rows of w = n + anchor outputs, gapBytes from the end of
// one source row to the start of the next; the Laplace3 second plane planeOffsetBytes after each
// row. The reflected first differences subtract pixel w-2 from itself at the last output, which is
// stored as +0 (the float rows would otherwise give NaN for an infinite pixel).
template <class K, int E, class L>
OZK_INLINE void wideRows(const typename L::In* src, typename L::Out* const* rows, int32_t n, int32_t rowCount,
                         int32_t gapBytes, int32_t planeOffsetBytes, typename L::In value, int32_t border) {
    const int w = n + K::k / 2;
    const WideOutside<E, K::k / 2> outside(w, border);
    for (int32_t i = 0; i < rowCount; ++i) {
        typename L::Out* out = rows[i];
        typename L::Out* out2 = kTwoPlanes<K> ? byteOffset(out, planeOffsetBytes) : nullptr;
        wideRow<K, E, L>(src, out, out2, w, value, outside);
        if constexpr (E == kReflect && (K::number == kRowDiff3 || K::number == kRowNegDiff3))
            if (!(border & ozkEdgeMemRight)) out[w - 1] = 0;
        src = byteOffset(src + w, gapBytes);
    }
}

}  // namespace ozk::fixed
