// Sobel, Scharr, Laplacian and low-pass filters: each export checks its arguments, normalises the
// border code and runs its separable pair through the one-pass 3x3 path or the strip driver.
#include <cstddef>

#include "filter_fixed/fixed_frame.h"
#include "frame/saturate.h"

namespace ozk {
namespace {

constexpr int64_t kAlways = INT64_MAX;
constexpr int64_t kFusedPixels = 0x100000;  // below this, the one-pass path for the 3x3 filters that have both

// A filter's kernels: (row, column) numbers for each mask, the fused kernel of its 3x3 form and the
// pixel count below which that one-pass form runs. A second 5x5 pass adds to the first.
struct FixedFilterDef {
    FixedRow rk3;
    FixedCol ck3;
    FixedFused fused3;
    int64_t fusedBelow;
    FixedRow rk5;
    FixedCol ck5;
    FixedRow rk5b = kRowNone;
    FixedCol ck5b = kColNone;
};

// In place is sound only when every source row is read before its destination row is written:
// the same step and no row below the ROI taken again from the ROI (wrap and the mirrors do).
bool inPlaceUnsound(const void* pSrc, const void* pDst, int32_t srcStep, int32_t dstStep, int32_t border,
                    bool twoPass) {
    if (pSrc != pDst) return false;
    if (twoPass || srcStep != dstStep) return true;
    const int32_t t = normaliseFixedBorder(border);
    const int rule = t & 0xF;
    return !((t & ozkEdgeMemBelow) || rule == 0 || rule == 1);
}

// The two variants whose results are the plain tap sums: 32f to 32f and 8u to 16s.
struct Pair32f {
    using S = float;
    using D = float;
    using V = float;
    static constexpr int32_t srcElem = 4, dstElem = 4;
    static V value(V v) { return v; }
    static void fused(const S* s, int32_t ss, D* d, int32_t ds, int w, int h, int32_t t, V v, uint8_t* b,
                      const FixedFilterDef& def) {
        filterFixedFused3x3Border_32f(s, ss, d, ds, w, h, t, v, b, def.rk3, def.ck3, def.fused3);
    }
    static void sep(const S* s, int32_t ss, D* d, int32_t ds, int w, int h, int32_t t, V v, uint8_t* b, int rk,
                    int ck) {
        filterFixedSepBorder_32f(s, ss, d, ds, w, h, fixedTapVectors.row32f[rk], fixedTapVectors.rowLength[rk],
                                 nullptr, fixedTapVectors.colLength[ck], t, v, b, rk, ck, s, w, h);
    }
};
struct Pair8u16s {
    using S = uint8_t;
    using D = int16_t;
    using V = int32_t;
    static constexpr int32_t srcElem = 1, dstElem = 2;
    static V value(V v) { return v & 0xFF; }
    static void fused(const S* s, int32_t ss, D* d, int32_t ds, int w, int h, int32_t t, V v, uint8_t* b,
                      const FixedFilterDef& def) {
        filterFixedFused3x3Border_8u16s(s, ss, d, ds, w, h, t, v, b, def.rk3, def.ck3, def.fused3);
    }
    static void sep(const S* s, int32_t ss, D* d, int32_t ds, int w, int h, int32_t t, V v, uint8_t* b, int rk,
                    int ck) {
        filterFixedSepBorder_8u16s(s, ss, d, ds, w, h, fixedTapVectors.row16s[rk], fixedTapVectors.rowLength[rk],
                                   nullptr, fixedTapVectors.colLength[ck], t, v, b, rk, ck, s, w, h);
    }
};

template <class P>
OzkResult runPair(const FixedFilterDef& def, const typename P::S* pSrc, int32_t srcStep, typename P::D* pDst,
                  int32_t dstStep, OzkRoiSize roi, bool hasMask, int32_t mask, int32_t border, typename P::V value,
                  uint8_t* pBuffer) {
    const FixedCheck extra{false, 1, hasMask, mask};
    if (OzkResult r = checkFixedFilter(pSrc, srcStep, P::srcElem, pDst, dstStep, P::dstElem, roi, border, pBuffer,
                                       extra);
        r != 0)
        return r;
    const int k = hasMask ? fixedMaskLength(mask) : 3;
    if (inPlaceUnsound(pSrc, pDst, srcStep, dstStep, border, k == 5 && def.rk5b != kRowNone))
        return ozkResultInPlaceNotSupported;
    const int32_t t = normaliseFixedBorder(border);
    const int w = roi.width, h = roi.height;
    value = P::value(value);
    if (k == 3 && def.fused3 != kFusedNone && int64_t(w) * h < def.fusedBelow) {
        P::fused(pSrc, srcStep, pDst, dstStep, w, h, t, value, pBuffer, def);
        return ozkResultNoError;
    }
    if (k == 3) {
        P::sep(pSrc, srcStep, pDst, dstStep, w, h, t, value, pBuffer, def.rk3, def.ck3);
    } else {
        P::sep(pSrc, srcStep, pDst, dstStep, w, h, t, value, pBuffer, def.rk5, def.ck5);
        if (def.rk5b != kRowNone) P::sep(pSrc, srcStep, pDst, dstStep, w, h, t, value, pBuffer, def.rk5b, def.ck5b);
    }
    return ozkResultNoError;
}

constexpr auto run32f = runPair<Pair32f>;
constexpr auto run8u16s = runPair<Pair8u16s>;

OzkResult run8u8s(const FixedFilterDef& def, const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep,
                  OzkRoiSize roi, bool hasMask, int32_t mask, int32_t border, int32_t value, int32_t divisor,
                  uint8_t* pBuffer) {
    const FixedCheck extra{true, divisor, hasMask, mask};
    if (OzkResult r = checkFixedFilter(pSrc, srcStep, 1, pDst, dstStep, 1, roi, border, pBuffer, extra); r != 0)
        return r;
    const int k = hasMask ? fixedMaskLength(mask) : 3;
    if (inPlaceUnsound(pSrc, pDst, srcStep, dstStep, border, false)) return ozkResultInPlaceNotSupported;
    const int32_t t = normaliseFixedBorder(border);
    const int w = roi.width, h = roi.height;
    value &= 0xFF;
    if (k == 5 && def.rk5b != kRowNone) {
        // Both passes into a 16s image at the front of the buffer, then the scaling (truncating).
        const int64_t tmpStep = 2 * roundUpTo(w, 16);
        int16_t* tmp = alignUpAs<int16_t>(pBuffer, 16);
        uint8_t* rest = reinterpret_cast<uint8_t*>(tmp) + tmpStep * h;
        for (int pass = 0; pass < 2; ++pass) {
            const int rk = pass == 0 ? def.rk5 : def.rk5b, ck = pass == 0 ? def.ck5 : def.ck5b;
            filterFixedSepBorder_8u16s(pSrc, srcStep, tmp, int32_t(tmpStep), w, h, fixedTapVectors.row16s[rk],
                                       fixedTapVectors.rowLength[rk], nullptr, fixedTapVectors.colLength[ck], t,
                                       value, rest, rk, ck, pSrc, w, h);
        }
        const float r = 1.0f / float(divisor);
        for (int y = 0; y < h; ++y) {
            const int16_t* s = byteOffset(tmp, std::ptrdiff_t(y) * tmpStep);
            int8_t* d = pDst + std::ptrdiff_t(y) * dstStep;
            for (int x = 0; x < w; ++x) {
                float f = float(s[x]) * r;
                if (f > 127.0f)
                    f = 127.0f;
                else if (f < -128.0f)
                    f = -128.0f;
                d[x] = int8_t(truncate(f));
            }
        }
        return ozkResultNoError;
    }
    const int rk = k == 3 ? def.rk3 : def.rk5, ck = k == 3 ? def.ck3 : def.ck5;
    filterFixedSepBorder_8u8s(pSrc, srcStep, pDst, dstStep, w, h, fixedTapVectors.row16s[rk],
                              fixedTapVectors.rowLength[rk], nullptr, fixedTapVectors.colLength[ck], t, value, divisor,
                              pBuffer, rk, ck, pSrc, w, h);
    return ozkResultNoError;
}

// Kernel numbers of each filter (row, column; fused; 5x5 row, column; second 5x5 pass).
constexpr FixedFilterDef kScharrHoriz32f = {kRowScharr3, kColDiff3, kFusedScharrDiff, kAlways, kRowNone, kColNone};
constexpr FixedFilterDef kScharrVert32f = {kRowDiff3, kColScharr3, kFusedDiffScharr, kAlways, kRowNone, kColNone};
constexpr FixedFilterDef kScharrHoriz8u = {kRowScharr3,  kColDiff3, kFusedScharrDiff,
                                           kFusedPixels, kRowNone,  kColNone};
constexpr FixedFilterDef kScharrVert8u = {kRowDiff3, kColScharr3, kFusedDiffScharr, kAlways, kRowNone, kColNone};
constexpr FixedFilterDef kScharrHoriz8s = {kRowScharr3, kColDiff3, kFusedNone, 0, kRowNone, kColNone};
constexpr FixedFilterDef kScharrVert8s = {kRowDiff3, kColScharr3, kFusedNone, 0, kRowNone, kColNone};
constexpr FixedFilterDef kCross32f = {kRowNegDiff3, kColDiff3, kFusedNegDiffDiff, kAlways, kRowNegDiff5, kColDiff5};
constexpr FixedFilterDef kCross8u = {kRowNegDiff3, kColDiff3,    kFusedNegDiffDiff,
                                     kFusedPixels, kRowNegDiff5, kColDiff5};
constexpr FixedFilterDef kCross8s = {kRowNegDiff3, kColDiff3, kFusedNone, 0, kRowNegDiff5, kColDiff5};
constexpr FixedFilterDef kHoriz8s = {kRowSmooth3, kColDiff3, kFusedNone, 0, kRowSmooth5, kColDiff5};
constexpr FixedFilterDef kHorizSecond32f = {kRowSmooth3,  kColSecondDiff3, kFusedSmoothSecondDiff,
                                            kFusedPixels, kRowSmooth5,     kColSecondDiff5};
constexpr FixedFilterDef kHorizSecond8u = {kRowSmooth3,  kColSecondDiff3, kFusedSmoothSecondDiff,
                                           kFusedPixels, kRowSmooth5,     kColSecondDiff5};
constexpr FixedFilterDef kHorizSecond8s = {kRowSmooth3, kColSecondDiff3, kFusedNone,
                                           0,           kRowSmooth5,     kColSecondDiff5};
constexpr FixedFilterDef kVert8s = {kRowNegDiff3, kColSmooth3, kFusedNone, 0, kRowNegDiff5, kColSmooth5};
constexpr FixedFilterDef kNegVert32f = {kRowNegDiff3, kColNegSmooth3, kFusedNegDiffNegSmooth,
                                        kAlways,      kRowNegDiff5,   kColNegSmooth5};
constexpr FixedFilterDef kNegVert8u = {kRowNegDiff3, kColNegSmooth3, kFusedNegDiffNegSmooth,
                                       kFusedPixels, kRowNegDiff5,   kColNegSmooth5};
constexpr FixedFilterDef kNegVert8s = {kRowNegDiff3, kColNegSmooth3, kFusedNone, 0, kRowNegDiff5, kColNegSmooth5};
constexpr FixedFilterDef kVertSecond32f = {kRowSecondDiff3, kColSmooth3,     kFusedSecondDiffSmooth,
                                           kAlways,         kRowSecondDiff5, kColSmooth5};
constexpr FixedFilterDef kVertSecond8u = {kRowSecondDiff3, kColSmooth3,     kFusedSecondDiffSmooth,
                                          kFusedPixels,    kRowSecondDiff5, kColSmooth5};
constexpr FixedFilterDef kVertSecond8s = {kRowSecondDiff3, kColSmooth3, kFusedNone, 0,
                                          kRowSecondDiff5, kColSmooth5};
constexpr FixedFilterDef kLaplacian = {kRowLaplace3, kColLaplace3,    kFusedNone,      0,
                                       kRowSmooth5,  kColSecondDiff5, kRowSecondDiff5, kColSmooth5Add};
constexpr FixedFilterDef kLowpass32f = {kRowBox3, kColBoxMean3, kFusedNone, 0, kRowBox5, kColBoxMean5};

}  // namespace
}  // namespace ozk

