// Gray-scale dilation and erosion with a weighted structuring element, and its state functions.
//
// 8u: a weight only matters up to +-256 (the sum is saturated to 0..255 and the pixel is 0..255),
// so weights are clamped to that range and the sums run exactly in 16-bit lanes. 32f: sums in
// double, a NaN sum never replaces the running extreme, one rounding to float at the store.
#include "morphology_advanced/gray.h"

#include <immintrin.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <type_traits>

#include "frame/border.h"
#include "frame/checks.h"
#include "frame/release.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "frame/vector.h"

namespace ozk {

namespace {

// The replicated border: position v of an axis of n pixels (v computed in 64 bits; anything
// beyond one step outside resolves like that step).
OZK_INLINE int32_t replicated(const border::Axis& axis, int64_t v) {
    return axis.resolve(int32_t(std::clamp<int64_t>(v, -1, axis.n))).pos;
}

// Per type: the accumulator, the weight as it enters the sum, and eight pixels in vectors.
template <class T, bool Dilate>
struct GrayAcc;

template <bool Dilate>
struct GrayAcc<uint8_t, Dilate> {
    using Acc = int32_t;
    static constexpr Acc start() { return Dilate ? 0 : 255; }
    static OZK_INLINE Acc weight(const void* table, int32_t i) {
        const int32_t w = loadElement(static_cast<const int32_t*>(table) + i);
        return w < -256 ? -256 : (w > 256 ? 256 : w);
    }
    static OZK_INLINE Acc sum(uint8_t p, Acc w) { return Acc(p) + w; }
    static OZK_INLINE Acc pick(Acc v, Acc acc) { return Dilate ? maxFirstIfGreater(v, acc) : minFirstIfSmaller(v, acc); }
    static OZK_INLINE uint8_t finish(Acc acc) { return uint8_t(acc < 0 ? 0 : (acc > 255 ? 255 : acc)); }

    struct Vec {
        __m128i a;
    };
    static OZK_INLINE Vec startVec() { return {_mm_set1_epi16(int16_t(start()))}; }
    static OZK_INLINE void add(Vec& acc, const uint8_t* p, Acc w) {
        const __m128i v = _mm_add_epi16(simd::widenLo8u16(simd::loadLow64(p)), _mm_set1_epi16(int16_t(w)));
        acc.a = Dilate ? _mm_max_epi16(v, acc.a) : _mm_min_epi16(v, acc.a);
    }
    static OZK_INLINE void store(uint8_t* p, const Vec& acc) {
        simd::storeLow64(p, simd::packSat16s8u(acc.a, acc.a));
    }
};

template <bool Dilate>
struct GrayAcc<float, Dilate> {
    using Acc = double;
    static constexpr Acc start() { return Dilate ? -double(FLT_MAX) : double(FLT_MAX); }
    static OZK_INLINE Acc weight(const void* table, int32_t i) {
        return double(loadElement(static_cast<const float*>(table) + i));
    }
    static OZK_INLINE Acc sum(float p, Acc w) { return double(p) + w; }
    // v wins only when strictly greater (smaller): a NaN sum is passed over.
    static OZK_INLINE Acc pick(Acc v, Acc acc) { return Dilate ? maxFirstIfGreater(v, acc) : minFirstIfSmaller(v, acc); }
    static OZK_INLINE float finish(Acc acc) { return float(acc); }

