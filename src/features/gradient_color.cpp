// Colour gradient to gray: one value per pixel from its three channel gradients by maximum, sum
// (mean for 8u and 16u) or Euclidean length (root mean square for 8u and 16u). One row template
// over type and norm: vector blocks where the source and destination rows do not overlap, the
// same formula one pixel at a time elsewhere (the two agree bit for bit).
#include <cmath>

#include "features/feature_kernels.h"
#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// The values double as indexes into the kernel tables further down, so the numbers and the table
// order must change together.
enum GradNorm : int32_t { kGradMax = 0, kGradL1 = 1, kGradL2 = 2 };

// Declared without a body, so a type and norm pair that has no specialisation fails to compile.
// Each specialisation supplies kBlock, one for a single pixel and block for kBlock pixels, and the
// two must give identical results because a row may mix them.
template <class T, int Norm>
struct GradForm;

// ---- 8u: sixteen pixels a block --------------------------------------------------------------------

// (s, 1) pairs of 16-bit lanes against (mul, add) pairs: s * mul + add in 32-bit lanes.
OZK_INLINE __m128i mulAddLo(__m128i s, __m128i ma) { return _mm_madd_epi16(_mm_unpacklo_epi16(s, _mm_set1_epi16(1)), ma); }
// Handles the upper four lanes. _mm_madd_epi16 takes signed 16-bit operands, which suits the
// channel sums passed here, as they reach at most 765.
OZK_INLINE __m128i mulAddHi(__m128i s, __m128i ma) { return _mm_madd_epi16(_mm_unpackhi_epi16(s, _mm_set1_epi16(1)), ma); }

// The largest of the three channels. A block reads 48 interleaved bytes, splits them into one
// register per channel and writes 16 bytes.
template <>
struct GradForm<uint8_t, kGradMax> {
    static constexpr int kBlock = 16;
    static OZK_INLINE uint8_t one(uint8_t a, uint8_t b, uint8_t c) { return maxFirstIfGreater(maxFirstIfGreater(a, b), c); }
    static OZK_INLINE void block(const uint8_t* s, uint8_t* d) {
        __m128i c0, c1, c2;
        simd::gather3<1>(s, c0, c1, c2);
        simd::storeu(d, _mm_max_epu8(_mm_max_epu8(c0, c1), c2));
    }
};

// The rounded mean of the channels, computed in integers with a multiplication and a shift in
// place of a division by 3.
template <>
struct GradForm<uint8_t, kGradL1> {
    static constexpr int kBlock = 16;
    static OZK_INLINE uint8_t one(uint8_t a, uint8_t b, uint8_t c) {
        const int32_t s = int32_t(a) + b + c;
        // 1365 / 4096 is just under a third and 2048 adds the half for rounding. A sum of 2 gives
        // 4778 >> 12 = 1, a sum of 1 gives 3413 >> 12 = 0, and the largest sum, 765, gives 255, so
        // the result fits a byte.
        return uint8_t((s * 1365 + 2048) >> 12);
    }
    static OZK_INLINE void block(const uint8_t* s, uint8_t* d) {
        __m128i c0, c1, c2;
        simd::gather3<1>(s, c0, c1, c2);
        // Laid out as (factor, rounding) pairs to match the (sum, 1) pairs that mulAddLo and
        // mulAddHi build, so one instruction does both the multiplication and the addition.
        const __m128i ma = _mm_setr_epi16(1365, 2048, 1365, 2048, 1365, 2048, 1365, 2048);
        auto half = [&](__m128i sum) {
            // The shifted values are at most 255, so the saturating packs here and in the store
            // below only narrow them and change nothing.
            return simd::packSat32s16s(_mm_srli_epi32(mulAddLo(sum, ma), 12), _mm_srli_epi32(mulAddHi(sum, ma), 12));
        };
        // The bytes are widened before they are added, since three channels can reach 765 and
        // would overflow 8-bit lanes.
        const __m128i lo = _mm_add_epi16(_mm_add_epi16(simd::widenLo8u16(c0), simd::widenLo8u16(c1)), simd::widenLo8u16(c2));
        const __m128i hi = _mm_add_epi16(_mm_add_epi16(simd::widenHi8u16(c0), simd::widenHi8u16(c1)), simd::widenHi8u16(c2));
        simd::storeu(d, simd::packSat16s8u(half(lo), half(hi)));
    }
};

