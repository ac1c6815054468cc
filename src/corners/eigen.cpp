// Structure-tensor eigen functions: derivatives, products, in-place window means and the
// per-pixel eigen kernels.
#include <immintrin.h>

#include <cmath>
#include <cstring>

#include "corners/sobel_border.h"
#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {

// Products dx*dx, dy*dy, dx*dy of derivative planes with rows of `stride` elements.
void structureProducts_32f(const float* dx, const float* dy, float* xx, float* yy, float* xy, int32_t stride,
                           int32_t W, int32_t H);
// The stride counts elements here, whereas the eigen kernels take planeStep in bytes.
void structureProducts_16s32f(const int16_t* dx, const int16_t* dy, float* xx, float* yy, float* xy, int32_t stride,
                              int32_t W, int32_t H);
// Each output pixel is six floats: the larger eigenvalue, the smaller one, then the two vectors as
// x, y pairs. The sign multiplies the xy term and so flips the x components.
void eigenValsVecsKernel_32f(const float* xx, const float* yy, const float* xy, int32_t planeStep, float* out,
                             int32_t outStep, int32_t W, int32_t H, float s, int32_t sign);
// Writes one float per pixel, the smaller eigenvalue of the tensor scaled by s.
void minEigenValKernel_32f(const float* xx, const float* yy, const float* xy, int32_t planeStep, float* out,
                           int32_t outStep, int32_t W, int32_t H, float s);