using ozk::run32f;
using ozk::run8u16s;
using ozk::run8u8s;

// ---- Scharr ----------------------------------------------------------------------------------------
OZK_EXPORT OzkResult ozkiFilterScharrHorizBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                         int32_t dstStep, OzkRoiSize roiSize,
                                                         OzkBorderMode borderType, float borderValue,
                                                         uint8_t* pBuffer) {
    return run32f(ozk::kScharrHoriz32f, pSrc, srcStep, pDst, dstStep, roiSize, false, ozkFixedMask3x3, borderType,
                  borderValue, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterScharrVertBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize,
                                                        OzkBorderMode borderType, float borderValue,
                                                        uint8_t* pBuffer) {
    return run32f(ozk::kScharrVert32f, pSrc, srcStep, pDst, dstStep, roiSize, false, ozkFixedMask3x3, borderType,
                  borderValue, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterScharrHorizBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                           int32_t dstStep, OzkRoiSize roiSize,
                                                           OzkBorderMode borderType, int32_t borderValue,
                                                           uint8_t* pBuffer) {
    return run8u16s(ozk::kScharrHoriz8u, pSrc, srcStep, pDst, dstStep, roiSize, false, ozkFixedMask3x3, borderType,
                    borderValue, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterScharrVertBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                          int32_t dstStep, OzkRoiSize roiSize,
                                                          OzkBorderMode borderType, int32_t borderValue,
                                                          uint8_t* pBuffer) {
    return run8u16s(ozk::kScharrVert8u, pSrc, srcStep, pDst, dstStep, roiSize, false, ozkFixedMask3x3, borderType,
                    borderValue, pBuffer);
}

OZK_EXPORT OzkResult ozkiFilterScharrHorizBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                          int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                          int32_t borderValue, int32_t divisor, uint8_t* pBuffer) {
    return run8u8s(ozk::kScharrHoriz8s, pSrc, srcStep, pDst, dstStep, roiSize, false, ozkFixedMask3x3, borderType,
                   borderValue, divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterScharrVertBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                         int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                         int32_t borderValue, int32_t divisor, uint8_t* pBuffer) {
    return run8u8s(ozk::kScharrVert8s, pSrc, srcStep, pDst, dstStep, roiSize, false, ozkFixedMask3x3, borderType,
                   borderValue, divisor, pBuffer);
}

// ---- Filters with a mask ---------------------------------------------------------------------------
OZK_EXPORT OzkResult ozkiFilterSobelCrossBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                        OzkBorderMode borderType, float borderValue,
                                                        uint8_t* pBuffer) {
    return run32f(ozk::kCross32f, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                  pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelCrossBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                          int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                          OzkBorderMode borderType, int32_t borderValue,
                                                          uint8_t* pBuffer) {
    return run8u16s(ozk::kCross8u, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                    pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelCrossBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                         int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                         OzkBorderMode borderType, int32_t borderValue,
                                                         int32_t divisor, uint8_t* pBuffer) {
    return run8u8s(ozk::kCross8s, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                   divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelHorizBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                         int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                         OzkBorderMode borderType, int32_t borderValue,
                                                         int32_t divisor, uint8_t* pBuffer) {
    return run8u8s(ozk::kHoriz8s, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                   divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelHorizSecondBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                              int32_t dstStep, OzkRoiSize roiSize,
                                                              OzkFixedMask mask, OzkBorderMode borderType,
                                                              float borderValue, uint8_t* pBuffer) {
    return run32f(ozk::kHorizSecond32f, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                  pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelHorizSecondBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                                int32_t dstStep, OzkRoiSize roiSize,
                                                                OzkFixedMask mask, OzkBorderMode borderType,
                                                                int32_t borderValue, uint8_t* pBuffer) {
    return run8u16s(ozk::kHorizSecond8u, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                    pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelHorizSecondBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                               int32_t dstStep, OzkRoiSize roiSize,
                                                               OzkFixedMask mask, OzkBorderMode borderType,
                                                               int32_t borderValue, int32_t divisor,
                                                               uint8_t* pBuffer) {
    return run8u8s(ozk::kHorizSecond8s, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                   divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelVertBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                        OzkBorderMode borderType, int32_t borderValue,
                                                        int32_t divisor, uint8_t* pBuffer) {
    return run8u8s(ozk::kVert8s, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                   divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelNegVertBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                          int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                          OzkBorderMode borderType, float borderValue,
                                                          uint8_t* pBuffer) {
    return run32f(ozk::kNegVert32f, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                  pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelNegVertBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                            int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                            OzkBorderMode borderType, int32_t borderValue,
                                                            uint8_t* pBuffer) {
    return run8u16s(ozk::kNegVert8u, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                    pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelNegVertBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                           int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                           OzkBorderMode borderType, int32_t borderValue,
                                                           int32_t divisor, uint8_t* pBuffer) {
    return run8u8s(ozk::kNegVert8s, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                   divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelVertSecondBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                             int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                             OzkBorderMode borderType, float borderValue,
                                                             uint8_t* pBuffer) {
    return run32f(ozk::kVertSecond32f, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                  pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelVertSecondBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                               int32_t dstStep, OzkRoiSize roiSize,
                                                               OzkFixedMask mask, OzkBorderMode borderType,
                                                               int32_t borderValue, uint8_t* pBuffer) {
    return run8u16s(ozk::kVertSecond8u, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                    pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelVertSecondBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                              int32_t dstStep, OzkRoiSize roiSize,
                                                              OzkFixedMask mask, OzkBorderMode borderType,
                                                              int32_t borderValue, int32_t divisor,
                                                              uint8_t* pBuffer) {
    return run8u8s(ozk::kVertSecond8s, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                   divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterLaplacianBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                       int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                       OzkBorderMode borderType, float borderValue,
                                                       uint8_t* pBuffer) {
    return run32f(ozk::kLaplacian, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                  pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterLaplacianBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                         int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                         OzkBorderMode borderType, int32_t borderValue,
                                                         uint8_t* pBuffer) {
    return run8u16s(ozk::kLaplacian, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                    pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterLaplacianBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                        OzkBorderMode borderType, int32_t borderValue,
                                                        int32_t divisor, uint8_t* pBuffer) {
    return run8u8s(ozk::kLaplacian, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                   divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterLowpassBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                     OzkBorderMode borderType, float borderValue,
                                                     uint8_t* pBuffer) {
    return run32f(ozk::kLowpass32f, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                  pBuffer);
}

// The 8u low-pass filter: box rows, mean columns with 8u results.
OZK_EXPORT OzkResult ozkiFilterLowpassBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                    OzkBorderMode borderType, int32_t borderValue, uint8_t* pBuffer) {
    using namespace ozk;
    const FixedCheck extra{false, 1, true, mask};
    if (OzkResult r = checkFixedFilter(pSrc, srcStep, 1, pDst, dstStep, 1, roiSize, borderType, pBuffer, extra); r != 0)
        return r;
    if (inPlaceUnsound(pSrc, pDst, srcStep, dstStep, borderType, false)) return ozkResultInPlaceNotSupported;
    const int k = fixedMaskLength(mask);
    const FixedRow rk = k == 3 ? kRowBox3 : kRowBox5;
    const int ck = k == 3 ? 0 : 1;  // index of the 16s8u mean columns
    filterFixedSepBorder_8u(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, fixedTapVectors.row16s[rk], k,
                            nullptr, k, normaliseFixedBorder(borderType), borderValue & 0xFF, pBuffer, rk, ck, pSrc,
                            roiSize.width, roiSize.height);
    return ozkResultNoError;
}
