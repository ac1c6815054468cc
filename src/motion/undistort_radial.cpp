// Radial undistortion: the buffer-size query, the twelve kernels (one template over element type,
// channel count and buffer use) and the six exports.
//
// Every kernel computes source positions eight pixels at a time and runs all of its arithmetic
// rounding toward zero. The evaluation order of rx², ry² and t depends on the kernel:
//   unbuffered:          rx² = (ifx2 · dx) · dx, ry² = (ify2 · dy) · dy, t = qx + (c · rx² + Ry)
//   buffered 8u / 16u:   rx² = (dx · dx) · ifx2, ry² = (ify2 · dy) · dy, t = qx + (c · rx² + Ry)
//   buffered 32f:        rx² = (dx · dx) · ifx2, ry² = (dy · dy) · ify2, t = c · rx² + (qx + Ry)
// with c = twoK2 · ry², Ry = (k2 · ry² + k1) · ry², qx = (k2 · rx² + k1) · rx². A pixel is written
// only when 0 <= xs < width - 1 and 0 <= ys < height - 1 (a NaN position is outside).
#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "motion/undistort.h"

namespace ozk {
namespace {

// Float products and sums round at every step, so regrouping the same factors changes low bits.
// The chosen order is part of a kernel's result, and swapping two operands' grouping while tidying
// would alter output pixels near a rounding boundary.
enum class RadialOrder { Plain, BufInt, Buf32f };

// The work buffer: six float arrays of W4 elements (W4 = width rounded up to 4), back to back.
enum RadialArray : int { kArrayDx = 0, kArrayRx2, kArrayQx, kArrayXs, kArrayYs, kArrayInside };

// The nesting of these calls spells out the order of evaluation, and so the order of rounding.
// Keep it when editing the expressions below.
OZK_INLINE __m256 add(__m256 a, __m256 b) { return _mm256_add_ps(a, b); }
OZK_INLINE __m256 sub(__m256 a, __m256 b) { return _mm256_sub_ps(a, b); }
OZK_INLINE __m256 mul(__m256 a, __m256 b) { return _mm256_mul_ps(a, b); }

// n runs from 1 to 8, since callers take min(8, width - x0) with x0 < width.
OZK_INLINE __m256 loadN(const float* p, int n) { return n == 8 ? simd::loadu8f(p) : simd::loadPartial8f(p, n); }
// A full store on a short group would run into the next array of the work buffer. With width 9 the
// arrays are 12 floats apart, so eight floats written at x0 = 8 of the dx array would overwrite
// the first four rx² values, which the first group has already stored.
OZK_INLINE void storeN(float* p, __m256 v, int n) {
    if (n == 8)
        simd::storeu8f(p, v);
    else
        simd::storePartial8f(p, v, n);
}

// The six elements of two neighbouring three-channel pixels at p as two four-lane float vectors
// (channels 0..2 in lanes 0..2; lane 3 is not used). Nothing past the six elements is read.
OZK_INLINE void loadPair3(const uint8_t* p, __m128& a, __m128& b) {
    // Four bytes plus two bytes make up exactly the six needed. The right-hand pixel can be the
    // last one of the last source row, so a wider load could leave the image.
    const __m128i v = _mm_or_si128(simd::loadLow32(p), _mm_slli_si128(simd::loadLow16(p + 4), 4));
    a = _mm_cvtepi32_ps(simd::widen8u32(v));
    // Dropping three bytes brings the second pixel's channels into lanes 0..2.
    b = _mm_cvtepi32_ps(simd::widen8u32(_mm_srli_si128(v, 3)));
}
OZK_INLINE void loadPair3(const uint16_t* p, __m128& a, __m128& b) {
    // Same scheme with 16-bit elements: four from the low half, two placed at byte 8, and a shift
    // of 6 bytes to step over one pixel.
    const __m128i v = _mm_or_si128(simd::loadLow64(p), _mm_slli_si128(simd::loadLow32(p + 4), 8));
    a = _mm_cvtepi32_ps(simd::widenLo16u32(v));
    b = _mm_cvtepi32_ps(simd::widenLo16u32(_mm_srli_si128(v, 6)));
}
OZK_INLINE void loadPair3(const float* p, __m128& a, __m128& b) {
    // The selector 0x20 puts the single loaded float into lane 2 and leaves lanes 0 and 1 as they
    // were.
    a = _mm_insert_ps(_mm_castsi128_ps(simd::loadLow64(p)), _mm_load_ss(p + 2), 0x20);
    b = _mm_insert_ps(_mm_castsi128_ps(simd::loadLow64(p + 3)), _mm_load_ss(p + 5), 0x20);
}

// Stores lanes 0..2 (int32 results for 8u / 16u, floats for 32f) as one three-channel pixel.
OZK_INLINE void storePixel3(uint8_t* d, __m128i v) {
    // The four-byte result carries an unused fourth lane. Only two bytes and then one are written,
    // because a four-byte store would change the first channel of the next pixel, which may have
    // to stay untouched or may lie past the row.
    const int32_t bytes = _mm_cvtsi128_si32(simd::packSat16s8u(simd::packSat32s16u(v, v), v));
    std::memcpy(d, &bytes, 2);
    d[2] = uint8_t(bytes >> 16);
}
OZK_INLINE void storePixel3(uint16_t* d, __m128i v) {
    // The pack saturates to the unsigned range, so results from 32768 to 65535 survive; a signed
    // pack would clip them at 32767.
    const __m128i e = simd::packSat32s16u(v, v);
    simd::storeLow32(d, e);
    d[2] = uint16_t(_mm_extract_epi16(e, 2));
}
OZK_INLINE void storePixel3(float* d, __m128 v) {
    simd::storeLow64(d, _mm_castps_si128(v));
    // Moving the high half down puts lane 2 first, so twelve bytes are written and lane 3 is
    // dropped.
    _mm_store_ss(d + 2, _mm_movehl_ps(v, v));
}

// Lane j's interpolation weights and the element offset of its upper-left neighbour.
struct GroupWeights {
    // The first digit of a weight's name is the step in x, the second the step in y: w10 belongs
    // to the right neighbour, w01 to the one below. All eight slots are filled for every group,
    // but those of lanes outside the image hold values that must not be used.
    alignas(32) float w00[8], w10[8], w01[8], w11[8];
    // Whole source column and row of the upper-left neighbour, in pixels; the caller turns them
    // into an element offset with the stride and channel count.
    alignas(32) int32_t ix[8], iy[8];
};

// One inside pixel: its C channels from the four neighbours at p (row below at S elements).
// Sequential: the 32f sum ((p00 w00 + p10 w10) + p01 w01) + p11 w11 of the three-channel buffered
// kernel's row tails.
template <class T, int C>
OZK_INLINE void interpolatePixel(const T* p, std::ptrdiff_t S, const GroupWeights& g, int j, bool sequential, T* d) {
    // The caller must have established that the pixel to the right and the row below exist, as all
    // four neighbours are read whatever their weights.
    constexpr bool kFloat = std::is_same_v<T, float>;
    if constexpr (C == 1) {
        const float a = float(p[0]), b = float(p[1]), e = float(p[S]), f = float(p[S + 1]);
        const float w00 = g.w00[j], w10 = g.w10[j], w01 = g.w01[j], w11 = g.w11[j];
        // Floats are summed row by row, integers column by column. Integers then get 0.5 added and
        // are truncated, which rounds halves up: neighbours 10, 20, 30, 40 with weights 0.375,
        // 0.125, 0.375, 0.125 give (3.75 + 11.25) + (2.5 + 5) + 0.5 = 23. Rounding toward zero
        // keeps the weighted sum from exceeding the largest neighbour, so the cast needs no clamp.
        if constexpr (kFloat)
            d[0] = (a * w00 + b * w10) + (e * w01 + f * w11);
        else
            d[0] = T(int32_t((a * w00 + e * w01) + (b * w10 + f * w11) + 0.5f));
    } else {
        __m128 a, b, e, f;
        loadPair3(p, a, b);
        loadPair3(p + S, e, f);
        const __m128 w00 = _mm_set1_ps(g.w00[j]), w10 = _mm_set1_ps(g.w10[j]);
        const __m128 w01 = _mm_set1_ps(g.w01[j]), w11 = _mm_set1_ps(g.w11[j]);
        if constexpr (kFloat) {
            const __m128 top = _mm_add_ps(_mm_mul_ps(a, w00), _mm_mul_ps(b, w10));
            // Both forms add the same four products; only the grouping, and with it the last bits,
            // differs.
            const __m128 v = sequential ? _mm_add_ps(_mm_add_ps(top, _mm_mul_ps(e, w01)), _mm_mul_ps(f, w11))
                                        : _mm_add_ps(top, _mm_add_ps(_mm_mul_ps(e, w01), _mm_mul_ps(f, w11)));
            storePixel3(d, v);
        } else {
            // Grouped as in the single-channel integer case, so a channel gets the same value in
            // either layout.
            const __m128 v = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, w00), _mm_mul_ps(e, w01)),
                                        _mm_add_ps(_mm_mul_ps(b, w10), _mm_mul_ps(f, w11)));
            storePixel3(d, _mm_cvttps_epi32(_mm_add_ps(v, _mm_set1_ps(0.5f))));
        }
    }
}