// Root mean square of four int32 sums of squares: q / 3 in single, root in double, + 0.5, truncated.
OZK_INLINE __m128i rms8u(__m128i q) {
    // A sum of squares is at most 3 * 255 * 255 = 195075, which single precision holds exactly, so
    // the division is the first step that rounds. The scalar form divides in single precision too;
    // changing one without the other could break their agreement.
    const __m128 m = _mm_div_ps(_mm_cvtepi32_ps(q), _mm_set1_ps(3.0f));
    const __m256d r = _mm256_add_pd(_mm256_sqrt_pd(_mm256_cvtps_pd(m)), _mm256_set1_pd(0.5));
    // The conversion truncates whatever the current rounding mode is, so the added 0.5 alone does
    // the rounding.
    return _mm256_cvttpd_epi32(r);
}

// Root mean square of the channels, rounded half up. For 10, 20, 20 the squares sum to 900, the
// mean is 300, and the root 17.32 plus 0.5 truncates to 17.
template <>
struct GradForm<uint8_t, kGradL2> {
    static constexpr int kBlock = 16;
    static OZK_INLINE uint8_t one(uint8_t a, uint8_t b, uint8_t c) {
        const int32_t q = int32_t(a) * a + int32_t(b) * b + int32_t(c) * c;
        const float m = float(q) / 3.0f;
        // The largest mean, 65025, has the root 255, and 255.5 truncates to 255, so the cast to a
        // byte loses nothing.
        return uint8_t(truncate(std::sqrt(double(m)) + 0.5));
    }
    static OZK_INLINE void block(const uint8_t* s, uint8_t* d) {
        __m128i c0, c1, c2;
        simd::gather3<1>(s, c0, c1, c2);
        auto squares = [](__m128i a, __m128i b, __m128i c, bool high) {  // eight pixels as two int32 quads
            const __m128i a16 = high ? simd::widenHi8u16(a) : simd::widenLo8u16(a);
            const __m128i b16 = high ? simd::widenHi8u16(b) : simd::widenLo8u16(b);
            const __m128i c16 = high ? simd::widenHi8u16(c) : simd::widenLo8u16(c);
            const __m128i z = _mm_setzero_si128();
            // Interleaving a with b and multiplying the pairs by themselves gives a * a + b * b in
            // each 32-bit lane. The channel c is paired with zeros in the same way, which leaves c
            // * c alone.
            const __m128i abLo = _mm_unpacklo_epi16(a16, b16), abHi = _mm_unpackhi_epi16(a16, b16);
            const __m128i cLo = _mm_unpacklo_epi16(c16, z), cHi = _mm_unpackhi_epi16(c16, z);
            const __m128i qLo = _mm_add_epi32(_mm_madd_epi16(abLo, abLo), _mm_madd_epi16(cLo, cLo));
            const __m128i qHi = _mm_add_epi32(_mm_madd_epi16(abHi, abHi), _mm_madd_epi16(cHi, cHi));
            // The unpacking split the eight pixels into a low and a high quad; packing the quads
            // in the same order restores the pixel order.
            return simd::packSat32s16s(rms8u(qLo), rms8u(qHi));
        };
        simd::storeu(d, simd::packSat16s8u(squares(c0, c1, c2, false), squares(c0, c1, c2, true)));
    }
};

// ---- 16u: eight pixels a block ---------------------------------------------------------------------

template <>
struct GradForm<uint16_t, kGradMax> {
    // A 128-bit register holds eight 16-bit values, so a block reads 24 source elements and writes
    // 8.
    static constexpr int kBlock = 8;
    static OZK_INLINE uint16_t one(uint16_t a, uint16_t b, uint16_t c) {
        return maxFirstIfGreater(maxFirstIfGreater(a, b), c);
    }
    static OZK_INLINE void block(const uint16_t* s, uint16_t* d) {
        __m128i c0, c1, c2;
        simd::gather3<2>(s, c0, c1, c2);
        // The comparison must be the unsigned one, or values above 32767 would count as negative
        // and lose to smaller ones.
        simd::storeu(d, _mm_max_epu16(_mm_max_epu16(c0, c1), c2));
    }
};

