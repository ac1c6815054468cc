// General-mask kernels for 32f rows of one, three and four channels: one template per layout over
// the operation. Member-only masks take the shared column extremes (mask_plan.h) on every chunk
// whose window holds no NaN and no -0 (see below); every other output float folds its mask
// elements in row-major order with the same
// comparison order as the scalar form (inner: v < s ? v : s for dilation, v > s ? v : s for
// erosion; outer: acc > t ? acc : t, acc < t ? acc : t), so the block and single paths agree bit
// for bit, signed zeros included. Rows and vectors may sit at any address.
//
// Schedule:
// - C1: 4-pixel blocks while 4 pixels remain, then single pixels; C4: 2-pixel blocks while 2
//   remain, then one single pixel. Pairs of blocks share one 8-float register and up to four
//   pairs share each mask vector load; every window load is an unaligned load of exactly the
//   floats a block needs (as fast as an aligned one on aligned rows, so there is no separate
//   aligned form).
// - C3 (a stream of 3 x width floats): when 15 or more remain and pDst is a multiple of 4, single
//   floats until pDst + e is 16-byte aligned; 12-float blocks (in pairs where two remain) while
//   12 remain, with non-temporal stores when pDst is a multiple of 4 except for mask widths 4 and
//   5, and unrolled loops for mask widths 1 to 5; then one 6-float and one 4-float step where
//   they fit, then single floats.
#include <immintrin.h>

#include <cfloat>
#include <cstdint>
#include <type_traits>

#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "morphology/mask_kernels.h"
#include "morphology/mask_plan.h"