// Works backwards from each destination pixel to a source position, then blends the four pixels
// around it. Pixels whose position falls outside keep their old destination contents, so a caller
// wanting a background must fill it beforehand. Source reads are scattered, so working in place
// would pick up pixels already overwritten. With Buffered set, buf must hold six arrays of W4
// floats.
template <class T, int C, bool Buffered>
void undistortRadial(const T* src, T* dst, float* buf, const UndistortRadialState* st, int32_t dstPad,
                     int32_t height, int32_t width, int32_t srcStride) {
    constexpr bool kFloat = std::is_same_v<T, float>;
    constexpr RadialOrder kOrder = !Buffered ? RadialOrder::Plain : kFloat ? RadialOrder::Buf32f : RadialOrder::BufInt;
    // Must precede all arithmetic here, the column pass included; the constants in st were already
    // derived under the caller's rounding mode.
    RoundTowardZeroScope towardZero;

    const __m256 lanes = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    const __m256 negCx = _mm256_set1_ps(st->negCx), ifx2 = _mm256_set1_ps(st->ifx2);
    const __m256 k1 = _mm256_set1_ps(st->k1), k2 = _mm256_set1_ps(st->k2);
    const __m256 lastColumn = _mm256_set1_ps(st->lastColumn), lastRow = _mm256_set1_ps(st->lastRow);
    // For width 10 the arrays are 12 floats apart and start at 0, 12, 24, 36, 48 and 60, 72 floats
    // in total.
    const std::ptrdiff_t w4 = std::ptrdiff_t(roundUpTo(width, 4));
    float* array[6] = {};
    for (int a = 0; a < 6; ++a) array[a] = Buffered ? buf + a * w4 : nullptr;

    if constexpr (Buffered) {
        // dx, rx² and qx depend on the column alone, so one pass before the rows serves the whole
        // image.
        for (int32_t x0 = 0; x0 < width; x0 += 8) {
            const int n = int(std::min<int32_t>(8, width - x0));
            // Column first, then negCx: the same grouping as the unbuffered path, so dx is
            // identical in both.
            const __m256 dx = add(add(_mm256_set1_ps(float(x0)), lanes), negCx);
            const __m256 rx2 = mul(mul(dx, dx), ifx2);
            const __m256 qx = mul(add(mul(k2, rx2), k1), rx2);
            storeN(array[kArrayDx] + x0, dx, n);
            storeN(array[kArrayRx2] + x0, rx2, n);
            storeN(array[kArrayQx] + x0, qx, n);
        }
    }

    const std::ptrdiff_t S = srcStride;
    // Equals the destination step in bytes, since the export defines the pad as step minus row
    // bytes. Computed in pointer width so that wide rows do not overflow 32 bits.
    const std::ptrdiff_t rowAdvance = std::ptrdiff_t(width) * C * std::ptrdiff_t(sizeof(T)) + dstPad;
    // First column of the incomplete group of four at the row's end: 8 for width 10, and width
    // itself when it divides by four, which leaves no tail.
    const int32_t tail = width - width % 4;
    GroupWeights g;
    // Only dst moves from row to row. src stays at the image origin because source offsets are
    // computed from absolute coordinates.
    for (int32_t row = 0; row < height; ++row, dst = byteOffset(dst, rowAdvance)) {
        const float y = float(row);
        const float dy = y + st->negCy;
        const float ry2 = kOrder == RadialOrder::Buf32f ? (dy * dy) * st->ify2 : (st->ify2 * dy) * dy;
        // With r² = rx² + ry², the factor k1 · r² + k2 · r⁴ splits into a column part qx, a row
        // part Ry and the cross term c · rx². For k1 = 0.1, k2 = 0.01, rx² = 1, ry² = 2 the parts
        // are 0.11 + 0.24 + 0.04 = 0.39, the same as 0.1 · 3 + 0.01 · 9.
        const float c = st->twoK2 * ry2;
        const float ry = (st->k2 * ry2 + st->k1) * ry2;
        const __m256 yv = _mm256_set1_ps(y), dyv = _mm256_set1_ps(dy), cv = _mm256_set1_ps(c), ryv = _mm256_set1_ps(ry);

        for (int32_t x0 = 0; x0 < width; x0 += 8) {
            const int n = int(std::min<int32_t>(8, width - x0));
            const __m256 xv = add(_mm256_set1_ps(float(x0)), lanes);
            __m256 dx, rx2, qx;
            if constexpr (Buffered) {
                dx = loadN(array[kArrayDx] + x0, n);
                rx2 = loadN(array[kArrayRx2] + x0, n);
                qx = loadN(array[kArrayQx] + x0, n);
            } else {
                dx = add(xv, negCx);
                rx2 = mul(mul(ifx2, dx), dx);
                qx = mul(add(mul(k2, rx2), k1), rx2);
            }
            const __m256 t = kOrder == RadialOrder::Buf32f ? add(mul(cv, rx2), add(qx, ryv)) : add(qx, add(mul(cv, rx2), ryv));
            // The offset from the principal point is already in pixels, so scaling it by t and
            // adding the pixel's own coordinate gives the source position without multiplying by
            // the focal length again. A pixel exactly on the principal point maps to itself.
            const __m256 xs = add(mul(dx, t), xv);
            const __m256 ys = add(mul(dyv, t), yv);
            // The strict upper bounds guarantee a right and a lower neighbour for the blend; an
            // image one pixel wide or high therefore gets no output at all. The lane mask removes
            // columns beyond width: at width 10 the second group keeps lanes 0 and 1 only.
            const __m256 inside = _mm256_and_ps(
                _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(xs, zero, _CMP_GE_OQ), _mm256_cmp_ps(xs, lastColumn, _CMP_LT_OQ)),
                              _mm256_and_ps(_mm256_cmp_ps(ys, zero, _CMP_GE_OQ), _mm256_cmp_ps(ys, lastRow, _CMP_LT_OQ))),
                _mm256_castsi256_ps(simd::laneMask8(n)));
            if constexpr (kOrder == RadialOrder::Buf32f) {
                storeN(array[kArrayXs] + x0, xs, n);
                storeN(array[kArrayYs] + x0, ys, n);
                storeN(array[kArrayInside] + x0, inside, n);
            }
            // Bit j is set when lane j is inside.
            const int bits = _mm256_movemask_ps(inside);
            if (bits == 0) continue;

            // Integer parts and weights of the eight lanes; only inside lanes are used.
            const __m256i ix = _mm256_cvttps_epi32(xs), iy = _mm256_cvttps_epi32(ys);
            // Truncation equals floor here because inside positions are not negative.
            const __m256 ax = sub(xs, _mm256_cvtepi32_ps(ix)), ay = sub(ys, _mm256_cvtepi32_ps(iy));
            const __m256 oneAx = sub(one, ax), oneAy = sub(one, ay);
            // For xs = 2.25 and ys = 1.5, ax is 0.25 and ay is 0.5, giving w00 = 0.375, w10 =
            // 0.125, w01 = 0.375 and w11 = 0.125.
            simd::store8f(g.w00, mul(oneAy, oneAx));
            simd::store8f(g.w10, mul(ax, oneAy));
            simd::store8f(g.w01, mul(oneAx, ay));
            simd::store8f(g.w11, mul(ay, ax));
            simd::store32(g.ix, ix);
            simd::store32(g.iy, iy);
            T* d = dst + std::ptrdiff_t(x0) * C;
            // Visits set bits from the lowest up, clearing one each time: bits 10100101 yield
            // lanes 0, 2, 5 and 7. The loop condition also keeps __builtin_ctz away from zero, for
            // which its result is undefined.
            for (int m = bits; m != 0; m &= m - 1) {
                const int j = __builtin_ctz(unsigned(m));
                // Widened before multiplying, as row times stride can exceed 32 bits on large
                // images.
                const T* p = src + std::ptrdiff_t(g.iy[j]) * S + std::ptrdiff_t(g.ix[j]) * C;
                // The tail test is per lane, not per group: at width 13 the group starting at 8
                // uses the paired sum for columns 8 to 11 and the sequential one for column 12. It
                // matters only for three-channel floats.
                interpolatePixel<T, C>(p, S, g, j, Buffered && x0 + j >= tail, d + j * C);
            }
        }
    }
}

}  // namespace