    struct Vec {
        __m256d lo, hi;
    };
    static OZK_INLINE Vec startVec() { return {_mm256_set1_pd(start()), _mm256_set1_pd(start())}; }
    static OZK_INLINE void add(Vec& acc, const float* p, Acc w) {
        const __m256 x = simd::loadu8f(p);
        const __m256d wv = _mm256_set1_pd(w);
        const __m256d lo = _mm256_add_pd(_mm256_cvtps_pd(simd::lo128(x)), wv);
        const __m256d hi = _mm256_add_pd(_mm256_cvtps_pd(simd::hi128(x)), wv);
        acc.lo = Dilate ? _mm256_max_pd(lo, acc.lo) : _mm256_min_pd(lo, acc.lo);
        acc.hi = Dilate ? _mm256_max_pd(hi, acc.hi) : _mm256_min_pd(hi, acc.hi);
    }
    static OZK_INLINE void store(float* p, const Vec& acc) {
        simd::storeu8f(p, simd::join(_mm256_cvtpd_ps(acc.lo), _mm256_cvtpd_ps(acc.hi)));
    }
};

// Every output pixel from every mask cell. Columns whose cells all fall inside the row go eight at
// a time through vectors; the others, pixel by pixel, force each source column onto the ROI.
template <class T, bool Dilate>
void grayMorph(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t W, int32_t H,
               const MorphGrayState& s) {
    using G = GrayAcc<T, Dilate>;
    using Acc = typename G::Acc;
    const int32_t mW = s.maskWidth, mH = s.maskHeight, ax = s.anchorX, ay = s.anchorY;
    const border::Axis rows(H, ozkEdgeReplicate, 0, 0), cols(W, ozkEdgeReplicate, 0, 0);
    auto srcRow = [&](int32_t y, int32_t my) {
        return byteOffset(pSrc, std::ptrdiff_t(replicated(rows, int64_t(y) - ay + my)) * srcStep);
    };
    // Columns x whose cells x - ax .. x - ax + mW - 1 all lie in 0 .. W - 1.
    const int64_t innerFirst = ax, innerEnd = int64_t(W) - mW + ax + 1;
    for (int32_t y = 0; y < H; ++y) {
        T* dst = byteOffset(pDst, std::ptrdiff_t(y) * dstStep);
        auto onePixel = [&](int32_t x) {
            Acc acc = G::start();
            for (int32_t my = 0; my < mH; ++my) {
                const T* row = srcRow(y, my);
                for (int32_t mx = 0; mx < mW; ++mx) {
                    const T p = loadElement(row + replicated(cols, int64_t(x) - ax + mx));
                    acc = G::pick(G::sum(p, G::weight(s.weights, my * mW + mx)), acc);
                }
            }
            storeElement(dst + x, G::finish(acc));
        };
        int32_t x = 0;
        for (; x < W && x < innerFirst; ++x) onePixel(x);
        for (; x + 8 <= innerEnd; x += 8) {
            typename G::Vec acc = G::startVec();
            for (int32_t my = 0; my < mH; ++my) {
                const T* row = srcRow(y, my) + (x - ax);
                for (int32_t mx = 0; mx < mW; ++mx) G::add(acc, row + mx, G::weight(s.weights, my * mW + mx));
            }
            G::store(dst + x, acc);
        }
        for (; x < W; ++x) onePixel(x);
    }
}

template <class T, bool Dilate>
OzkResult grayOperation(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi,
                        OzkBorderMode borderType, const MorphGrayState* pState) {
    constexpr int32_t es = int32_t(sizeof(T));
    if (OzkResult r = checkImages(roi.width, roi.height, {{pSrc, srcStep, es}, {pDst, dstStep, es}}, es, {pState});
        r != ozkResultNoError)
        return r;
    if (borderType != ozkEdgeReplicate) return ozkResultBadArgument;
    // The header is read as a copy: the state may sit at any address.
    const MorphGrayState s = loadElement(pState);
    if (roi.width > s.roiWidth || roi.height > s.roiHeight) return ozkResultBadSize;
    grayMorph<T, Dilate>(pSrc, srcStep, pDst, dstStep, roi.width, roi.height, s);
    return ozkResultNoError;
}

// The state functions copy the weights as 4-byte words whatever their type.
OzkResult grayGetSize(OzkRoiSize roi, const void* pMask, OzkRoiSize mask, int32_t* pSize) {
    if (anyNull(pMask, pSize)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height) || badRoi(mask.width, mask.height)) return ozkResultBadSize;
    return writeSize(morphGrayStateBytes(mask.width, mask.height), pSize);
}

OzkResult grayInitChecks(const void* pMask, const void* pState, OzkRoiSize roi, OzkRoiSize mask, OzkPixelPos anchor) {
    if (anyNull(pMask, pState)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height) || badRoi(mask.width, mask.height)) return ozkResultBadSize;
    if (anchor.x < 0 || anchor.x >= mask.width || anchor.y < 0 || anchor.y >= mask.height) return ozkResultBadAnchor;
    // A state whose size does not fit 32 bits has no valid block.
    if (!fitsInt32(morphGrayStateBytes(mask.width, mask.height))) return ozkResultBadSize;
    return ozkResultNoError;
}