// The mean again by multiplication and shift, with a finer factor than the 8-bit form and in
// 32-bit lanes.
template <>
struct GradForm<uint16_t, kGradL1> {
    static constexpr int kBlock = 8;
    static OZK_INLINE uint16_t one(uint16_t a, uint16_t b, uint16_t c) {
        const int32_t s = int32_t(a) + b + c;
        // 5461 / 16384 is just under a third and 8192 is the rounding half: a sum of 300 gives
        // 1646492 >> 14 = 100. The largest sum, 196605, makes the product plus the half
        // 1073668097, which still fits int32; a larger factor with a longer shift could overflow.
        return uint16_t((s * 5461 + 8192) >> 14);
    }
    static OZK_INLINE void block(const uint16_t* s, uint16_t* d) {
        __m128i c0, c1, c2;
        simd::gather3<2>(s, c0, c1, c2);
        auto mean = [](__m128i a, __m128i b, __m128i c) {
            const __m128i sum = _mm_add_epi32(_mm_add_epi32(a, b), c);
            // The low 32 bits that _mm_mullo_epi32 keeps are the whole product within that range,
            // and being positive it can take the logical shift.
            return _mm_srli_epi32(_mm_add_epi32(_mm_mullo_epi32(sum, _mm_set1_epi32(5461)), _mm_set1_epi32(8192)), 14);
        };
        const __m128i lo = mean(simd::widenLo16u32(c0), simd::widenLo16u32(c1), simd::widenLo16u32(c2));
        const __m128i hi = mean(simd::widenHi16u32(c0), simd::widenHi16u32(c1), simd::widenHi16u32(c2));
        simd::storeu(d, simd::packSat32s16u(lo, hi));
    }
};

template <>
struct GradForm<uint16_t, kGradL2> {
    static constexpr int kBlock = 8;
    static OZK_INLINE uint16_t one(uint16_t a, uint16_t b, uint16_t c) {
        // The squares are formed in double because 65535 * 65535 already exceeds int32. Even the
        // sum of three such squares is exact in double, so rounding begins at the division.
        const double x = a, y = b, z = c;
        return uint16_t(truncate(std::sqrt((x * x + y * y + z * z) / 3.0) + 0.5));
    }
    static OZK_INLINE void block(const uint16_t* s, uint16_t* d) {
        __m128i c0, c1, c2;
        simd::gather3<2>(s, c0, c1, c2);
        auto rms = [](__m128i a, __m128i b, __m128i c) {
            // The widened channels are non-negative int32 values, so the signed conversion to
            // double is exact. Each call handles four pixels, the width of a 256-bit register of
            // doubles.
            const __m256d x = _mm256_cvtepi32_pd(a), y = _mm256_cvtepi32_pd(b), z = _mm256_cvtepi32_pd(c);
            const __m256d q = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, x), _mm256_mul_pd(y, y)), _mm256_mul_pd(z, z));
            const __m256d m = _mm256_div_pd(q, _mm256_set1_pd(3.0));
            // Same steps in the same order as the scalar form: divide, root, add 0.5, truncate.
            // The largest result is 65535, which fits the unsigned 16-bit pack below.
            return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_sqrt_pd(m), _mm256_set1_pd(0.5)));
        };
        const __m128i lo = rms(simd::widenLo16u32(c0), simd::widenLo16u32(c1), simd::widenLo16u32(c2));
        const __m128i hi = rms(simd::widenHi16u32(c0), simd::widenHi16u32(c1), simd::widenHi16u32(c2));
        simd::storeu(d, simd::packSat32s16u(lo, hi));
    }
};

// ---- 32f: four pixels a block ----------------------------------------------------------------------