// The named kernels only fix the template arguments. The last four parameters share one type, so
// the compiler will not notice pad, height, width and stride being swapped.
void undistortRadialKernel_8u_C1(const uint8_t* s, uint8_t* d, const UndistortRadialState* st, int32_t pad, int32_t h,
                                 int32_t w, int32_t S) { undistortRadial<uint8_t, 1, false>(s, d, nullptr, st, pad, h, w, S); }
void undistortRadialKernel_8u_C3(const uint8_t* s, uint8_t* d, const UndistortRadialState* st, int32_t pad, int32_t h,
                                 int32_t w, int32_t S) { undistortRadial<uint8_t, 3, false>(s, d, nullptr, st, pad, h, w, S); }
void undistortRadialKernel_16u_C1(const uint16_t* s, uint16_t* d, const UndistortRadialState* st, int32_t pad,
                                  int32_t h, int32_t w, int32_t S) { undistortRadial<uint16_t, 1, false>(s, d, nullptr, st, pad, h, w, S); }
void undistortRadialKernel_16u_C3(const uint16_t* s, uint16_t* d, const UndistortRadialState* st, int32_t pad,
                                  int32_t h, int32_t w, int32_t S) { undistortRadial<uint16_t, 3, false>(s, d, nullptr, st, pad, h, w, S); }