namespace ozk {
namespace {

struct Dilate {};
struct Erode {};

template <class Op>
struct FloatOp {
    static constexpr bool kDilate = std::is_same_v<Op, Dilate>;
    static constexpr float kInit = kDilate ? -FLT_MAX : FLT_MAX;
    static OZK_INLINE __m128 inner(__m128 v, __m128 s) { return kDilate ? _mm_min_ps(v, s) : _mm_max_ps(v, s); }
    static OZK_INLINE __m128 outer(__m128 acc, __m128 t) { return kDilate ? _mm_max_ps(acc, t) : _mm_min_ps(acc, t); }
    static OZK_INLINE float inner(float v, float s) { return kDilate ? minFirstIfSmaller(v, s) : maxFirstIfGreater(v, s); }
    static OZK_INLINE float outer(float acc, float t) {
        return kDilate ? maxFirstIfGreater(acc, t) : minFirstIfSmaller(acc, t);
    }
    static OZK_INLINE __m256 inner8(__m256 v, __m256 s) { return kDilate ? _mm256_min_ps(v, s) : _mm256_max_ps(v, s); }
    static OZK_INLINE __m256 outer8(__m256 acc, __m256 t) {
        return kDilate ? _mm256_max_ps(acc, t) : _mm256_min_ps(acc, t);
    }
    static OZK_INLINE __m128 init() { return _mm_set1_ps(kInit); }
};

OZK_INLINE const float* vectorAt(const void* vectors, int32_t index) {
    return reinterpret_cast<const float*>(static_cast<const uint8_t*>(vectors) + std::ptrdiff_t(index) * 16);
}
OZK_INLINE __m128 vec(const void* vectors, int32_t index) { return simd::loadu4f(vectorAt(vectors, index)); }

// One output float at stream element e; `channels` floats per mask column.
template <class Op>
OZK_INLINE void singleFloat(const float* src, int32_t srcStep, float* dst, int32_t e, int32_t channels,
                            const void* vectors, int32_t maskWidth, int32_t maskHeight) {
    using O = FloatOp<Op>;
    float acc = O::kInit;
    for (int32_t i = 0; i < maskHeight; ++i) {
        const float* row = imageRow(src, srcStep, i) + e;
        for (int32_t j = 0; j < maskWidth; ++j)
            acc = O::outer(acc, O::inner(loadElement(vectorAt(vectors, i * maskWidth + j)), loadElement(row + j * channels)));
    }
    storeElement(dst + e, acc);
}

// ---- one and four channels --------------------------------------------------------------------------

// B runs of 8 output floats (two 4-pixel blocks of C1, two 2-pixel blocks of C4) from stream
// element e, each mask vector load shared by all of them. The window of mask column j is one
// unaligned load at element e + 8b + jC: exactly the floats the run needs.
template <class Op, int C, int B>
OZK_INLINE void runs8(const float* src, int32_t srcStep, float* dst, int32_t e, const void* vectors, int32_t maskWidth,
                      int32_t maskHeight) {
    using O = FloatOp<Op>;
    __m256 acc[B];
    for (int b = 0; b < B; ++b) acc[b] = _mm256_set1_ps(O::kInit);
    for (int32_t i = 0; i < maskHeight; ++i) {
        const float* row = imageRow(src, srcStep, i) + e;
        for (int32_t j = 0; j < maskWidth; ++j) {
            const __m256 v = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(vectorAt(vectors, i * maskWidth + j)));
            for (int b = 0; b < B; ++b) acc[b] = O::outer8(acc[b], O::inner8(v, simd::loadu8f(row + j * C + 8 * b)));
        }
    }
    for (int b = 0; b < B; ++b) simd::storeu8f(dst + e + 8 * b, acc[b]);
}

// 4 output floats (one C1 block, one C4 pixel) at element e.
template <class Op, int C>
OZK_INLINE void run4(const float* src, int32_t srcStep, float* dst, int32_t e, const void* vectors, int32_t maskWidth,
                     int32_t maskHeight) {
    using O = FloatOp<Op>;
    __m128 acc = O::init();
    for (int32_t i = 0; i < maskHeight; ++i) {
        const float* row = imageRow(src, srcStep, i) + e;
        for (int32_t j = 0; j < maskWidth; ++j)
            acc = O::outer(acc, O::inner(vec(vectors, i * maskWidth + j), simd::loadu4f(row + j * C)));
    }
    simd::storeu4f(dst + e, acc);
}

// C1: 4-pixel blocks while 4 pixels remain, then single pixels. C4: 2-pixel blocks while 2
// remain, then one single pixel. Blocks go in pairs through 8-float registers, up to four pairs
// at a time.
template <class Op, int C>
void exactRow32fFlat(const float* src, int32_t srcStep, float* dst, int32_t width, const void* vectors,
                    int32_t maskWidth, int32_t maskHeight) {
    const int32_t L = width * C;
    int32_t e = 0;
    for (; L - e >= 32; e += 32) runs8<Op, C, 4>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
    for (; L - e >= 8; e += 8) runs8<Op, C, 1>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
    if (L - e >= 4) run4<Op, C>(src, srcStep, dst, e, vectors, maskWidth, maskHeight), e += 4;
    for (; e < L; ++e) singleFloat<Op>(src, srcStep, dst, e, C, vectors, maskWidth, maskHeight);
}

// ---- three channels -------------------------------------------------------------------------------

// Prefetch distances (bytes) at the start of each mask row of a block.
OZK_INLINE void prefetchRow(const float* row, int32_t maskWidth) {
    const char* p = reinterpret_cast<const char*>(row);
    if (maskWidth <= 2) {
        _mm_prefetch(p + 64, _MM_HINT_T0);
        _mm_prefetch(p + 96, _MM_HINT_T0);
    } else if (maskWidth == 3) {
        _mm_prefetch(p + 64, _MM_HINT_T0);
        _mm_prefetch(p + 96, _MM_HINT_T0);
        _mm_prefetch(p + 128, _MM_HINT_T0);
    } else {
        _mm_prefetch(p + 80, _MM_HINT_T0);
        _mm_prefetch(p + 112, _MM_HINT_T0);
        _mm_prefetch(p + 144, _MM_HINT_T0);
    }
}

// 12 output floats at element e. MW is the mask width when it is fixed (1 to 5), else 0.
template <class Op, int MW, bool Stream>
OZK_INLINE void block12C3(const float* src, int32_t srcStep, float* dst, int32_t e, const void* vectors,
                          int32_t maskWidth, int32_t maskHeight) {
    using O = FloatOp<Op>;
    const int32_t mw = MW != 0 ? MW : maskWidth;
    __m128 a0 = O::init(), a1 = a0, a2 = a0;
    for (int32_t i = 0; i < maskHeight; ++i) {
        const float* row = imageRow(src, srcStep, i) + e;
        prefetchRow(row, mw);
        for (int32_t j = 0; j < mw; ++j) {
            const __m128 v = vec(vectors, i * mw + j);
            const float* p = row + 3 * j;
            a0 = O::outer(a0, O::inner(v, simd::loadu4f(p)));
            a1 = O::outer(a1, O::inner(v, simd::loadu4f(p + 4)));
            a2 = O::outer(a2, O::inner(v, simd::loadu4f(p + 8)));
        }
    }
    if constexpr (Stream) {
        simd::stream4f(dst + e, a0);
        simd::stream4f(dst + e + 4, a1);
        simd::stream4f(dst + e + 8, a2);
    } else {
        simd::storeu4f(dst + e, a0);
        simd::storeu4f(dst + e + 4, a1);
        simd::storeu4f(dst + e + 8, a2);
    }
}

// Two 12-float blocks at element e in three 8-float registers (same loads and order per float).
template <class Op, int MW, bool Stream>
OZK_INLINE void block24C3(const float* src, int32_t srcStep, float* dst, int32_t e, const void* vectors,
                          int32_t maskWidth, int32_t maskHeight) {
    using O = FloatOp<Op>;
    const int32_t mw = MW != 0 ? MW : maskWidth;
    __m256 a[3];
    for (auto& x : a) x = _mm256_set1_ps(O::kInit);
    for (int32_t i = 0; i < maskHeight; ++i) {
        const float* row = imageRow(src, srcStep, i) + e;
        prefetchRow(row, mw);
        for (int32_t j = 0; j < mw; ++j) {
            const __m256 v = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(vectorAt(vectors, i * mw + j)));
            const float* p = row + 3 * j;
            for (int b = 0; b < 3; ++b) a[b] = O::outer8(a[b], O::inner8(v, simd::loadu8f(p + 8 * b)));
        }
    }
    for (int b = 0; b < 3; ++b) {
        if constexpr (Stream) {
            simd::stream4f(dst + e + 8 * b, simd::lo128(a[b]));
            simd::stream4f(dst + e + 8 * b + 4, simd::hi128(a[b]));
        } else {
            simd::storeu8f(dst + e + 8 * b, a[b]);
        }
    }
}

