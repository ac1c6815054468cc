// Sobel, Scharr, Laplacian and low-pass filters: each export names its kernels (a FixedFilterDef)
// and runFixed checks the arguments, normalises the border code and runs the driver once per pass,
// in strips or in the one-pass 3x3 form.
#include <cstddef>

#include "filter_fixed/fixed_frame.h"
#include "filter_fixed/fixed_taps.h"
#include "frame/saturate.h"

namespace ozk {
namespace {

// Above any product of two 32-bit sizes, so the test w * h < fusedBelow holds for every ROI.
constexpr int64_t kAlways = INT64_MAX;
// The bound itself is excluded: 1024 x 1024 is 1048576 pixels and runs in strips, while 1024 x
// 1023 still takes the one-pass path.
constexpr int64_t kFusedPixels = 0x100000;  // below this, the one-pass path for the 3x3 filters that have both

// A filter's kernels: (row, column) numbers for each mask, the fused kernel of its 3x3 form and the
// pixel count below which that one-pass form runs. A second 5x5 pass adds to the first.
struct FixedFilterDef {
    // Members are filled by position in the tables below, so their order must stay as it is. A
    // filter whose exports take no mask leaves the 5x5 pair at none, because runFixed then uses
    // the 3x3 pair only.
    fixedRowKernelNumber rk3;
    fixedColKernelNumber ck3;
    FixedFused fused3;
    // 0 switches the one-pass form off, since no pixel count is below it; the definitions that
    // name no fused kernel use it.
    int64_t fusedBelow;
    fixedRowKernelNumber rk5;
    fixedColKernelNumber ck5;
    // The defaults mean a single 5x5 pass; runFixed looks at rk5b alone to decide whether there is
    // a second one, so both must be set together.
    fixedRowKernelNumber rk5b = kRowNone;
    fixedColKernelNumber ck5b = kColNone;
};

// In place is sound only when every source row is read before its destination row is written:
// the same step and no row below the ROI taken again from the ROI (wrap and the mirrors do).
bool inPlaceUnsound(const void* pSrc, const void* pDst, int32_t srcStep, int32_t dstStep, int32_t border,
                    bool twoPass) {
    // Different start pointers count as separate images, and none of the rules below apply to
    // them.
    if (pSrc != pDst) return false;
    // A second pass would read source rows that the first has already replaced. With unequal
    // steps, source row y and destination row y start at different addresses, so writing one row
    // can destroy another that is still to be read.
    if (twoPass || srcStep != dstStep) return true;
    const int32_t t = normaliseFixedBorder(border);
    const int rule = t & 0xF;
    // Rows above the ROI are no concern, as they are filtered before any output is written. Below
    // it, memory rows are not part of the output, the constant rule reads no source, and rule 1
    // reuses the last filtered row. A mirror that takes row 8 for row 10 of a ten-row ROI with
    // three column taps would find row 8 already written.
    return !((t & ozkEdgeMemBelow) || rule == 0 || rule == 1);
}

// The screen and plan of every fixed-kernel filter: the checks in their order, the in-place rule,
// then the pass (or passes) of the filter's kernels through the driver. D is the destination type;
// the 8s filters take a divisor, the others pass 1.
template <class D>
OzkResult runFixed(const FixedFilterDef& def, const typename FixedVariant<D>::S* pSrc, int32_t srcStep, D* pDst,
                   int32_t dstStep, OzkRoiSize roi, bool hasMask, int32_t mask, int32_t border,
                   typename FixedVariant<D>::V value, int32_t divisor, uint8_t* pBuffer) {
    using Var = FixedVariant<D>;
    // Bundles the checks that only some filters need: the divisor counts where hasDivisor is true,
    // and the mask where the export takes one.
    const FixedCheck extra{Var::hasDivisor, divisor, hasMask, mask};
    // Runs before anything else uses the arguments, so the mask, sizes and buffer are screened
    // first. Any nonzero result is returned as it is, and no pixel is written.
    if (OzkResult r = checkFixedFilter(pSrc, srcStep, Var::srcElem, pDst, dstStep, Var::dstElem, roi, border, pBuffer,
                                       extra);
        r != 0)
        return r;
    // Without a mask argument the length is fixed at 3, whatever value was passed for mask.
    const int k = hasMask ? fixedMaskLength(mask) : 3;
    const bool twoPass = k == 5 && def.rk5b != kRowNone;
    // The divisor variant is exempt from the two-pass rule because it collects both passes in a
    // temporary image and touches pDst only after the source has been read for the last time. The
    // step and border rules still apply to it.
    if (inPlaceUnsound(pSrc, pDst, srcStep, dstStep, border, twoPass && !Var::hasDivisor))
        return ozkResultInPlaceNotSupported;
    const int32_t t = normaliseFixedBorder(border);
    const int w = roi.width, h = roi.height;
    // Done once before the paths split, so the Laplace kernel and each driver pass receive the
    // same value.
    value = Var::value(value);
    if constexpr (Var::k32f) {
        // Wide float images leave the driver altogether here: one kernel handles the whole ROI,
        // borders included. At limit32f or narrower, the same filter runs through the driver in
        // strips with the kRowLaplace3 pair.
        if (k == 3 && def.rk3 == kRowLaplace3 && w > fixed::Laplace3::limit32f) {
            fusedLaplace3Kernel_32f(pSrc, srcStep, pDst, dstStep, w, h, t, value, pBuffer);
            return ozkResultNoError;
        }
    }
    if (k == 3) {
        // The cast comes before the product because a 65536 x 65536 ROI has 4294967296 pixels, too
        // many for 32 bits. hasFused is tested as well, since the driver's one-pass body is empty
        // for a variant without it.
        const bool onePass = Var::hasFused && def.fused3 != kFusedNone && int64_t(w) * h < def.fusedBelow;
        // The kernel number kFusedNone is what sends the driver into strips; the row and column
        // pair is the same for both forms.
        fixedDriver<D>(pSrc, srcStep, pDst, dstStep, w, h, t, value, divisor, pBuffer,
                       fixedPass<D>(def.rk3, def.ck3, onePass ? def.fused3 : kFusedNone));
    } else if (!twoPass) {
        fixedDriver<D>(pSrc, srcStep, pDst, dstStep, w, h, t, value, divisor, pBuffer, fixedPass<D>(def.rk5, def.ck5));
    } else if constexpr (!Var::hasDivisor) {
        // The second pass adds to the first (its column kernel reads the destination).
        fixedDriver<D>(pSrc, srcStep, pDst, dstStep, w, h, t, value, divisor, pBuffer, fixedPass<D>(def.rk5, def.ck5));
        // The order is fixed: the first pass overwrites the destination and this one adds to it,
        // so swapping them would lose a result. Both use the same pBuffer, which carries nothing
        // from one pass to the next.
        fixedDriver<D>(pSrc, srcStep, pDst, dstStep, w, h, t, value, divisor, pBuffer,
                       fixedPass<D>(def.rk5b, def.ck5b));
    } else {
        // 8s: both passes into a 16s image at the front of the buffer, then the scaling (truncating).
        const int64_t tmpStep = 2 * roundUpTo(w, 16);
        int16_t* tmp = alignUpAs<int16_t>(pBuffer, 16);
        // The driver's work area follows the temporary image, so pBuffer must hold both, plus the
        // bytes lost to alignment. With the width of 100 above and 50 rows, the image takes 11200
        // bytes. The start stays 16-byte aligned, since tmpStep is a multiple of 32.
        uint8_t* rest = reinterpret_cast<uint8_t*>(tmp) + tmpStep * h;
        // Runs the 16s variant with divisor 1, so nothing is scaled until both passes are summed.
        // Scaling each pass by itself would truncate twice and clamp partial results.
        for (const FixedPass<int16_t>& pass :
             {fixedPass<int16_t>(def.rk5, def.ck5), fixedPass<int16_t>(def.rk5b, def.ck5b)})
            fixedDriver<int16_t>(pSrc, srcStep, tmp, int32_t(tmpStep), w, h, t, value, 1, rest, pass);
        // Each sample is multiplied by this rounded reciprocal. A division in its place could
        // differ in the last bit, and truncation can turn that into a different output value.
        const float r = 1.0f / float(divisor);
        for (int y = 0; y < h; ++y) {
            // The temporary step is in bytes while s points to 16-bit samples, hence byteOffset;
            // for the 8-bit destination, elements and bytes are the same, so plain pointer
            // arithmetic does.
            const int16_t* s = byteOffset(tmp, std::ptrdiff_t(y) * tmpStep);
            int8_t* d = pDst + std::ptrdiff_t(y) * dstStep;
            for (int x = 0; x < w; ++x) {
                float f = float(s[x]) * r;
                // The clamp has to come before the conversion, because a float outside the int8_t
                // range has no defined conversion. A sample of 1000 with divisor 4 scales to 250
                // and is stored as 127.
                if (f > 127.0f)
                    f = 127.0f;
                else if (f < -128.0f)
                    f = -128.0f;
                // Drops the fraction toward zero, for negative values too: -7 with divisor 2 is
                // -3.5 and becomes -3.
                d[x] = int8_t(truncate(f));
            }
        }
    }
    return ozkResultNoError;
}

// Pointers to the four instantiations, named by destination type. D is fixed here rather than
// deduced, so the exports can pass their arguments directly and the border mode and mask convert
// to int32_t.
constexpr auto run32f = runFixed<float>;
constexpr auto run8u16s = runFixed<int16_t>;
constexpr auto run8u8s = runFixed<int8_t>;
constexpr auto run8u = runFixed<uint8_t>;

// Kernel numbers of each filter (row, column; fused; 5x5 row, column; second 5x5 pass).
constexpr FixedFilterDef kScharrHoriz32f = {kRowScharr3, kColDiff3, kFusedScharrDiff, kAlways, kRowNone, kColNone};
constexpr FixedFilterDef kScharrVert32f = {kRowDiff3, kColScharr3, kFusedDiffScharr, kAlways, kRowNone, kColNone};
constexpr FixedFilterDef kScharrHoriz8u = {kRowScharr3,  kColDiff3, kFusedScharrDiff,
                                           kFusedPixels, kRowNone,  kColNone};
// The only 8-bit source definition whose one-pass form has no size limit; its horizontal
// counterpart changes to strips at kFusedPixels.
constexpr FixedFilterDef kScharrVert8u = {kRowDiff3, kColScharr3, kFusedDiffScharr, kAlways, kRowNone, kColNone};
// The 8s definitions all name kFusedNone with a bound of 0, so their 3x3 forms run in strips at
// every size.
constexpr FixedFilterDef kScharrHoriz8s = {kRowScharr3, kColDiff3, kFusedNone, 0, kRowNone, kColNone};
constexpr FixedFilterDef kScharrVert8s = {kRowDiff3, kColScharr3, kFusedNone, 0, kRowNone, kColNone};
// The 5x5 columns matter from here on, as these filters take a mask. The fused kernel stands for
// the 3x3 pair only; a 5x5 mask goes through strips at any size.
constexpr FixedFilterDef kCross32f = {kRowNegDiff3, kColDiff3, kFusedNegDiffDiff, kAlways, kRowNegDiff5, kColDiff5};
constexpr FixedFilterDef kCross8u = {kRowNegDiff3, kColDiff3,    kFusedNegDiffDiff,
                                     kFusedPixels, kRowNegDiff5, kColDiff5};
constexpr FixedFilterDef kCross8s = {kRowNegDiff3, kColDiff3, kFusedNone, 0, kRowNegDiff5, kColDiff5};
constexpr FixedFilterDef kHoriz8s = {kRowSmooth3, kColDiff3, kFusedNone, 0, kRowSmooth5, kColDiff5};
// The one float definition with a size limit on its fused kernel; the other float filters that
// have one use it for every ROI.
constexpr FixedFilterDef kHorizSecond32f = {kRowSmooth3,  kColSecondDiff3, kFusedSmoothSecondDiff,
                                            kFusedPixels, kRowSmooth5,     kColSecondDiff5};
constexpr FixedFilterDef kHorizSecond8u = {kRowSmooth3,  kColSecondDiff3, kFusedSmoothSecondDiff,
                                           kFusedPixels, kRowSmooth5,     kColSecondDiff5};
constexpr FixedFilterDef kHorizSecond8s = {kRowSmooth3, kColSecondDiff3, kFusedNone,
                                           0,           kRowSmooth5,     kColSecondDiff5};
// Same row kernels as the NegVert definitions below; only the column kernels differ, and with them
// the sign of the result.
constexpr FixedFilterDef kVert8s = {kRowNegDiff3, kColSmooth3, kFusedNone, 0, kRowNegDiff5, kColSmooth5};
constexpr FixedFilterDef kNegVert32f = {kRowNegDiff3, kColNegSmooth3, kFusedNegDiffNegSmooth,
                                        kAlways,      kRowNegDiff5,   kColNegSmooth5};
constexpr FixedFilterDef kNegVert8u = {kRowNegDiff3, kColNegSmooth3, kFusedNegDiffNegSmooth,
                                       kFusedPixels, kRowNegDiff5,   kColNegSmooth5};
constexpr FixedFilterDef kNegVert8s = {kRowNegDiff3, kColNegSmooth3, kFusedNone, 0, kRowNegDiff5, kColNegSmooth5};
// Mirrors the HorizSecond definitions: the second-difference kernel moves from the column to the
// row, and the smoothing kernel from the row to the column.
constexpr FixedFilterDef kVertSecond32f = {kRowSecondDiff3, kColSmooth3,     kFusedSecondDiffSmooth,
                                           kAlways,         kRowSecondDiff5, kColSmooth5};
constexpr FixedFilterDef kVertSecond8u = {kRowSecondDiff3, kColSmooth3,     kFusedSecondDiffSmooth,
                                          kFusedPixels,    kRowSecondDiff5, kColSmooth5};
constexpr FixedFilterDef kVertSecond8s = {kRowSecondDiff3, kColSmooth3, kFusedNone, 0,
                                          kRowSecondDiff5, kColSmooth5};
// Shared by all three destination types, and the only definition with a second 5x5 pass. Its last
// column kernel must be the adding one: kColSmooth5 in that place would replace the first pass's
// result instead of completing it.
constexpr FixedFilterDef kLaplacian = {kRowLaplace3, kColLaplace3,    kFusedNone,      0,
                                       kRowSmooth5,  kColSecondDiff5, kRowSecondDiff5, kColSmooth5Add};
// Used for float and 8u output. Neither mask has a fused kernel, so both always run in strips.
constexpr FixedFilterDef kLowpass = {kRowBox3, kColBoxMean3, kFusedNone, 0, kRowBox5, kColBoxMean5};

}  // namespace
}  // namespace ozk