void undistortRadialKernel_32f_C1(const float* s, float* d, const UndistortRadialState* st, int32_t pad, int32_t h,
                                  int32_t w, int32_t S) { undistortRadial<float, 1, false>(s, d, nullptr, st, pad, h, w, S); }
void undistortRadialKernel_32f_C3(const float* s, float* d, const UndistortRadialState* st, int32_t pad, int32_t h,
                                  int32_t w, int32_t S) { undistortRadial<float, 3, false>(s, d, nullptr, st, pad, h, w, S); }
// The buffered forms expect b already aligned and large enough; they check neither.
void undistortRadialBufKernel_8u_C1(const uint8_t* s, uint8_t* d, float* b, const UndistortRadialState* st,
                                    int32_t pad, int32_t h, int32_t w, int32_t S) { undistortRadial<uint8_t, 1, true>(s, d, b, st, pad, h, w, S); }
void undistortRadialBufKernel_8u_C3(const uint8_t* s, uint8_t* d, float* b, const UndistortRadialState* st,
                                    int32_t pad, int32_t h, int32_t w, int32_t S) { undistortRadial<uint8_t, 3, true>(s, d, b, st, pad, h, w, S); }
void undistortRadialBufKernel_16u_C1(const uint16_t* s, uint16_t* d, float* b, const UndistortRadialState* st,
                                     int32_t pad, int32_t h, int32_t w, int32_t S) { undistortRadial<uint16_t, 1, true>(s, d, b, st, pad, h, w, S); }