namespace {

// D is float or int16_t; both are widened to float before multiplying, so one body serves both
// depths.
template <class D>
void products(const D* dx, const D* dy, float* xx, float* yy, float* xy, int32_t stride, int32_t W, int32_t H) {
    for (int32_t y = 0; y < H; ++y) {
        // The offset is computed in pointer width, so a large plane does not overflow 32 bits. All
        // five planes share it and must therefore have the same stride.
        const std::ptrdiff_t o = std::ptrdiff_t(y) * stride;
        int32_t x = 0;
        for (; x + 8 <= W; x += 8) {
            const __m256 a = simd::load8AsFloat(dx + o + x), b = simd::load8AsFloat(dy + o + x);
            simd::storeu8f(xx + o + x, _mm256_mul_ps(a, a));
            simd::storeu8f(yy + o + x, _mm256_mul_ps(b, b));
            simd::storeu8f(xy + o + x, _mm256_mul_ps(a, b));
        }
        // Finishes the last W % 8 columns; the padding between W and the stride is left unwritten.
        for (; x < W; ++x) {
            const float a = float(dx[o + x]), b = float(dy[o + x]);
            xx[o + x] = a * a;
            yy[o + x] = b * b;
            xy[o + x] = a * b;
        }
    }
}

// The eigen decomposition of one pixel's scaled tensor (a, b, c), six floats.
OZK_INLINE void eigenPixel(float a, float b, float c, float sign, float* o) {
    // The threshold is one percent of the larger diagonal entry, so it follows the strength of the
    // pixel.
    const float t = 0.01f * maxFirstIfGreater(a, b);
    // Weak or nearly singular tensors become six zeros. With a 1, b 0.005 and c 0, t is 0.01 and
    // exceeds b; with a and b 1 and c 0.999, the determinant of about 0.002 falls below t. An
    // all-zero tensor passes, since 0 > 0 is false.
    if (t > minFirstIfSmaller(a, b) || t > a * b - c * c) {
        for (int i = 0; i < 6; ++i) o[i] = 0.0f;
        return;
    }
    // Closed form for a symmetric 2 x 2 matrix. For a 5, b 2, c 2 the root is 5, giving
    // eigenvalues 6 and 1.
    const float m = std::sqrt((a - b) * (a - b) + 4.0f * (c * c));
    const float l1 = ((a + b) + m) * 0.5f, l2 = ((a + b) - m) * 0.5f;
    o[0] = l1;
    o[1] = l2;
    // With an off-diagonal term this small the unit axes are stored and the normalisation is
    // skipped; the eigenvalues above stay as computed.
    if (t > std::fabs(c)) {
        o[2] = 1.0f, o[3] = 0.0f, o[4] = 0.0f, o[5] = 1.0f;
        return;
    }
    // The floor keeps the divisions below finite. In an all-zero tensor both lengths are 0, so
    // dividing by the floor instead yields zero vectors rather than NaN.
    const float cs = sign * c, kFloor = 1.1920929e-07f;
    const float n1 = maxFirstIfGreater(std::sqrt(cs * cs + (l1 - a) * (l1 - a)), kFloor);
    const float n2 = maxFirstIfGreater(std::sqrt(cs * cs + (l2 - a) * (l2 - a)), kFloor);
    const float i1 = 1.0f / n1, i2 = 1.0f / n2;
    // Each vector is (c, l - a) over its length. Continuing a 5, b 2, c 2 with sign 1: (2, 1)
    // becomes about (0.894, 0.447), and (2, -4) becomes about (0.447, -0.894).
    o[2] = cs * i1, o[3] = (l1 - a) * i1;
    o[4] = cs * i2, o[5] = (l2 - a) * i2;
}

constexpr int kSobel = ozkDerivSobel, kScharr = ozkDerivScharr;

// Maps the source pixel type to its derivative type and filter calls, so eigenEntry is written
// once. Only the two specialisations below are defined; another type fails to compile.
template <class S>
struct EigenTypes;
template <>
struct EigenTypes<float> {
    using D = float;
    static OzkResult sobel(const float* s, int32_t ss, float* dx, float* dy, int32_t ds, OzkRoiSize roi, int32_t mask,
                           uint8_t* buf) {
        // The vertical filter fills dx and the horizontal one dy. They run one after the other and
        // can share buf; a failure in the first skips the second.
        if (OzkResult r = sobelVertBorder_32f_C1(s, ss, dx, ds, roi, mask, ozkEdgeReplicate, 0.0f, buf); r != 0) return r;
        return sobelHorizBorder_32f_C1(s, ss, dy, ds, roi, mask, ozkEdgeReplicate, 0.0f, buf);
    }
    // Takes no mask argument, which matches eigenEntry accepting only aperture 3 for this kind.
    static OzkResult scharr(const float* s, int32_t ss, float* dx, float* dy, int32_t ds, OzkRoiSize roi, uint8_t* buf) {
        if (OzkResult r = ozkiFilterScharrVertBorder_32f_C1R(s, ss, dx, ds, roi, ozkEdgeReplicate, 0.0f, buf); r != 0)
            return r;
        return ozkiFilterScharrHorizBorder_32f_C1R(s, ss, dy, ds, roi, ozkEdgeReplicate, 0.0f, buf);
    }
};
template <>
struct EigenTypes<uint8_t> {
    using D = int16_t;
    static OzkResult sobel(const uint8_t* s, int32_t ss, int16_t* dx, int16_t* dy, int32_t ds, OzkRoiSize roi,
                           int32_t mask, uint8_t* buf) {
        if (OzkResult r = sobelVertBorder_8u16s_C1(s, ss, dx, ds, roi, mask, ozkEdgeReplicate, 0, buf); r != 0) return r;
        return sobelHorizBorder_8u16s_C1(s, ss, dy, ds, roi, mask, ozkEdgeReplicate, 0, buf);
    }
    static OzkResult scharr(const uint8_t* s, int32_t ss, int16_t* dx, int16_t* dy, int32_t ds, OzkRoiSize roi,
                            uint8_t* buf) {
        if (OzkResult r = ozkiFilterScharrVertBorder_8u16s_C1R(s, ss, dx, ds, roi, ozkEdgeReplicate, 0, buf); r != 0)
            return r;
        return ozkiFilterScharrHorizBorder_8u16s_C1R(s, ss, dy, ds, roi, ozkEdgeReplicate, 0, buf);
    }
};

template <class S>
OzkResult eigenEntry(const S* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roi, int32_t kind,
                     int32_t aperture, int32_t window, uint8_t* pBuffer, bool vectors) {
    using D = typename EigenTypes<S>::D;
    constexpr bool k32f = sizeof(S) == 4;
    const int32_t W = roi.width, H = roi.height;
    // A destination pixel is 24 bytes for the six-float result and 4 for the single eigenvalue.
    if (OzkResult r = checkImagesEach(
            W, H, {{pSrc, srcStep, int32_t(sizeof(S)), k32f ? 4 : 1}, {pDst, dstStep, vectors ? 24 : 4, 4}}, {pBuffer});
        r != ozkResultNoError)
        return r;
    // Sobel takes aperture 3 or 5, Scharr only 3, and any other kind is rejected as an argument
    // error rather than a size error.
    if (kind == kSobel) {
        if (aperture != 3 && aperture != 5) return ozkResultBadSize;
    } else if (kind == kScharr) {
        if (aperture != 3) return ozkResultBadSize;
    } else {
        return ozkResultBadArgument;
    }
    if (window != 3 && window != 5) return ozkResultBadSize;

    // Rows are padded to a multiple of 16 elements, so W 100 gives P 112. Even 16-bit rows are
    // then whole multiples of 32 bytes, and every plane and row starts 32-byte aligned.
    const int64_t P = roundUpTo(W, 16);
    uint8_t* base = alignUpAs<uint8_t>(pBuffer, 32);
    const int64_t dPlane = int64_t(sizeof(D)) * P * H, fPlane = 4 * P * H;
    // The buffer holds dx, dy, xx, xy, yy and then scratch. Any change to this order or to the
    // element sizes must be matched in eigenBufferSize.
    D* dx = reinterpret_cast<D*>(base);
    D* dy = reinterpret_cast<D*>(base + dPlane);
    float* xx = reinterpret_cast<float*>(base + 2 * dPlane);
    float* xy = reinterpret_cast<float*>(base + 2 * dPlane + fPlane);
    float* yy = reinterpret_cast<float*>(base + 2 * dPlane + 2 * fPlane);
    // One scratch area serves the derivative filters and the window means in turn; nothing in it
    // has to survive from one call to the next.
    uint8_t* scratch = base + 2 * dPlane + 3 * fPlane;
    const int32_t dStep = int32_t(sizeof(D) * P), fStep = int32_t(4 * P);
    // The mask code is 11 times the aperture, so 3 becomes 33 and 5 becomes 55.
    const OzkResult d = kind == kSobel
                            ? EigenTypes<S>::sobel(pSrc, srcStep, dx, dy, dStep, roi, 11 * aperture, scratch)
                            : EigenTypes<S>::scharr(pSrc, srcStep, dx, dy, dStep, roi, scratch);
    if (d != ozkResultNoError) return d;
    products(dx, dy, xx, yy, xy, int32_t(P), W, H);
    // Each plane is averaged onto itself, so the filter called here must support equal source and
    // destination. Up to this point pDst has not been written, and an error leaves it unchanged.
    for (float* plane : {xx, xy, yy})
        if (OzkResult r = ozkiFilterLowpassBorder_32f_C1R(plane, fStep, plane, fStep, roi, 11 * window, ozkEdgeReplicate,
                                                          0.0f, scratch);
            r != ozkResultNoError)
            return r;
    // For the two allowed apertures the shift is 2 * aperture - 2: aperture 3 gives 4 and s = 1 /
    // 4080, aperture 5 gives 8 and s = 1 / 65280.
    float s = 1.0f / float((1 << ((2 * aperture + 30) % 32)) * 255);
    if (kind == kScharr) s *= 0.6125f;
    // Only the vector kernel needs a sign, because the minimum eigenvalue depends on the square of
    // the xy term.
    if (vectors)
        eigenValsVecsKernel_32f(xx, yy, xy, fStep, pDst, dstStep, W, H, s, kind == kSobel ? -1 : 1);
    else
        minEigenValKernel_32f(xx, yy, xy, fStep, pDst, dstStep, W, H, s);
    return ozkResultNoError;
}

// The derivative kind is not a parameter, so the size has to suffice for both Sobel and Scharr.
template <bool k32f>
OzkResult eigenBufferSize(OzkRoiSize roi, int32_t aperture, int32_t window, int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if ((aperture != 3 && aperture != 5) || (window != 3 && window != 5)) return ozkResultBadSize;
    int32_t sizes[5] = {};
    int n = 0;
    OzkResult r;
    // Records the latest result and counts the queries. The && chains stop at the first failure,
    // which leaves that error in r.
    auto take = [&](OzkResult res) {
        r = res;
        ++n;
        return res == ozkResultNoError;
    };
    const bool ok = k32f ? (take(sobelVertGetBufferSize_32f_C1(roi, 11 * aperture, &sizes[0])) &&
                            take(sobelHorizGetBufferSize_32f_C1(roi, 11 * aperture, &sizes[1])) &&
                            take(ozkiFilterScharrVertGetBufferSize_32f_C1R(roi, &sizes[2])) &&
                            take(ozkiFilterLowpassGetBufferSize_32f_C1R(roi, 11 * window, &sizes[3])))
                         : (take(sobelVertGetBufferSize_8u16s_C1(roi, 11 * aperture, &sizes[0])) &&
                            take(sobelHorizGetBufferSize_8u16s_C1(roi, 11 * aperture, &sizes[1])) &&
                            take(ozkiFilterScharrVertGetBufferSize_8u16s_C1R(roi, &sizes[2])) &&
                            take(ozkiFilterScharrHorizGetBufferSize_8u16s_C1R(roi, &sizes[3])) &&
                            take(ozkiFilterLowpassGetBufferSize_32f_C1R(roi, 11 * window, &sizes[4])));
    if (!ok) return r;
    // The filters use the scratch area one at a time, so the largest request is enough and no sum
    // is needed.
    int64_t most = 0;
    for (int i = 0; i < n; ++i)
        if (sizes[i] > most) most = sizes[i];
    const int64_t P = roundUpTo(roi.width, 16);
    // Two derivative planes and three float planes take 2 * 4 + 3 * 4 = 20 bytes per padded pixel
    // for 32f and 2 * 2 + 3 * 4 = 16 for 8u. An 8u ROI of 100 x 50 needs 89600 bytes for planes;
    // the added constant also covers the up to 31 bytes skipped by aligning the base.
    return writeSize((k32f ? 20 : 16) * P * roi.height + 224 + most, pSize);
}

}  // namespace