template <class Op, int MW, bool Stream>
OZK_INLINE int32_t blocksC3(const float* src, int32_t srcStep, float* dst, int32_t e, int32_t L, const void* vectors,
                            int32_t maskWidth, int32_t maskHeight) {
    for (; L - e >= 24; e += 24) block24C3<Op, MW, Stream>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
    for (; L - e >= 12; e += 12) block12C3<Op, MW, Stream>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
    return e;
}

template <class Op, bool Stream>
OZK_INLINE int32_t blocksC3ByWidth(const float* src, int32_t srcStep, float* dst, int32_t e, int32_t L,
                                   const void* vectors, int32_t maskWidth, int32_t maskHeight) {
    switch (maskWidth) {
        case 1: return blocksC3<Op, 1, Stream>(src, srcStep, dst, e, L, vectors, maskWidth, maskHeight);
        case 2: return blocksC3<Op, 2, Stream>(src, srcStep, dst, e, L, vectors, maskWidth, maskHeight);
        case 3: return blocksC3<Op, 3, Stream>(src, srcStep, dst, e, L, vectors, maskWidth, maskHeight);
        case 4: return blocksC3<Op, 4, false>(src, srcStep, dst, e, L, vectors, maskWidth, maskHeight);
        case 5: return blocksC3<Op, 5, false>(src, srcStep, dst, e, L, vectors, maskWidth, maskHeight);
        default: return blocksC3<Op, 0, Stream>(src, srcStep, dst, e, L, vectors, maskWidth, maskHeight);
    }
}