void undistortRadialBufKernel_16u_C3(const uint16_t* s, uint16_t* d, float* b, const UndistortRadialState* st,
                                     int32_t pad, int32_t h, int32_t w, int32_t S) { undistortRadial<uint16_t, 3, true>(s, d, b, st, pad, h, w, S); }
void undistortRadialBufKernel_32f_C1(const float* s, float* d, float* b, const UndistortRadialState* st, int32_t pad,
                                     int32_t h, int32_t w, int32_t S) { undistortRadial<float, 1, true>(s, d, b, st, pad, h, w, S); }
void undistortRadialBufKernel_32f_C3(const float* s, float* d, float* b, const UndistortRadialState* st, int32_t pad,
                                     int32_t h, int32_t w, int32_t S) { undistortRadial<float, 3, true>(s, d, b, st, pad, h, w, S); }

namespace {

// The type names the element but not the channel count, so a C1 kernel handed to a C3 export would
// still compile.
template <class T>
using RadialKernel = void (*)(const T*, T*, const UndistortRadialState*, int32_t, int32_t, int32_t, int32_t);
template <class T>
using RadialBufKernel = void (*)(const T*, T*, float*, const UndistortRadialState*, int32_t, int32_t, int32_t,
                                 int32_t);

// Checks in the family's order, derives the constants in the caller's rounding mode, runs the
// kernel; the caller's MXCSR word comes back exactly on every exit.
template <class T, int C>
OzkResult undistortRadialExport(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, float fx,
                                float fy, float cx, float cy, float k1, float k2, uint8_t* pBuffer,
                                RadialKernel<T> plain, RadialBufKernel<T> buffered) {
    // Declared first so that its destructor runs on every return, including the error paths. The
    // kernel's own scope restores only the word it found on entry, which may already carry flags
    // raised while deriving the constants.
    MxcsrKeep keep;
    for (float* v : {&fx, &fy, &cx, &cy, &k1, &k2}) pinFloat(*v);
    constexpr int32_t kPixel = int32_t(C * sizeof(T));
    // Runs before the focal length test, so an error found here is the one reported when both
    // apply. Either way the destination has not been touched.
    if (OzkResult r = checkImages(roi.width, roi.height, {{pSrc, srcStep, kPixel}, {pDst, dstStep, kPixel}},
                                  int32_t(sizeof(T)));
        r != ozkResultNoError)
        return r;
    // Negative zero is caught as well. A NaN focal length passes, but makes every position NaN, so
    // no pixel is written.
    if (fx == 0.0f || fy == 0.0f) return ozkResultBadArgument;
    UndistortRadialState st;
    // Only squares of the focal lengths are used, so their sign has no effect: 2 and -2 both give
    // 0.25.
    st.ify2 = 1.0f / (fy * fy);
    st.ifx2 = 1.0f / (fx * fx);
    st.negCx = -cx;
    st.negCy = -cy;
    st.twoK2 = k2 + k2;
    st.k1 = k1;
    st.k2 = k2;
    // Exact for sizes up to 2^24, beyond which float can no longer represent every integer.
    st.lastColumn = float(roi.width - 1);
    st.lastRow = float(roi.height - 1);
    // The kernel steps through source rows in channel elements, so srcStep has to be a whole
    // multiple of the element size: 1280 bytes of 16u become 640.
    const int32_t stride = srcStep / int32_t(sizeof(T));
    // Ten 16u three-channel pixels take 60 bytes, so a step of 64 leaves a pad of 4.
    const int32_t pad = int32_t(int64_t(dstStep) - int64_t(roi.width) * kPixel);
    // A null buffer is a valid choice, not an error: columns are then recomputed on every row. The
    // two paths group their products differently, so their results may differ in the last bits.
    if (pBuffer == nullptr)
        plain(pSrc, pDst, &st, pad, roi.height, roi.width, stride);
    else
        buffered(pSrc, pDst, alignUpAs<float>(pBuffer, 32), &st, pad, roi.height, roi.width, stride);
    return ozkResultNoError;
}

}  // namespace
}  // namespace ozk

