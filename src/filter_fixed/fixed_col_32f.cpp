// Fixed column kernels for 32f ring rows. Every operation rounds in single precision; the vector
// groups and the per-pixel tail of a row associate some sums differently, and both forms are kept
// exactly. The groups depend only on the width, never on where the destination lies.
#include <immintrin.h>

#include <cstddef>

#include "filter_fixed/fixed_kernels.h"
#include "filter_fixed/fixed_taps.h"
#include "frame/simd.h"
#include "frame/saturate.h"

namespace ozk {
namespace fixed {
namespace {

// Ring-row accessors for one output row: r[j] is window row j.
template <class T>
OZK_INLINE T at(const float* row, int i);
// The type chooses the load, so one expression text compiles to eight, four or one pixel. This
// form reads elements i to i+7 with no alignment demand; the caller keeps that range inside the
// row.
template <>
OZK_INLINE F8 at<F8>(const float* row, int i) { return simd::loadu8f(row + i); }
template <>
OZK_INLINE F4 at<F4>(const float* row, int i) { return simd::loadu4f(row + i); }
template <>
OZK_INLINE float at<float>(const float* row, int i) { return row[i]; }

// Each column kernel: k, the vector group G, the vector form and the per-pixel form.
#define OZK_COL_FORMS(vecExpr, pixExpr)                                                 \
    template <class T>                                                                  \
    static OZK_INLINE T vec(const float* const* r, int i, int plane) {                  \
        (void)plane;                                                                    \
        return vecExpr;                                                                 \
    }                                                                                   \
    static OZK_INLINE float pix(const float* const* r, int i, int plane) {             \
        (void)plane;                                                                    \
        using T = float;                                                                \
        return pixExpr;                                                                 \
    }
// Relies on T, r and i being in scope where it expands, which is why the per-pixel form declares T
// as float.
#define R(j) at<T>(r[j], i)

// The outer rows are added before the multiplication. Multiplying each by 3 first would round
// differently.
struct CScharr3 { static constexpr int k = 3, G = 8; static constexpr bool adds = false;
    OZK_COL_FORMS((R(0) + R(2)) * T(3.0f) + R(1) * T(10.0f), (R(0) + R(2)) * T(3.0f) + R(1) * T(10.0f)) };
struct CDiff3 { static constexpr int k = 3, G = 8; static constexpr bool adds = false;
    OZK_COL_FORMS(R(2) - R(0), R(2) - R(0)) };
// The groups add the outer rows to each other first, the tail adds them one at a time. With rows
// 2^24, 0.5, -2^24 the group form gives 1 + 0 = 1, while the tail loses the 1 against 2^24 and
// gives 0.
struct CSmooth3 { static constexpr int k = 3, G = 8; static constexpr bool adds = false;
    OZK_COL_FORMS((R(1) + R(1)) + (R(0) + R(2)), ((R(1) + R(1)) + R(0)) + R(2)) };
// The group form adds the outer pair last as one value; the per-pixel form below adds the top row
// early and the bottom row at the very end. Rearranging either changes low bits.
#define OZK_SMOOTH5_VEC ((R(0) + R(4)) + (T(6.0f) * R(2) + T(4.0f) * (R(1) + R(3))))
#define OZK_SMOOTH5_PIX (((T(6.0f) * R(2) + R(0)) + T(4.0f) * (R(1) + R(3))) + R(4))
// G = 4 lets the vector form reach the last multiple of four. At width 13 pixels 0 to 11 use it
// and pixel 12 the per-pixel form; with G = 8 pixels 8 to 12 would be per-pixel.
struct CSmooth5 { static constexpr int k = 5, G = 4; static constexpr bool adds = false;
    OZK_COL_FORMS(OZK_SMOOTH5_VEC, OZK_SMOOTH5_PIX) };
struct CDiff5 { static constexpr int k = 5, G = 8; static constexpr bool adds = false;
    OZK_COL_FORMS((R(4) - R(0)) + T(2.0f) * (R(3) - R(1)), (R(4) - R(0)) + T(2.0f) * (R(3) - R(1))) };
struct CSecondDiff3 { static constexpr int k = 3, G = 8; static constexpr bool adds = false;
    OZK_COL_FORMS((R(0) + R(2)) - (R(1) + R(1)), (R(0) + R(2)) - (R(1) + R(1))) };
// Rows 1 and 3 have zero weight and are not read at all, so a NaN or infinity there does not reach
// the result.
struct CSecondDiff5 { static constexpr int k = 5, G = 8; static constexpr bool adds = false;
    OZK_COL_FORMS((R(0) + R(4)) - T(2.0f) * R(2), (R(0) + R(4)) - T(2.0f) * R(2)) };
// The middle row's second plane starts at element plane.
struct CLaplace3 { static constexpr int k = 3, G = 8; static constexpr bool adds = false;
    // The top and bottom rows are read at i, the middle row at plane + i; the arithmetic itself
    // comes from Laplace3, so both forms follow any change made there.
    OZK_COL_FORMS(Laplace3::column<T>(R(0), R(2), at<T>(r[1] + plane, i)),
                  Laplace3::column<T>(R(0), R(2), at<T>(r[1] + plane, i))) };
struct CSmooth5Add { static constexpr int k = 5, G = 4; static constexpr bool adds = true;
    OZK_COL_FORMS(OZK_SMOOTH5_VEC, OZK_SMOOTH5_PIX) };
// The sum is formed top to bottom and scaled once, the same way in both forms, so the group
// boundary does not show in the result.
struct CBoxMean3 { static constexpr int k = 3, G = 8; static constexpr bool adds = false;
    OZK_COL_FORMS(T(0.11111111f) * ((R(0) + R(1)) + R(2)), T(0.11111111f) * ((R(0) + R(1)) + R(2))) };
// A subtraction from +0 in the groups (a zero sum gives +0), a sign flip per pixel (+0 gives -0).
struct CNegSmooth3 { static constexpr int k = 3, G = 8; static constexpr bool adds = false;
    // Each form negates the matching form of CSmooth3, so nonzero results are its exact negatives,
    // pixel for pixel.
    OZK_COL_FORMS(T(0.0f) - ((R(1) + R(1)) + (R(0) + R(2))), -(((R(1) + R(1)) + R(0)) + R(2))) };
struct CNegSmooth5 { static constexpr int k = 5, G = 4; static constexpr bool adds = false;
    OZK_COL_FORMS(T(0.0f) - OZK_SMOOTH5_VEC, -(OZK_SMOOTH5_PIX)) };
#undef R
#undef OZK_COL_FORMS

template <class K>
void colRows32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                int32_t fitsInCache) {
    const int plane = laplacePlane_32f(width);
    // End of the pixels that take the vector form, a multiple of G. It must not depend on
    // alignment, or the same image would give different low bits at another address.
    const int vecEnd = width - width % K::G;
    bool streamed = false;
    for (int32_t j = 0; j < rowCount; ++j, dst += dstStep) {
        // The window rows in locals: stores to the destination cannot then force their reload.
        const float* r[5];
        // Five slots suffice for the longest kernel here; a 3-tap kernel fills and reads three.
        for (int i = 0; i < K::k; ++i) r[i] = window[j + i];
        // This establishes 16-byte alignment alone, also for the eight-wide stores below, so those
        // cannot count on 32.
        const bool stream = fitsInCache == 0 && isAligned(dst, 16);
        streamed |= stream;
        int i = 0;
        for (; i + 8 <= vecEnd; i += 8) {
            __m256 v = K::template vec<F8>(r, i, plane).v;
            if constexpr (K::adds) v = _mm256_add_ps(simd::loadu8f(dst + i), v);
            simd::storeOrStream8f(dst + i, v, stream);
        }
        // Has work only when G is 4: for G = 8 the loop above already ends at vecEnd. It uses the
        // same vector expression, so four lanes round as eight do.
        for (; i < vecEnd; i += 4) {  // a last group of four (G = 4)
            __m128 v = K::template vec<F4>(r, i, plane).v;
            if constexpr (K::adds) v = _mm_add_ps(simd::loadu4f(dst + i), v);
            simd::storeOrStream4f(dst + i, v, stream);
        }
        for (; i < width; ++i) {
            float v = K::pix(r, i, plane);
            // The whole tap sum is rounded before the destination is added, as in the groups;
            // folding dst[i] into the sum would change the rounding.
            if constexpr (K::adds) v = dst[i] + v;
            dst[i] = v;
        }
    }
    (void)streamed;
    // Issued on each call, even when no row was streamed, so that streamed pixels are ordered
    // before later stores.
    simd::fence();
}

// The 5x5 mean works on pairs of rows that share the inner sum of four window rows; an odd last
// row has forms of its own.
void colBoxMean5Rows32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                        int32_t fitsInCache) {
    const int vecEnd = width - width % 4;
    const float f = 0.04f;
    int32_t j = 0;
    // Row j needs r[0] to r[4] and row j+1 needs r[1] to r[5], so r[1] to r[4] are summed once for
    // both. Five rows run as pairs (0, 1) and (2, 3), with row 4 left for the odd case.
    for (; j + 2 <= rowCount; j += 2) {
        const float* const* r = window + j;
        // Widening before the multiplication keeps large offsets from overflowing 32 bits.
        float* d0 = dst + std::ptrdiff_t(j) * dstStep;
        float* d1 = d0 + dstStep;
        // One flag serves both rows, so both must be aligned; a step that is no multiple of four
        // floats sends the pair through ordinary stores.
        const bool stream = fitsInCache == 0 && isAligned(d0, 16) && isAligned(d1, 16);
        int i = 0;
        for (; i < vecEnd; i += 4) {
            const __m128 s = _mm_add_ps(_mm_add_ps(simd::loadu4f(r[1] + i), simd::loadu4f(r[2] + i)),
                                        _mm_add_ps(simd::loadu4f(r[3] + i), simd::loadu4f(r[4] + i)));
            const __m128 vf = _mm_set1_ps(f);
            simd::storeOrStream4f(d0 + i, _mm_mul_ps(vf, _mm_add_ps(s, simd::loadu4f(r[0] + i))), stream);
            // The second row swaps the top window row for r[5], the row below the first one's
            // window.
            simd::storeOrStream4f(d1 + i, _mm_mul_ps(vf, _mm_add_ps(s, simd::loadu4f(r[5] + i))), stream);
        }
        for (; i < width; ++i) {
            d0[i] = f * ((((r[0][i] + r[1][i]) + r[2][i]) + r[3][i]) + r[4][i]);
            // The sum starts with r[5], not r[1], which mirrors the line above; adding the rows in
            // window order could round differently.
            d1[i] = f * ((((r[5][i] + r[1][i]) + r[2][i]) + r[3][i]) + r[4][i]);
        }
    }
    // Here the top row joins r[1] + r[2] before r[3] + r[4] is added, whereas a pair adds it last.
    // A row can thus differ in its low bits depending on whether it ends an odd rowCount or
    // belongs to a pair.
    if (j < rowCount) {
        const float* const* r = window + j;
        float* d0 = dst + std::ptrdiff_t(j) * dstStep;
        const bool stream = fitsInCache == 0 && isAligned(d0, 16);
        int i = 0;
        for (; i < vecEnd; i += 4) {
            const __m128 a = _mm_add_ps(simd::loadu4f(r[3] + i), simd::loadu4f(r[4] + i));
            const __m128 b = _mm_add_ps(_mm_add_ps(simd::loadu4f(r[1] + i), simd::loadu4f(r[2] + i)),
                                        simd::loadu4f(r[0] + i));
            simd::storeOrStream4f(d0 + i, _mm_mul_ps(_mm_set1_ps(f), _mm_add_ps(a, b)), stream);
        }
        // Uses the same association as the first row of a pair, so in the last width % 4 pixels
        // the odd row does not differ.
        for (; i < width; ++i) d0[i] = f * ((((r[0][i] + r[1][i]) + r[2][i]) + r[3][i]) + r[4][i]);
    }
    simd::fence();
}

}  // namespace
}  // namespace fixed