OzkResult grayInit(MorphGrayState* pState, OzkRoiSize roi, const void* pMask, OzkRoiSize mask, OzkPixelPos anchor) {
    if (OzkResult r = grayInitChecks(pMask, pState, roi, mask, anchor); r != ozkResultNoError) return r;
    // The header is written as a whole (the state may sit at any address); the weights follow it.
    const MorphGrayState s{reinterpret_cast<uint8_t*>(pState) + sizeof(MorphGrayState), mask.width, mask.height,
                           anchor.x, anchor.y, roi.width, roi.height};
    storeElement(pState, s);
    std::memcpy(s.weights, pMask, std::size_t(4) * std::size_t(mask.width) * std::size_t(mask.height));
    return ozkResultNoError;
}

OzkResult grayInitAlloc(MorphGrayState** ppState, OzkRoiSize roi, const void* pMask, OzkRoiSize mask,
                        OzkPixelPos anchor) {
    if (OzkResult r = grayInitChecks(pMask, ppState, roi, mask, anchor); r != ozkResultNoError) return r;
    int32_t bytes = 0;
    if (OzkResult r = grayGetSize(roi, pMask, mask, &bytes); r != ozkResultNoError) return r;
    auto* state = reinterpret_cast<MorphGrayState*>(vecMalloc_8u(bytes));
    if (state == nullptr) return ozkResultNoMemory;
    if (OzkResult r = grayInit(state, roi, pMask, mask, anchor); r != ozkResultNoError) {
        vecFree(state);
        return r;
    }
    *ppState = state;
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk


OZK_EXPORT OzkResult ozkiMorphGrayGetSize_8u_C1R(OzkRoiSize roiSize, const int32_t* pMask, OzkRoiSize maskSize,
                                                 int32_t* pSize) {
    return ozk::grayGetSize(roiSize, pMask, maskSize, pSize);
}
OZK_EXPORT OzkResult ozkiMorphGrayGetSize_32f_C1R(OzkRoiSize roiSize, const float* pMask, OzkRoiSize maskSize,
                                                  int32_t* pSize) {
    return ozk::grayGetSize(roiSize, pMask, maskSize, pSize);
}
OZK_EXPORT OzkResult ozkiMorphGrayInit_8u_C1R(OzkMorphGrayState* pState, OzkRoiSize roiSize, const int32_t* pMask,
                                              OzkRoiSize maskSize, OzkPixelPos anchor) {
    return ozk::grayInit(pState, roiSize, pMask, maskSize, anchor);
}
OZK_EXPORT OzkResult ozkiMorphGrayInit_32f_C1R(OzkMorphGrayState* pState, OzkRoiSize roiSize, const float* pMask,
                                               OzkRoiSize maskSize, OzkPixelPos anchor) {
    return ozk::grayInit(pState, roiSize, pMask, maskSize, anchor);
}
OZK_EXPORT OzkResult ozkiMorphGrayInitAlloc_8u_C1R(OzkMorphGrayState** ppState, OzkRoiSize roiSize,
                                                   const int32_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor) {
    return ozk::grayInitAlloc(ppState, roiSize, pMask, maskSize, anchor);
}
OZK_EXPORT OzkResult ozkiMorphGrayInitAlloc_32f_C1R(OzkMorphGrayState** ppState, OzkRoiSize roiSize,
                                                    const float* pMask, OzkRoiSize maskSize, OzkPixelPos anchor) {
    return ozk::grayInitAlloc(ppState, roiSize, pMask, maskSize, anchor);
}
OZK_EXPORT OzkResult ozkiMorphGrayFree_8u_C1R(OzkMorphGrayState* pState) { return ozk::releaseState(pState); }
OZK_EXPORT OzkResult ozkiMorphGrayFree_32f_C1R(OzkMorphGrayState* pState) { return ozk::releaseState(pState); }

OZK_EXPORT OzkResult ozkiGrayDilateBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType,
                                                 const OzkMorphGrayState* pState) {
    return ozk::grayOperation<uint8_t, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, pState);
}
OZK_EXPORT OzkResult ozkiGrayDilateBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                  OzkRoiSize roiSize, OzkBorderMode borderType,
                                                  const OzkMorphGrayState* pState) {
    return ozk::grayOperation<float, true>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, pState);
}
OZK_EXPORT OzkResult ozkiGrayErodeBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkBorderMode borderType,
                                                const OzkMorphGrayState* pState) {
    return ozk::grayOperation<uint8_t, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, pState);
}
OZK_EXPORT OzkResult ozkiGrayErodeBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType,
                                                 const OzkMorphGrayState* pState) {
    return ozk::grayOperation<float, false>(pSrc, srcStep, pDst, dstStep, roiSize, borderType, pState);
}