// The size depends on the width alone, so one buffer serves any height. Width 10 rounds up to 12
// and gives 24 · 12 + 32 = 320 bytes. A null pSize is reported ahead of a bad size.
OZK_EXPORT OzkResult ozkiUndistortGetSize(OzkRoiSize roiSize, int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (ozk::badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    // Six float arrays of the width rounded up to 4, plus the bytes passed over to a 32-byte boundary.
    return ozk::writeSize(24 * ozk::roundUpTo(roiSize.width, 4) + 32, pSize);
}

// Each export supplies the element type, the channel count and the matching pair of kernels; all
// three must agree, because the row pad is computed from the first two and consumed by the
// kernels.
OZK_EXPORT OzkResult ozkiUndistortRadial_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, float fx, float fy, float cx, float cy, float k1,
                                                float k2, uint8_t* pBuffer) {
    return ozk::undistortRadialExport<uint8_t, 1>(pSrc, srcStep, pDst, dstStep, roiSize, fx, fy, cx, cy, k1, k2, pBuffer,
                                                  ozk::undistortRadialKernel_8u_C1, ozk::undistortRadialBufKernel_8u_C1);
}
// Channels are interleaved and share one source position and one set of weights per pixel.
OZK_EXPORT OzkResult ozkiUndistortRadial_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, float fx, float fy, float cx, float cy, float k1,
                                                float k2, uint8_t* pBuffer) {
    return ozk::undistortRadialExport<uint8_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, fx, fy, cx, cy, k1, k2, pBuffer,
                                                  ozk::undistortRadialKernel_8u_C3, ozk::undistortRadialBufKernel_8u_C3);
}
// Steps are in bytes here too, although the elements are two bytes wide.
OZK_EXPORT OzkResult ozkiUndistortRadial_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, float fx, float fy, float cx,
                                                 float cy, float k1, float k2, uint8_t* pBuffer) {
    return ozk::undistortRadialExport<uint16_t, 1>(pSrc, srcStep, pDst, dstStep, roiSize, fx, fy, cx, cy, k1, k2,
                                                   pBuffer, ozk::undistortRadialKernel_16u_C1,
                                                   ozk::undistortRadialBufKernel_16u_C1);
}
OZK_EXPORT OzkResult ozkiUndistortRadial_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, float fx, float fy, float cx,
                                                 float cy, float k1, float k2, uint8_t* pBuffer) {
    return ozk::undistortRadialExport<uint16_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, fx, fy, cx, cy, k1, k2,
                                                   pBuffer, ozk::undistortRadialKernel_16u_C3,
                                                   ozk::undistortRadialBufKernel_16u_C3);
}
// Float results are stored as blended, without rounding to integers or clamping. Supplying a
// buffer changes the grouping of rx², ry² and t, not just rx² as in the integer formats.
OZK_EXPORT OzkResult ozkiUndistortRadial_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, float fx, float fy, float cx, float cy, float k1,
                                                 float k2, uint8_t* pBuffer) {
    return ozk::undistortRadialExport<float, 1>(pSrc, srcStep, pDst, dstStep, roiSize, fx, fy, cx, cy, k1, k2, pBuffer,
                                                ozk::undistortRadialKernel_32f_C1, ozk::undistortRadialBufKernel_32f_C1);
}
// With a buffer, the last width % 4 columns also use the sequential blend, so their low bits can
// depend on the image width.
OZK_EXPORT OzkResult ozkiUndistortRadial_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, float fx, float fy, float cx, float cy, float k1,
                                                 float k2, uint8_t* pBuffer) {
    return ozk::undistortRadialExport<float, 3>(pSrc, srcStep, pDst, dstStep, roiSize, fx, fy, cx, cy, k1, k2, pBuffer,
                                                ozk::undistortRadialKernel_32f_C3, ozk::undistortRadialBufKernel_32f_C3);
}