// In these wrappers the unnamed pointer is unused and dstStep counts floats, not bytes.
void colScharr3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                          void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CScharr3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colDiff3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                        void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CDiff3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colSmooth3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                          void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CSmooth3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colSmooth5Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                          void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CSmooth5>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colDiff5Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                        void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CDiff5>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colSecondDiff3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                              int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CSecondDiff3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colSecondDiff5Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                              int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CSecondDiff5>(window, dst, dstStep, width, rowCount, fitsInCache);
}
// The second plane is located from the width, so pass the width the ring rows were built with.
void colLaplace3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                           void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CLaplace3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
// Reads the destination before writing it, so it must hold valid values on entry.
void colSmooth5AddKernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CSmooth5Add>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colBoxMean3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                           void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CBoxMean3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colNegSmooth3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CNegSmooth3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colNegSmooth5Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows32f<fixed::CNegSmooth5>(window, dst, dstStep, width, rowCount, fitsInCache);
}
// Pairs are counted from the first row of the call. Splitting an image at an odd row therefore
// changes which rows share a sum, and possibly their low bits; splitting at even rows keeps the
// pairing.
void colBoxMean5Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                           void*, int32_t fitsInCache) {
    fixed::colBoxMean5Rows32f(window, dst, dstStep, width, rowCount, fitsInCache);
}

}  // namespace ozk