void structureProducts_32f(const float* dx, const float* dy, float* xx, float* yy, float* xy, int32_t stride,
                           int32_t W, int32_t H) {
    products(dx, dy, xx, yy, xy, stride, W, H);
}
void structureProducts_16s32f(const int16_t* dx, const int16_t* dy, float* xx, float* yy, float* xy, int32_t stride,
                              int32_t W, int32_t H) {
    products(dx, dy, xx, yy, xy, stride, W, H);
}

void eigenValsVecsKernel_32f(const float* xx, const float* yy, const float* xy, int32_t planeStep, float* out,
                             int32_t outStep, int32_t W, int32_t H, float s, int32_t sign) {
    const float sg = float(sign);
    for (int32_t y = 0; y < H; ++y) {
        const float* A = imageRow(xx, planeStep, y);
        const float* B = imageRow(yy, planeStep, y);
        const float* C = imageRow(xy, planeStep, y);
        float* o = imageRow(out, outStep, y);
        // The scale is applied before the decomposition, so the determinant test in eigenPixel
        // sees scaled values and depends on s.
        for (int32_t x = 0; x < W; ++x) eigenPixel(s * A[x], s * B[x], s * C[x], sg, o + 6 * x);
    }
}

void minEigenValKernel_32f(const float* xx, const float* yy, const float* xy, int32_t planeStep, float* out,
                           int32_t outStep, int32_t W, int32_t H, float s) {
    // The eigenvalue scales linearly with the tensor, so s and the final half fold into one factor
    // applied last. For a 5, b 2, c 2 this gives 0.5 * s * (7 - 5) = s.
    const float h = 0.5f * s;
    const __m256 vh = _mm256_set1_ps(h), four = _mm256_set1_ps(4.0f);
    for (int32_t y = 0; y < H; ++y) {
        const float* A = imageRow(xx, planeStep, y);
        const float* B = imageRow(yy, planeStep, y);
        const float* C = imageRow(xy, planeStep, y);
        float* o = imageRow(out, outStep, y);
        int32_t x = 0;
        for (; x + 8 <= W; x += 8) {
            const __m256 a = simd::loadu8f(A + x), b = simd::loadu8f(B + x), c = simd::loadu8f(C + x);
            const __m256 d = _mm256_sub_ps(a, b);
            const __m256 root = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(d, d), _mm256_mul_ps(four, _mm256_mul_ps(c, c))));
            // No threshold is applied here, so a weak pixel keeps its small value where eigenPixel
            // would write zeros.
            simd::storeu8f(o + x, _mm256_mul_ps(vh, _mm256_sub_ps(_mm256_add_ps(a, b), root)));
        }
        // The remaining columns use the same grouping of terms as the vector lanes; keep the two
        // in step when changing either.
        for (; x < W; ++x) {
            const float d = A[x] - B[x];
            o[x] = h * ((A[x] + B[x]) - std::sqrt(d * d + 4.0f * (C[x] * C[x])));
        }
    }
}

}  // namespace ozk