using ozk::run32f;
using ozk::run8u16s;
using ozk::run8u8s;
using ozk::run8u;

// ---- Scharr ----------------------------------------------------------------------------------------
OZK_EXPORT OzkResult ozkiFilterScharrHorizBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                         int32_t dstStep, OzkRoiSize roiSize,
                                                         OzkBorderMode borderType, float borderValue,
                                                         uint8_t* pBuffer) {
    // false says that the export takes no mask, which fixes the length at 3; the mask constant
    // only fills the parameter. The 1 is the divisor of a variant that does not scale.
    return run32f(ozk::kScharrHoriz32f, pSrc, srcStep, pDst, dstStep, roiSize, false, ozkFixedMask3x3, borderType,
                  borderValue, 1, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterScharrVertBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize,
                                                        OzkBorderMode borderType, float borderValue,
                                                        uint8_t* pBuffer) {
    return run32f(ozk::kScharrVert32f, pSrc, srcStep, pDst, dstStep, roiSize, false, ozkFixedMask3x3, borderType,
                  borderValue, 1, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterScharrHorizBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                           int32_t dstStep, OzkRoiSize roiSize,
                                                           OzkBorderMode borderType, int32_t borderValue,
                                                           uint8_t* pBuffer) {
    return run8u16s(ozk::kScharrHoriz8u, pSrc, srcStep, pDst, dstStep, roiSize, false, ozkFixedMask3x3, borderType,
                    borderValue, 1, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterScharrVertBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                          int32_t dstStep, OzkRoiSize roiSize,
                                                          OzkBorderMode borderType, int32_t borderValue,
                                                          uint8_t* pBuffer) {
    return run8u16s(ozk::kScharrVert8u, pSrc, srcStep, pDst, dstStep, roiSize, false, ozkFixedMask3x3, borderType,
                    borderValue, 1, pBuffer);
}

OZK_EXPORT OzkResult ozkiFilterScharrHorizBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                          int32_t dstStep, OzkRoiSize roiSize, OzkBorderMode borderType,
                                                          int32_t borderValue, int32_t divisor, uint8_t* pBuffer) {
    // The caller's divisor goes through the driver to the column kernel, which receives the
    // unscaled 16-bit rows together with it.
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
    // mask selects between the 3x3 and the 5x5 pair of the definition. Only the 3x3 pair has a
    // one-pass form.
    return run32f(ozk::kCross32f, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
                  pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelCrossBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                          int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                          OzkBorderMode borderType, int32_t borderValue,
                                                          uint8_t* pBuffer) {
    return run8u16s(ozk::kCross8u, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
                    pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelCrossBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                         int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                         OzkBorderMode borderType, int32_t borderValue,
                                                         int32_t divisor, uint8_t* pBuffer) {
    // Both masks need a single pass here, so no temporary image is made and the column kernel
    // writes pDst directly.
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
    return run32f(ozk::kHorizSecond32f, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
                  pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelHorizSecondBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                                int32_t dstStep, OzkRoiSize roiSize,
                                                                OzkFixedMask mask, OzkBorderMode borderType,
                                                                int32_t borderValue, uint8_t* pBuffer) {
    return run8u16s(ozk::kHorizSecond8u, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
                    pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelHorizSecondBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                               int32_t dstStep, OzkRoiSize roiSize,
                                                               OzkFixedMask mask, OzkBorderMode borderType,
                                                               int32_t borderValue, int32_t divisor,
                                                               uint8_t* pBuffer) {
    // The divisor is applied inside the column kernel for either mask; the float scaling loop in
    // runFixed is reached only by a definition with a second pass.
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
    return run32f(ozk::kNegVert32f, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
                  pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelNegVertBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                            int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                            OzkBorderMode borderType, int32_t borderValue,
                                                            uint8_t* pBuffer) {
    // Shares its kernel numbers with the float export above, but through a definition of its own,
    // because the 8-bit form limits the size for the one-pass path.
    return run8u16s(ozk::kNegVert8u, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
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
    return run32f(ozk::kVertSecond32f, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
                  pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterSobelVertSecondBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                               int32_t dstStep, OzkRoiSize roiSize,
                                                               OzkFixedMask mask, OzkBorderMode borderType,
                                                               int32_t borderValue, uint8_t* pBuffer) {
    return run8u16s(ozk::kVertSecond8u, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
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
    // Three routes meet here: a wide 3x3 goes to the single Laplace kernel, a narrow one to the
    // driver in strips, and a 5x5 to two driver passes. The last cannot work in place and returns
    // ozkResultInPlaceNotSupported when pSrc equals pDst.
    return run32f(ozk::kLaplacian, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
                  pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterLaplacianBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                                         int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                         OzkBorderMode borderType, int32_t borderValue,
                                                         uint8_t* pBuffer) {
    // The width shortcut is for float only, so a 3x3 mask runs in strips at any width. A 5x5 mask
    // sums its two passes directly in pDst.
    return run8u16s(ozk::kLaplacian, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
                    pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterLaplacianBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                        OzkBorderMode borderType, int32_t borderValue,
                                                        int32_t divisor, uint8_t* pBuffer) {
    // With a 5x5 mask this is the export that uses the temporary 16-bit image, so its buffer need
    // grows with width times height. In return the source is read completely before pDst changes.
    return run8u8s(ozk::kLaplacian, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue,
                   divisor, pBuffer);
}
OZK_EXPORT OzkResult ozkiFilterLowpassBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                     OzkBorderMode borderType, float borderValue,
                                                     uint8_t* pBuffer) {
    return run32f(ozk::kLowpass, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
                  pBuffer);
}

OZK_EXPORT OzkResult ozkiFilterLowpassBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
                                                    OzkBorderMode borderType, int32_t borderValue, uint8_t* pBuffer) {
    // The only export with an 8u destination. The result is not scaled by a caller's divisor; the
    // 1 is just passed along, and the column table for 8u output does the rest.
    return run8u(ozk::kLowpass, pSrc, srcStep, pDst, dstStep, roiSize, true, mask, borderType, borderValue, 1,
                 pBuffer);
}
