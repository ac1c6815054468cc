// The frame of the fixed-kernel border filters: checks, cache decision, buffer sizes and the
// kernel tables.
#include "filter_fixed/fixed_frame.h"

#include "filter_fixed/fixed_builders.h"
#include "frame/cache.h"
#include "frame/saturate.h"

namespace ozk {

// Every list is filled by position, so an entry's place is its kernel number and must agree with
// the rows and lengths in fixedTapVectors: row entry 3 is rowNegDiff5, whose taps there are 1, 2,
// 0, -2, -1 with length 5. The 16s and 16s8s column lists keep all 13 places so that a column
// number indexes them directly; places 9 and 10, the box means in the 32f list, hold NegSmooth
// kernels. The 8u means sit in the last list, indexed from kColBoxMean3.
const FixedKernelTables fixedKernelTables = {
    {rowDiff3Kernel_32f, rowScharr3Kernel_32f, rowNegDiff3Kernel_32f, rowNegDiff5Kernel_32f,
     rowSecondDiff3Kernel_32f, rowSecondDiff5Kernel_32f, rowSmooth3Kernel_32f, rowSmooth5Kernel_32f,
     rowBox3Kernel_32f, rowBox5Kernel_32f, rowLaplace3Kernel_32f},
    {colScharr3Kernel_32f, colDiff3Kernel_32f, colSmooth3Kernel_32f, colSmooth5Kernel_32f, colDiff5Kernel_32f,
     colSecondDiff3Kernel_32f, colSecondDiff5Kernel_32f, colLaplace3Kernel_32f, colSmooth5AddKernel_32f,
     colBoxMean3Kernel_32f, colBoxMean5Kernel_32f, colNegSmooth3Kernel_32f, colNegSmooth5Kernel_32f},
    {fused3x3SmoothDiffKernel_32f, fused3x3ScharrDiffKernel_32f, fused3x3NegDiffDiffKernel_32f,
     fused3x3NegDiffSmoothKernel_32f, fused3x3NegDiffNegSmoothKernel_32f, fused3x3SmoothSecondDiffKernel_32f,
     fused3x3SecondDiffSmoothKernel_32f, fused3x3DiffScharrKernel_32f},
    {rowDiff3Kernel_8u16s, rowScharr3Kernel_8u16s, rowNegDiff3Kernel_8u16s, rowNegDiff5Kernel_8u16s,
     rowSecondDiff3Kernel_8u16s, rowSecondDiff5Kernel_8u16s, rowSmooth3Kernel_8u16s, rowSmooth5Kernel_8u16s,
     rowBox3Kernel_8u16s, rowBox5Kernel_8u16s, rowLaplace3Kernel_8u16s},
    {fused3x3SmoothDiffKernel_8u16s, fused3x3ScharrDiffKernel_8u16s, fused3x3NegDiffDiffKernel_8u16s,
     fused3x3NegDiffSmoothKernel_8u16s, fused3x3NegDiffNegSmoothKernel_8u16s, fused3x3SmoothSecondDiffKernel_8u16s,
     fused3x3SecondDiffSmoothKernel_8u16s, fused3x3DiffScharrKernel_8u16s},
    {colScharr3Kernel_16s, colDiff3Kernel_16s, colSmooth3Kernel_16s, colSmooth5Kernel_16s, colDiff5Kernel_16s,
     colSecondDiff3Kernel_16s, colSecondDiff5Kernel_16s, colLaplace3Kernel_16s, colSmooth5AddKernel_16s,
     colNegSmooth3Kernel_16s, colNegSmooth5Kernel_16s, colNegSmooth3Kernel_16s, colNegSmooth5Kernel_16s},
    {colScharr3Kernel_16s8s, colDiff3Kernel_16s8s, colSmooth3Kernel_16s8s, colSmooth5Kernel_16s8s,
     colDiff5Kernel_16s8s, colSecondDiff3Kernel_16s8s, colSecondDiff5Kernel_16s8s, colLaplace3Kernel_16s8s,
     colLaplace3Kernel_16s8s, colNegSmooth3Kernel_16s8s, colNegSmooth5Kernel_16s8s, colNegSmooth3Kernel_16s8s,
     colNegSmooth5Kernel_16s8s},
    {colBoxMean3Kernel_16s8u, colBoxMean5Kernel_16s8u},
};

// The float and int16 rows carry the same taps, so either element type sees the same filter.
// Three-tap rows are zero-filled to five places, which makes the length lists the only way to tell
// the real taps from the padding.
const FixedTapVectors fixedTapVectors = {
    {{-1, 0, 1}, {3, 10, 3}, {1, 0, -1}, {1, 2, 0, -2, -1}, {1, -2, 1}, {1, 0, -2, 0, 1}, {1, 2, 1},
     {1, 4, 6, 4, 1}, {1, 1, 1}, {1, 1, 1, 1, 1}, {1, 0, 1}},
    {{-1, 0, 1}, {3, 10, 3}, {1, 0, -1}, {1, 2, 0, -2, -1}, {1, -2, 1}, {1, 0, -2, 0, 1}, {1, 2, 1},
     {1, 4, 6, 4, 1}, {1, 1, 1}, {1, 1, 1, 1, 1}, {1, 0, 1}},
    {3, 3, 3, 5, 3, 5, 3, 5, 3, 5, 3},
    {3, 3, 3, 5, 5, 3, 5, 3, 5, 3, 5, 3, 5},
};

// The first failing test decides the result: images and buffer, then border, then divisor, then
// mask. Reordering them changes the code a caller gets when several arguments are bad.
OzkResult checkFixedFilter(const void* pSrc, int32_t srcStep, int32_t srcElem, const void* pDst, int32_t dstStep,
                           int32_t dstElem, OzkRoiSize roi, int32_t border, const void* pBuffer,
                           const FixedCheck& extra) {
    if (OzkResult r = checkImagesEach(roi.width, roi.height,
                                      {{pSrc, srcStep, srcElem, srcElem}, {pDst, dstStep, dstElem, dstElem}}, {pBuffer});
        r != ozkResultNoError)
        return r;
    // The low four bits are the rule; the bits above them are flags.
    const int32_t rule = border & 0xF;
    // Rules 0 to 4 and 6 pass. Rule 6 is later turned into 0xF0 by normaliseFixedBorder.
    if (rule == 5 || rule > 6) return ozkResultBadArgument;
    // Once any of bits 4 to 15 is set, at least one of bits 4 to 7 must be: 0x102 is refused,
    // while 0x112 and a plain 2 pass.
    if ((border & 0xFFF0) != 0 && (border & 0xF0) == 0) return ozkResultBadArgument;
    if (extra.hasDivisor && extra.divisor == 0) return ozkResultBadArgument;
    if (extra.hasMask && fixedMaskLength(extra.mask) == 0) return ozkResultBadMaskSize;
    return ozkResultNoError;
}

// With a cache value of 1048576 and shift 3 the limit is 131072 pixels, so a 512 x 256 ROI counts
// as fitting only when orEqual is set.
int32_t fixedFitsInCache(int32_t width, int32_t height, int shift, bool orEqual) {
    // Widening one factor first keeps the product from overflowing 32 bits on large images.
    const int64_t pixels = int64_t(width) * height;
    const int64_t limit = int64_t(queryMaxCacheSize() >> shift);
    return (orEqual ? pixels <= limit : pixels < limit) ? 1 : 0;
}

// The sizes the row and column pipelines ask for, from their own size queries (-1 when the size
// does not fit 32 bits).
namespace {
// Any failure of the query, whatever its code, becomes -1; fixedBufferSize reports it as
// ozkResultBadSize.
template <class Query>
int64_t partSize(Query q, int32_t width, int32_t height, int32_t k) {
    int32_t size = 0;
    return q(OzkRoiSize{width, height}, k, &size) == ozkResultNoError ? size : -1;
}
}  // namespace
// The buffer layouts in the header place the pointer table with these same four functions, so the
// reported size and the driver's offsets rest on the same queries.
int64_t fixedRowPart32f(int32_t w, int32_t h, int32_t k) {
    return partSize(ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R, w, h, k);
}
int64_t fixedRowPart8u16s(int32_t w, int32_t h, int32_t k) {
    return partSize(ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R, w, h, k);
}
int64_t fixedColPart32f(int32_t w, int32_t h, int32_t k) {
    return partSize(ozkiFilterColumnPipelineGetBufferSize_32f_C1R, w, h, k);
}
int64_t fixedColPart16s(int32_t w, int32_t h, int32_t k) {
    return partSize(ozkiFilterColumnPipelineGetBufferSize_16s_C1R, w, h, k);
}

namespace {

// A kind selects a size formula, not a filter, and several filters share one.
enum class SizeKind { Sobel32f, Sobel8u16s, Sobel8u8s, Lowpass32f, Laplacian32f, Laplacian8u16s, Laplacian8u8s };

// Bytes of the work buffer. The pointer table holds 3k + 30 pointers; the formulas count them as
// 4 bytes, so wider pointers add their extra bytes.
OzkResult fixedBufferSize(SizeKind kind, OzkRoiSize roi, int32_t k, int32_t* pSize) {
    // Rounding to 16 elements covers every ring stride: for width 100 the strips use 100 floats or
    // 104 int16, the one-pass form 112, and W is 112.
    const int64_t W = roundUpTo(roi.width, 16);
    // k prefix rows plus k + 15 ring rows: 21 for k = 3, 25 for k = 5. This also covers the six
    // rows of the one-pass form.
    const int64_t rows = 2 * int64_t(k) + 15;
    // With 8-byte pointers and k = 3 this is 4 * 39 = 156 bytes; with 4-byte pointers it is zero.
    const int64_t pointers = int64_t(sizeof(void*) - 4) * (3 * k + 30);
    const int64_t parts[4] = {fixedRowPart32f(roi.width, roi.height, k), fixedColPart32f(roi.width, roi.height, k),
                              fixedRowPart8u16s(roi.width, roi.height, k), fixedColPart16s(roi.width, roi.height, k)};
    // All four parts are tested, so a failing 16s query also refuses a 32f size.
    for (int64_t p : parts)
        if (p < 0) return ozkResultBadSize;
    const int64_t rf = parts[0] + parts[1];
    const int64_t ri = parts[2] + parts[3];
    int64_t size = 0;
    // The leading factor is the ring element size, 4 for float and 2 for int16, doubled for the
    // Laplacians because their rows carry a second plane. In the Sobel and low-pass formulas, 12k
    // plus 120 of the constant pays for the pointers and the rest for alignment gaps. Sobel32f
    // with width 100 and k = 3 gives 4 * 112 * 21 + 36 + 248 = 9692, before rf and the extra
    // pointer bytes.
    switch (kind) {
        case SizeKind::Sobel32f: size = 4 * W * rows + 12 * k + 248 + rf; break;
        case SizeKind::Sobel8u16s: size = 2 * W * rows + 12 * k + 248 + ri; break;
        case SizeKind::Sobel8u8s: size = 2 * W * rows + 12 * k + 184 + ri; break;
        case SizeKind::Lowpass32f: size = 4 * W * rows + 12 * k + 184 + rf; break;
        case SizeKind::Laplacian32f: size = 8 * W * rows + 24 * k + 336 + rf; break;
        case SizeKind::Laplacian8u16s: size = 4 * W * rows + 24 * k + 336 + ri; break;
        case SizeKind::Laplacian8u8s:
            // For k = 5 this adds two bytes per element over the full ROI height, rows padded to
            // W, plus 32 bytes.
            size = 4 * W * rows + 24 * k + 336 + ri + (k == 5 ? 2 * W * roi.height + 32 : 0);
            break;
    }
    size += pointers;
    // The sum is kept in 64 bits up to here, and *pSize is written only on success.
    if (!fitsInt32(size)) return ozkResultBadSize;
    *pSize = int32_t(size);
    return ozkResultNoError;
}

// The null test comes first because the result is written through pSize; a bad ROI is reported
// ahead of a bad mask.
OzkResult maskQuery(SizeKind kind, OzkRoiSize roi, int32_t mask, int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    const int32_t k = fixedMaskLength(mask);
    if (k == 0) return ozkResultBadMaskSize;
    return fixedBufferSize(kind, roi, k, pSize);
}

// There is no mask argument: the length is fixed at 3, so the size matches a 3x3 mask query of the
// same kind.
OzkResult scharrQuery(SizeKind kind, OzkRoiSize roi, int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    return fixedBufferSize(kind, roi, 3, pSize);
}

}  // namespace
}  // namespace ozk