using namespace ozk;

// The size depends on the source depth and not on the output form, so this and the
// minimum-eigenvalue query return the same number.
OZK_EXPORT OzkResult ozkiEigenValsVecsGetBufferSize_32f_C1R(OzkRoiSize roi, int32_t aperture, int32_t window,
                                                           int32_t* pSize) {
    return eigenBufferSize<true>(roi, aperture, window, pSize);
}
OZK_EXPORT OzkResult ozkiMinEigenValGetBufferSize_32f_C1R(OzkRoiSize roi, int32_t aperture, int32_t window,
                                                         int32_t* pSize) {
    return eigenBufferSize<true>(roi, aperture, window, pSize);
}
// The 8u variants need less plane memory because their derivatives are 16-bit.
OZK_EXPORT OzkResult ozkiEigenValsVecsGetBufferSize_8u32f_C1R(OzkRoiSize roi, int32_t aperture, int32_t window,
                                                             int32_t* pSize) {
    return eigenBufferSize<false>(roi, aperture, window, pSize);
}
OZK_EXPORT OzkResult ozkiMinEigenValGetBufferSize_8u32f_C1R(OzkRoiSize roi, int32_t aperture, int32_t window,
                                                           int32_t* pSize) {
    return eigenBufferSize<false>(roi, aperture, window, pSize);
}
OZK_EXPORT OzkResult ozkiEigenValsVecs_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                              OzkRoiSize roi, OzkDerivKind kind, int32_t aperture, int32_t window,
                                              uint8_t* pBuffer) {
    // The final true selects six floats per pixel, so dstStep has to span 24 bytes for each
    // column.
    return eigenEntry<float>(pSrc, srcStep, pDst, dstStep, roi, kind, aperture, window, pBuffer, true);
}
OZK_EXPORT OzkResult ozkiEigenValsVecs_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roi, OzkDerivKind kind, int32_t aperture, int32_t window,
                                                uint8_t* pBuffer) {
    return eigenEntry<uint8_t>(pSrc, srcStep, pDst, dstStep, roi, kind, aperture, window, pBuffer, true);
}
OZK_EXPORT OzkResult ozkiMinEigenVal_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                            OzkRoiSize roi, OzkDerivKind kind, int32_t aperture, int32_t window,
                                            uint8_t* pBuffer) {
    // The final false selects one float per pixel; everything before the last kernel is shared
    // with the vector form.
    return eigenEntry<float>(pSrc, srcStep, pDst, dstStep, roi, kind, aperture, window, pBuffer, false);
}
OZK_EXPORT OzkResult ozkiMinEigenVal_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                              OzkRoiSize roi, OzkDerivKind kind, int32_t aperture, int32_t window,
                                              uint8_t* pBuffer) {
    return eigenEntry<uint8_t>(pSrc, srcStep, pDst, dstStep, roi, kind, aperture, window, pBuffer, false);
}