// N = 6 or 4 output floats at element e, loaded at offsets 3j.
template <class Op, int N>
OZK_INLINE void stepC3(const float* src, int32_t srcStep, float* dst, int32_t e, const void* vectors,
                       int32_t maskWidth, int32_t maskHeight) {
    using O = FloatOp<Op>;
    __m128 a0 = O::init(), a1 = a0;
    for (int32_t i = 0; i < maskHeight; ++i) {
        const float* row = imageRow(src, srcStep, i) + e;
        for (int32_t j = 0; j < maskWidth; ++j) {
            const __m128 v = vec(vectors, i * maskWidth + j);
            a0 = O::outer(a0, O::inner(v, simd::loadu4f(row + 3 * j)));
            if constexpr (N == 6)
                a1 = O::outer(a1, O::inner(v, _mm_castsi128_ps(simd::loadLow64(row + 3 * j + 4))));
        }
    }
    simd::storeu4f(dst + e, a0);
    if constexpr (N == 6) simd::storeLow64(dst + e + 4, _mm_castps_si128(a1));
}

template <class Op>
void exactRow32fC3(const float* src, int32_t srcStep, float* dst, int32_t width, const void* vectors,
                  int32_t maskWidth, int32_t maskHeight) {
    const int32_t L = 3 * width;
    int32_t e = 0;
    if (L >= 15) {
        const bool stream = isAligned(dst, 4);
        if (stream)
            for (; !isAligned(dst + e, 16); ++e) singleFloat<Op>(src, srcStep, dst, e, 3, vectors, maskWidth, maskHeight);
        e = stream ? blocksC3ByWidth<Op, true>(src, srcStep, dst, e, L, vectors, maskWidth, maskHeight)
                   : blocksC3ByWidth<Op, false>(src, srcStep, dst, e, L, vectors, maskWidth, maskHeight);
    }
    if (L - e >= 6) stepC3<Op, 6>(src, srcStep, dst, e, vectors, maskWidth, maskHeight), e += 6;
    if (L - e >= 4) stepC3<Op, 4>(src, srcStep, dst, e, vectors, maskWidth, maskHeight), e += 4;
    for (; e < L; ++e) singleFloat<Op>(src, srcStep, dst, e, 3, vectors, maskWidth, maskHeight);
}

// ---- Shared column maxima ---------------------------------------------------------------------
// Member-only masks (every vector +-FLT_MAX, as the front ends make them) of at most
// maskplan::kMaxRows x kMaxColumns run through a plan (maskplan.h) on every chunk whose window
// holds no NaN and no -0. There the definition's result is the extreme of the members clamped to
// +-FLT_MAX, in any order: non-members give +-FLT_MAX or an infinity that the start value already
// beats, and equal values have equal bits. A chunk whose window holds either is made by the
// exact row above.

template <class Op>
struct FloatPlanLanes {
    using Vec = __m256;
    static constexpr int32_t kBytes = 32;
    static constexpr bool kDilate = FloatOp<Op>::kDilate;
    static OZK_INLINE Vec load(const uint8_t* p) { return simd::loadu8f(reinterpret_cast<const float*>(p)); }
    static OZK_INLINE void store(uint8_t* p, Vec v) { simd::storeu8f(reinterpret_cast<float*>(p), v); }
    static OZK_INLINE Vec fold(Vec a, Vec b) { return kDilate ? _mm256_max_ps(a, b) : _mm256_min_ps(a, b); }
    static OZK_INLINE Vec init() { return _mm256_set1_ps(FloatOp<Op>::kInit); }
    static OZK_INLINE Vec finish(Vec a) {
        const __m256 hi = _mm256_set1_ps(FLT_MAX), lo = _mm256_set1_ps(-FLT_MAX);
        return kDilate ? _mm256_max_ps(_mm256_min_ps(a, hi), lo) : _mm256_min_ps(_mm256_max_ps(a, lo), hi);
    }
};