template <int Norm>
struct GradForm32f {
    // Four floats fill a register, so a block reads 12 source elements and writes 4.
    static constexpr int kBlock = 4;
    static OZK_INLINE float one(float a, float b, float c) {
        // The float forms do not divide by 3, unlike the integer L1 and L2 forms. For (3, -4, 12)
        // the maximum is 12, the L1 value 19 and the L2 value 13. The brackets fix the order of
        // the additions, which must match the vector form because float addition rounds at each
        // step.
        if constexpr (Norm == kGradMax)
            return maxFirstIfGreater(maxFirstIfGreater(std::fabs(a), std::fabs(b)), std::fabs(c));
        else if constexpr (Norm == kGradL1)
            return (std::fabs(a) + std::fabs(b)) + std::fabs(c);
        else
            return std::sqrt((a * a + b * b) + c * c);
    }
    static OZK_INLINE void block(const float* s, float* d) {
        __m128i i0, i1, i2;
        simd::gather3<4>(s, i0, i1, i2);
        // The channels were separated as integer registers; the casts reinterpret the bits and
        // convert nothing.
        const __m128 a = _mm_castsi128_ps(i0), b = _mm_castsi128_ps(i1), c = _mm_castsi128_ps(i2);
        __m128 r;
        // _mm_max_ps returns its second operand when either one is NaN, so the operand order is
        // part of the result and cannot be swapped freely.
        if constexpr (Norm == kGradMax)
            r = _mm_max_ps(_mm_max_ps(simd::abs4f(a), simd::abs4f(b)), simd::abs4f(c));
        else if constexpr (Norm == kGradL1)
            r = _mm_add_ps(_mm_add_ps(simd::abs4f(a), simd::abs4f(b)), simd::abs4f(c));
        else
            r = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(a, a), _mm_mul_ps(b, b)), _mm_mul_ps(c, c)));
        simd::storeu4f(d, r);
    }
};
// These empty derived types connect the shared float form to GradForm, which is where
// gradColorRows looks up its formula.
template <>
struct GradForm<float, kGradMax> : GradForm32f<kGradMax> {};
template <>
struct GradForm<float, kGradL1> : GradForm32f<kGradL1> {};
template <>
struct GradForm<float, kGradL2> : GradForm32f<kGradL2> {};

// Processes rows y0 up to but not including y1, with both steps counted in elements of T rather
// than bytes. The height parameter has no name because the row range already bounds the loop.
template <class T, int Norm>
void gradColorRows(const T* src, int32_t srcStep, T* dst, int32_t dstStep, int32_t w, int32_t /*h*/, int32_t y0,
                   int32_t y1) {
    using F = GradForm<T, Norm>;
    for (int32_t y = y0; y < y1; ++y) {
        // The row index is widened before the multiplication so that the offset is not computed in
        // 32 bits.
        const T* s = src + std::ptrdiff_t(y) * srcStep;
        T* d = dst + std::ptrdiff_t(y) * dstStep;
        // The source row spans 3 * w elements and the destination row w. Both ends are exclusive,
        // so rows that merely touch count as apart: with 20 pixels of 8u, a destination 60 bytes
        // after the source passes and one 59 bytes after it does not.
        const bool apart = addressOf(s + 3 * std::ptrdiff_t(w)) <= addressOf(d) || addressOf(d + w) <= addressOf(s);
        int32_t x = 0;
        // A block loads all its pixels before it stores, so on overlapping rows it could see other
        // source values than the pixel-by-pixel loop does. Such rows skip this loop entirely.
        if (apart)
            for (; x + F::kBlock <= w; x += F::kBlock) F::block(s + 3 * x, d + x);
        // Finishes what the blocks left, or does the whole row when they were skipped. A 20-pixel
        // 8u row takes one block of 16 and then 4 pixels here.
        for (; x < w; ++x) d[x] = F::one(s[3 * x], s[3 * x + 1], s[3 * x + 2]);
    }
}