using ozk::SizeKind;

// The exported functions are defined outside namespace ozk, hence the qualified calls.
#define OZK_MASK_QUERY(name, kind)                                                 \
    OZK_EXPORT OzkResult name(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize) { \
        return ozk::maskQuery(SizeKind::kind, roiSize, mask, pSize);               \
    }
#define OZK_SCHARR_QUERY(name, kind) \
    OZK_EXPORT OzkResult name(OzkRoiSize roiSize, int32_t* pSize) { return ozk::scharrQuery(SizeKind::kind, roiSize, pSize); }

// The kind follows the ring's element type rather than the destination's: the 8u low-pass filter
// uses an int16 ring and so takes an 8u16s formula.
OZK_MASK_QUERY(ozkiFilterSobelCrossGetBufferSize_32f_C1R, Sobel32f)
OZK_MASK_QUERY(ozkiFilterSobelHorizSecondGetBufferSize_32f_C1R, Sobel32f)
OZK_MASK_QUERY(ozkiFilterSobelNegVertGetBufferSize_32f_C1R, Sobel32f)
OZK_MASK_QUERY(ozkiFilterSobelVertSecondGetBufferSize_32f_C1R, Sobel32f)
OZK_MASK_QUERY(ozkiFilterSobelCrossGetBufferSize_8u16s_C1R, Sobel8u16s)
OZK_MASK_QUERY(ozkiFilterSobelHorizSecondGetBufferSize_8u16s_C1R, Sobel8u16s)
OZK_MASK_QUERY(ozkiFilterSobelNegVertGetBufferSize_8u16s_C1R, Sobel8u16s)
OZK_MASK_QUERY(ozkiFilterSobelVertSecondGetBufferSize_8u16s_C1R, Sobel8u16s)
OZK_MASK_QUERY(ozkiFilterLowpassGetBufferSize_8u_C1R, Sobel8u16s)
OZK_MASK_QUERY(ozkiFilterSobelCrossGetBufferSize_8u8s_C1R, Sobel8u8s)
OZK_MASK_QUERY(ozkiFilterSobelHorizGetBufferSize_8u8s_C1R, Sobel8u8s)
OZK_MASK_QUERY(ozkiFilterSobelHorizSecondGetBufferSize_8u8s_C1R, Sobel8u8s)
OZK_MASK_QUERY(ozkiFilterSobelNegVertGetBufferSize_8u8s_C1R, Sobel8u8s)
OZK_MASK_QUERY(ozkiFilterSobelVertGetBufferSize_8u8s_C1R, Sobel8u8s)
OZK_MASK_QUERY(ozkiFilterSobelVertSecondGetBufferSize_8u8s_C1R, Sobel8u8s)
OZK_MASK_QUERY(ozkiFilterLowpassGetBufferSize_32f_C1R, Lowpass32f)
OZK_MASK_QUERY(ozkiFilterLaplacianGetBufferSize_32f_C1R, Laplacian32f)
OZK_MASK_QUERY(ozkiFilterLaplacianGetBufferSize_8u16s_C1R, Laplacian8u16s)
OZK_MASK_QUERY(ozkiFilterLaplacianGetBufferSize_8u8s_C1R, Laplacian8u8s)
OZK_SCHARR_QUERY(ozkiFilterScharrHorizGetBufferSize_32f_C1R, Sobel32f)
OZK_SCHARR_QUERY(ozkiFilterScharrVertGetBufferSize_32f_C1R, Sobel32f)
OZK_SCHARR_QUERY(ozkiFilterScharrHorizGetBufferSize_8u16s_C1R, Sobel8u8s)
OZK_SCHARR_QUERY(ozkiFilterScharrHorizGetBufferSize_8u8s_C1R, Sobel8u8s)
OZK_SCHARR_QUERY(ozkiFilterScharrVertGetBufferSize_8u8s_C1R, Sobel8u8s)
OZK_SCHARR_QUERY(ozkiFilterScharrVertGetBufferSize_8u16s_C1R, Sobel8u16s)
#undef OZK_MASK_QUERY
#undef OZK_SCHARR_QUERY