// Whether any of `rows` window rows holds a NaN or a -0 in bytes 0 .. bytes - 1 (at least 32).
OZK_INLINE bool holdsNaNOrNegativeZero(const uint8_t* p, int32_t srcStep, int32_t rows, int32_t bytes) {
    __m256 bad0 = _mm256_setzero_ps(), bad1 = bad0;
    auto check = [&](const uint8_t* q, __m256& bad) {
        bad = _mm256_or_ps(bad, simd::nanOrNegativeZeroBits8f(simd::loadu8f(reinterpret_cast<const float*>(q))));
    };
    for (int32_t i = 0; i < rows; ++i, p += srcStep) {
        int32_t x = 0;
        for (; bytes - x >= 64; x += 64) check(p + x, bad0), check(p + x + 32, bad1);
        for (; bytes - x >= 32; x += 32) check(p + x, bad0);
        if (x < bytes) check(p + bytes - 32, bad1);
    }
    return !simd::noBits8f(_mm256_or_ps(bad0, bad1));
}

// The row through the plan, chunk by chunk, with `exact` for the chunks it cannot take; false
// when the mask or row does not suit the plan.
template <class Op, int C, class Exact>
OZK_INLINE bool planRow32f(const float* src, int32_t srcStep, float* dst, int32_t width, const void* vectors,
                           int32_t maskWidth, int32_t maskHeight, Exact&& exact) {
    constexpr bool kDilate = FloatOp<Op>::kDilate;
    const __m128i pass = _mm_castps_si128(_mm_set1_ps(kDilate ? FLT_MAX : -FLT_MAX));
    const __m128i none = _mm_castps_si128(_mm_set1_ps(kDilate ? -FLT_MAX : FLT_MAX));
    const uint8_t* s = reinterpret_cast<const uint8_t*>(src);
    const int32_t P = 4 * C, tail = (maskWidth - 1) * P;
    return maskplan::planRow<FloatPlanLanes<Op>>(
        s, srcStep, reinterpret_cast<uint8_t*>(dst), int64_t(width) * P, P, vectors, maskWidth, maskHeight, pass, none,
        [&](int32_t c0, int32_t n) {
            if (!holdsNaNOrNegativeZero(s + c0, srcStep, maskHeight, n + tail)) return true;
            exact(src + c0 / 4, srcStep, dst + c0 / 4, n / P, vectors, maskWidth, maskHeight);
            return false;
        });
}

// The plan's float lanes with the shifts of the register column sets: the vector R bytes (k = R / 4
// floats) into the pair lo, hi, from the middle pair t = (high half of lo, low half of hi).
template <class Op>
struct FloatRegLanes : FloatPlanLanes<Op> {
    template <int R>
    static OZK_INLINE __m256 shift(__m256 hi, __m256 lo) {
        static_assert(R % 4 == 0 && R >= 0 && R < 32);
        constexpr int k = R / 4;
        if constexpr (k == 0) {
            return lo;
        } else {
            const __m256 t = _mm256_permute2f128_ps(lo, hi, 0x21);
            if constexpr (k == 4) return t;
            const __m256 a = k < 4 ? lo : t, b = k < 4 ? t : hi;
            constexpr int m = k & 3;
            if constexpr (m == 1) return _mm256_permute_ps(_mm256_blend_ps(a, b, 0x11), 0x39);
            else if constexpr (m == 2) return _mm256_shuffle_ps(a, b, 0x4E);
            else return _mm256_permute_ps(_mm256_blend_ps(a, b, 0x77), 0x93);
        }
    }
};