using Grad8u = void (*)(const uint8_t*, int32_t, uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
using Grad16u = void (*)(const uint16_t*, int32_t, uint16_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
using Grad32f = void (*)(const float*, int32_t, float*, int32_t, int32_t, int32_t, int32_t, int32_t);

}  // namespace

// This and the eight functions after it give each instantiation a plain name with a common
// signature per type, so that it can be declared in the header and placed in the tables below.
void gradColorToGrayMaxKernel_8u_C3C1(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h,
                                      int32_t y0, int32_t y1) {
    gradColorRows<uint8_t, kGradMax>(s, ss, d, ds, w, h, y0, y1);
}
void gradColorToGrayL1Kernel_8u_C3C1(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h,
                                     int32_t y0, int32_t y1) {
    gradColorRows<uint8_t, kGradL1>(s, ss, d, ds, w, h, y0, y1);
}
void gradColorToGrayL2Kernel_8u_C3C1(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h,
                                     int32_t y0, int32_t y1) {
    gradColorRows<uint8_t, kGradL2>(s, ss, d, ds, w, h, y0, y1);
}
void gradColorToGrayMaxKernel_16u_C3C1(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h,
                                       int32_t y0, int32_t y1) {
    gradColorRows<uint16_t, kGradMax>(s, ss, d, ds, w, h, y0, y1);
}
void gradColorToGrayL1Kernel_16u_C3C1(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h,
                                      int32_t y0, int32_t y1) {
    gradColorRows<uint16_t, kGradL1>(s, ss, d, ds, w, h, y0, y1);
}
void gradColorToGrayL2Kernel_16u_C3C1(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h,
                                      int32_t y0, int32_t y1) {
    gradColorRows<uint16_t, kGradL2>(s, ss, d, ds, w, h, y0, y1);
}
void gradColorToGrayMaxKernel_32f_C3C1(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h,
                                       int32_t y0, int32_t y1) {
    gradColorRows<float, kGradMax>(s, ss, d, ds, w, h, y0, y1);
}
void gradColorToGrayL1Kernel_32f_C3C1(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h,
                                      int32_t y0, int32_t y1) {
    gradColorRows<float, kGradL1>(s, ss, d, ds, w, h, y0, y1);
}
void gradColorToGrayL2Kernel_32f_C3C1(const float* s, int32_t ss, float* d, int32_t ds, int32_t w, int32_t h,
                                      int32_t y0, int32_t y1) {
    gradColorRows<float, kGradL2>(s, ss, d, ds, w, h, y0, y1);
}

namespace {

// Indexed directly by the norm value, so the order must remain maximum, L1, L2, as in GradNorm.
constexpr Grad8u kGrad8u[3] = {gradColorToGrayMaxKernel_8u_C3C1, gradColorToGrayL1Kernel_8u_C3C1,
                               gradColorToGrayL2Kernel_8u_C3C1};
constexpr Grad16u kGrad16u[3] = {gradColorToGrayMaxKernel_16u_C3C1, gradColorToGrayL1Kernel_16u_C3C1,
                                 gradColorToGrayL2Kernel_16u_C3C1};
constexpr Grad32f kGrad32f[3] = {gradColorToGrayMaxKernel_32f_C3C1, gradColorToGrayL1Kernel_32f_C3C1,
                                 gradColorToGrayL2Kernel_32f_C3C1};

// Checks and the kernel call; the steps are passed on in elements.
template <class T, class K>
OzkResult gradColorToGray(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, OzkMetric norm,
                          const K (&kernels)[3]) {
    // Element size in bytes: a source pixel takes three elements and a destination pixel one.
    constexpr int32_t e = int32_t(sizeof(T));
    if (OzkResult r = checkImagesEach(roi.width, roi.height, {{pSrc, srcStep, 3 * e, e}, {pDst, dstStep, e, e}});
        r != ozkResultNoError)
        return r;
    // The cast turns negative values into large unsigned ones, so a single comparison rejects
    // everything outside 0 to 2 before the table is indexed. Image errors are reported ahead of a
    // bad norm.
    if (uint32_t(norm) > 2u) return ozkResultBadArgument;
    // The public steps are in bytes and the kernels count elements, so a 32f step of 1920 bytes
    // becomes 480. The row range covers the full height in one call.
    kernels[norm](pSrc, srcStep / e, pDst, dstStep / e, roi.width, roi.height, 0, roi.height);
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

using namespace ozk;

// The pixel type is deduced from the pointers and must agree with the table passed last, whose
// kernels take the same type.
OZK_EXPORT OzkResult ozkiGradientColorToGray_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                      int32_t dstStep, OzkRoiSize roiSize, OzkMetric norm) {
    return gradColorToGray(pSrc, srcStep, pDst, dstStep, roiSize, norm, kGrad8u);
}
OZK_EXPORT OzkResult ozkiGradientColorToGray_16u_C3C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                       int32_t dstStep, OzkRoiSize roiSize, OzkMetric norm) {
    return gradColorToGray(pSrc, srcStep, pDst, dstStep, roiSize, norm, kGrad16u);
}
OZK_EXPORT OzkResult ozkiGradientColorToGray_32f_C3C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                       int32_t dstStep, OzkRoiSize roiSize, OzkMetric norm) {
    return gradColorToGray(pSrc, srcStep, pDst, dstStep, roiSize, norm, kGrad32f);
}
