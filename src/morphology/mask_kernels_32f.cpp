// General-mask kernels for 32f rows of one, three and four channels: one template per layout over
// the operation. Every output float folds its mask elements in row-major order with the same
// comparison order as the scalar form (inner: v < s ? v : s for dilation, v > s ? v : s for
// erosion; outer: acc > t ? acc : t, acc < t ? acc : t), so the block and single paths agree bit
// for bit, signed zeros included. Rows and vectors may sit at any address.
//
// Schedule:
// - C1: 4-pixel blocks while 4 pixels remain, then single pixels. With mask widths of 5 or more a
//   mask row is walked in groups of four columns shifted out of two loads while four more
//   columns follow, the last one to four columns with one load each. Aligned loads and stores
//   when pSrc, srcStep and pDst are multiples of 16.
// - C3 (a stream of 3 x width floats): when 15 or more remain and pDst is a multiple of 4, single
//   floats until pDst + e is 16-byte aligned; 12-float blocks while 12 remain (non-temporal
//   stores when pDst is a multiple of 4, except for mask widths 4 and 5; unrolled loops for mask
//   widths 1 to 5); then one 6-float and one 4-float step where they fit, then single floats.
// - C4: 2-pixel blocks, one 16-byte pixel load per column shared by both pixels; one single
//   pixel. Aligned loads and stores when pSrc, srcStep and pDst are multiples of 16.
#include <immintrin.h>

#include <cfloat>
#include <cstdint>
#include <type_traits>

#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "morphology/mask_kernels.h"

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
    static OZK_INLINE __m128 init() { return _mm_set1_ps(kInit); }
};

OZK_INLINE const float* vectorAt(const void* vectors, int32_t index) {
    return reinterpret_cast<const float*>(static_cast<const uint8_t*>(vectors) + std::ptrdiff_t(index) * 16);
}
OZK_INLINE __m128 vec(const void* vectors, int32_t index) { return simd::loadu4f(vectorAt(vectors, index)); }

OZK_INLINE const float* rowAt(const float* p, int32_t step, int32_t i) {
    return byteOffset(p, std::ptrdiff_t(i) * step);
}

template <bool Aligned>
OZK_INLINE __m128 load4(const float* p) {
    if constexpr (Aligned) return simd::load4f(p);
    else return simd::loadu4f(p);
}
template <bool Aligned>
OZK_INLINE void store4(float* p, __m128 v) {
    if constexpr (Aligned) simd::store4f(p, v);
    else simd::storeu4f(p, v);
}

template <int Floats>
OZK_INLINE __m128 shiftFloats(__m128 lo, __m128 hi) {
    return _mm_castsi128_ps(_mm_alignr_epi8(_mm_castps_si128(hi), _mm_castps_si128(lo), 4 * Floats));
}

// One output float at stream element e; `channels` floats per mask column.
template <class Op>
OZK_INLINE void singleFloat(const float* src, int32_t srcStep, float* dst, int32_t e, int32_t channels,
                            const void* vectors, int32_t maskWidth, int32_t maskHeight) {
    using O = FloatOp<Op>;
    float acc = O::kInit;
    for (int32_t i = 0; i < maskHeight; ++i) {
        const float* row = rowAt(src, srcStep, i) + e;
        for (int32_t j = 0; j < maskWidth; ++j)
            acc = O::outer(acc, O::inner(loadElement(vectorAt(vectors, i * maskWidth + j)), loadElement(row + j * channels)));
    }
    storeElement(dst + e, acc);
}

// ---- one channel ----------------------------------------------------------------------------------

template <class Op, bool Aligned>
OZK_INLINE void block4C1(const float* src, int32_t srcStep, float* dst, int32_t e, const void* vectors,
                         int32_t maskWidth, int32_t maskHeight) {
    using O = FloatOp<Op>;
    __m128 acc = O::init();
    for (int32_t i = 0; i < maskHeight; ++i) {
        const float* row = rowAt(src, srcStep, i) + e;
        const int32_t v0 = i * maskWidth;
        int32_t j = 0;
        if (maskWidth >= 5) {
            __m128 a = load4<Aligned>(row);
            for (; j < maskWidth - 4; j += 4) {
                const __m128 b = load4<Aligned>(row + j + 4);
                acc = O::outer(acc, O::inner(vec(vectors, v0 + j), a));
                acc = O::outer(acc, O::inner(vec(vectors, v0 + j + 1), shiftFloats<1>(a, b)));
                acc = O::outer(acc, O::inner(vec(vectors, v0 + j + 2), shiftFloats<2>(a, b)));
                acc = O::outer(acc, O::inner(vec(vectors, v0 + j + 3), shiftFloats<3>(a, b)));
                a = b;
            }
        }
        for (; j < maskWidth; ++j) acc = O::outer(acc, O::inner(vec(vectors, v0 + j), simd::loadu4f(row + j)));
    }
    store4<Aligned>(dst + e, acc);
}