// The row through a register pattern (maskplan::regRow) chunk by chunk where the chunk's window
// holds no NaN and no -0, `exact` for the other chunks; false when the mask matches no pattern or
// the row is shorter than a vector.
template <class Op, int C, class Exact>
OZK_INLINE bool regRow32f(const float* src, int32_t srcStep, float* dst, int32_t width, const void* vectors,
                          int32_t maskWidth, int32_t maskHeight, Exact&& exact) {
    constexpr bool kDilate = FloatOp<Op>::kDilate;
    constexpr int P = 4 * C;
    const int64_t bytes = int64_t(width) * P;
    if (bytes < 32 || bytes > INT32_MAX) return false;
    const __m128i pass = _mm_castps_si128(_mm_set1_ps(kDilate ? FLT_MAX : -FLT_MAX));
    const __m128i none = _mm_castps_si128(_mm_set1_ps(kDilate ? -FLT_MAX : FLT_MAX));
    maskplan::RegSets rs;
    if (!maskplan::regSetsOf(vectors, srcStep, maskWidth, maskHeight, pass, none, rs)) return false;
    const bool known = maskplan::regMatches<maskplan::RegPatternCross3>(rs, maskWidth) ||
                       (4 * P <= 64 && maskplan::regMatches<maskplan::RegPatternEllipse5>(rs, maskWidth)) ||
                       (6 * P <= 64 && maskplan::regMatches<maskplan::RegPatternDisc7>(rs, maskWidth));
    if (!known) return false;
    const uint8_t* s = reinterpret_cast<const uint8_t*>(src);
    uint8_t* d = reinterpret_cast<uint8_t*>(dst);
    const int32_t total = int32_t(bytes), tail = (maskWidth - 1) * P;
    for (int32_t c0 = 0; c0 < total;) {
        const int32_t n = total - c0 <= maskplan::kLongestChunk ? total - c0 : maskplan::kChunk;
        if (!holdsNaNOrNegativeZero(s + c0, srcStep, maskHeight, n + tail))
            maskplan::regPatternRow<FloatRegLanes<Op>, P, float>(s + c0, d + c0, n, maskWidth, rs);
        else
            exact(src + c0 / 4, srcStep, dst + c0 / 4, n / P, vectors, maskWidth, maskHeight);
        c0 += n;
    }
    return true;
}

template <class Op, int C>
void maskRow32fFlat(const float* src, int32_t srcStep, float* dst, int32_t width, const void* vectors,
                    int32_t maskWidth, int32_t maskHeight) {
    if (regRow32f<Op, C>(src, srcStep, dst, width, vectors, maskWidth, maskHeight, exactRow32fFlat<Op, C>)) return;
    if (planRow32f<Op, C>(src, srcStep, dst, width, vectors, maskWidth, maskHeight, exactRow32fFlat<Op, C>)) return;
    exactRow32fFlat<Op, C>(src, srcStep, dst, width, vectors, maskWidth, maskHeight);
}

template <class Op>
void maskRow32fC3(const float* src, int32_t srcStep, float* dst, int32_t width, const void* vectors,
                  int32_t maskWidth, int32_t maskHeight) {
    if (planRow32f<Op, 3>(src, srcStep, dst, width, vectors, maskWidth, maskHeight, exactRow32fC3<Op>)) return;
    exactRow32fC3<Op>(src, srcStep, dst, width, vectors, maskWidth, maskHeight);
}

}  // namespace

void dilateMaskKernel_32f_C1(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fFlat<Dilate, 1>(s, ss, d, w, v, mw, mh); }
void dilateMaskKernel_32f_C3(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fC3<Dilate>(s, ss, d, w, v, mw, mh); }
void dilateMaskKernel_32f_C4(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fFlat<Dilate, 4>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_32f_C1(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fFlat<Erode, 1>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_32f_C3(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fC3<Erode>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_32f_C4(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fFlat<Erode, 4>(s, ss, d, w, v, mw, mh); }

}  // namespace ozk