template <class Op>
void maskRow32fC1(const float* src, int32_t srcStep, float* dst, int32_t width, const void* vectors,
                  int32_t maskWidth, int32_t maskHeight) {
    const bool aligned = maskWidth >= 5 && isAligned(src, 16) && (srcStep & 15) == 0 && isAligned(dst, 16);
    int32_t e = 0;
    for (; width - e >= 4; e += 4) {
        if (aligned) block4C1<Op, true>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
        else block4C1<Op, false>(src, srcStep, dst, e, vectors, maskWidth, maskHeight);
    }
    for (; e < width; ++e) singleFloat<Op>(src, srcStep, dst, e, 1, vectors, maskWidth, maskHeight);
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
        const float* row = rowAt(src, srcStep, i) + e;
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

template <class Op, int MW, bool Stream>
OZK_INLINE int32_t blocksC3(const float* src, int32_t srcStep, float* dst, int32_t e, int32_t L, const void* vectors,
                            int32_t maskWidth, int32_t maskHeight) {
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
        const float* row = rowAt(src, srcStep, i) + e;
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
void maskRow32fC3(const float* src, int32_t srcStep, float* dst, int32_t width, const void* vectors,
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

// ---- four channels --------------------------------------------------------------------------------

template <class Op, bool Aligned>
OZK_INLINE void block2C4(const float* src, int32_t srcStep, float* dst, int32_t x, const void* vectors,
                         int32_t maskWidth, int32_t maskHeight) {
    using O = FloatOp<Op>;
    __m128 acc0 = O::init(), acc1 = acc0;
    for (int32_t i = 0; i < maskHeight; ++i) {
        const float* row = rowAt(src, srcStep, i) + 4 * x;
        __m128 p = load4<Aligned>(row);
        for (int32_t j = 0; j < maskWidth; ++j) {
            const __m128 n = load4<Aligned>(row + 4 * (j + 1));
            const __m128 v = vec(vectors, i * maskWidth + j);
            acc0 = O::outer(acc0, O::inner(v, p));
            acc1 = O::outer(acc1, O::inner(v, n));
            p = n;
        }
    }
    store4<Aligned>(dst + 4 * x, acc0);
    store4<Aligned>(dst + 4 * x + 4, acc1);
}

template <class Op>
OZK_INLINE void pixelC4(const float* src, int32_t srcStep, float* dst, int32_t x, const void* vectors,
                        int32_t maskWidth, int32_t maskHeight) {
    using O = FloatOp<Op>;
    __m128 acc = O::init();
    for (int32_t i = 0; i < maskHeight; ++i) {
        const float* row = rowAt(src, srcStep, i) + 4 * x;
        for (int32_t j = 0; j < maskWidth; ++j)
            acc = O::outer(acc, O::inner(vec(vectors, i * maskWidth + j), simd::loadu4f(row + 4 * j)));
    }
    simd::storeu4f(dst + 4 * x, acc);
}

template <class Op>
void maskRow32fC4(const float* src, int32_t srcStep, float* dst, int32_t width, const void* vectors,
                  int32_t maskWidth, int32_t maskHeight) {
    const bool aligned = isAligned(src, 16) && (srcStep & 15) == 0 && isAligned(dst, 16);
    int32_t x = 0;
    for (; width - x >= 2; x += 2) {
        if (aligned) block2C4<Op, true>(src, srcStep, dst, x, vectors, maskWidth, maskHeight);
        else block2C4<Op, false>(src, srcStep, dst, x, vectors, maskWidth, maskHeight);
    }
    if (x < width) pixelC4<Op>(src, srcStep, dst, x, vectors, maskWidth, maskHeight);
}

}  // namespace

void dilateMaskKernel_32f_C1(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fC1<Dilate>(s, ss, d, w, v, mw, mh); }
void dilateMaskKernel_32f_C3(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fC3<Dilate>(s, ss, d, w, v, mw, mh); }
void dilateMaskKernel_32f_C4(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fC4<Dilate>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_32f_C1(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fC1<Erode>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_32f_C3(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fC3<Erode>(s, ss, d, w, v, mw, mh); }
void erodeMaskKernel_32f_C4(const float* s, int32_t ss, float* d, int32_t w, const void* v, int32_t mw, int32_t mh) { maskRow32fC4<Erode>(s, ss, d, w, v, mw, mh); }

}  // namespace ozk
