// Gaussian smoothing of 32f images with taps computed from sigma at each call, every border rule
// of rows and columns alike (constant, replicate, wrap, both mirrors), rows above and below from
// memory on request.
#include <bit>

#include "filter_column/gaussian_spec.h"
#include "filter_column/gaussian_strips.h"
#include "filter_row/row_pipeline.h"
#include "frame/checks.h"
#include "frame/vector.h"
#include "frame/saturate.h"

namespace ozk {
namespace {


// Adds up the sections ozkiFilterGaussBorder_32f_C1R carves from its buffer, with the same
// strides: taps, side rows of w8 floats, up to 2k ring rows of w4 floats, row and column work, row
// pointers and alignment slack. For width 10 and k = 5 both strides are 16, so the ring term is 8
// x 16 x 5 = 640 bytes, the filter's 10 rows of 64. A section enlarged there must grow here too.
int64_t gaussSigmaBufferBytes(int32_t width, int64_t k) {
    if (k > 65535) return INT64_MAX;  // the ring alone exceeds 32 bits
    const int64_t w8 = roundUpTo(width + k, 8), w4 = roundUpTo(width + k, 4), k4 = roundUpTo(k, 4);
    int32_t colBytes = 0;
    if (ozkiFilterColumnPipelineGetBufferSize_32f_C1R(OzkRoiSize{width, int32_t(k)}, int32_t(k), &colBytes) !=
        ozkResultNoError)
        return INT64_MAX;
    return 4 * k4 + 4 * w8 * k + 8 * w4 * k + 96 + rowPipelineBufferBytes_32f(1, k) + 32 + colBytes +
           2 * k * int64_t(sizeof(void*)) + 64;
}

// The row and column steps handed to runGaussianStrips, joined by the table rows: filter writes
// filtered source rows into its entries, column reads entries from e on and writes destination
// rows. It owns nothing, so the images and the work buffer must outlive the run. The row core
// reads tapVectors, the column core the plain taps.
struct SigmaPass {
    using Row = float*;
    const float* src;
    int32_t srcStep;
    float* dst;
    int32_t dstStep;
    float** rows;
    int32_t w, k, border;
    float value;
    const float* tapVectors;
    const float* taps;
    uint8_t* rowWork;
    uint8_t* colWork;
    void filter(int32_t y, int32_t count, int32_t entry) {
        filterRowBorder_32f_C1(byteOffset(src, std::ptrdiff_t(y) * srcStep), srcStep, rows + entry, w, count,
                               tapVectors, k, k / 2, border, value, rowWork);
    }
    void column(int32_t y0, int32_t count, int32_t e) {
        ozkiFilterColumnPipeline_32f_C1R(rows + e, byteOffset(dst, std::ptrdiff_t(y0) * dstStep), dstStep,
                                         OzkRoiSize{w, count}, taps, k, colWork);
    }
    // Setting the float's bit pattern as an integer keeps the value unchanged, even a NaN.
    void fill(float* row) { vecSet_32s(std::bit_cast<int32_t>(value), reinterpret_cast<int32_t*>(row), w); }
    void copy(const float* from, float* to) {
        vecCopy_32s(reinterpret_cast<const int32_t*>(from), reinterpret_cast<int32_t*>(to), w);
    }
};

}  // namespace
}  // namespace ozk

OZK_EXPORT OzkResult ozkiFilterGaussGetBufferSize_32f_C1R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize) {
    using namespace ozk;
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (kernelSize < 3 || (kernelSize & 1) == 0) return ozkResultBadArgument;
    // A length too long for any ROI is a bad argument; a wide ROI that overflows is a bad size.
    if (!fitsInt32(gaussSigmaBufferBytes(1, kernelSize))) return ozkResultBadArgument;
    const int64_t bytes = gaussSigmaBufferBytes(roiSize.width, kernelSize);
    if (!fitsInt32(bytes)) return ozkResultBadSize;
    *pBufferSize = int32_t(bytes);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiFilterGaussBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                   OzkRoiSize roiSize, int32_t kernelSize, float sigma,
                                                   OzkBorderMode borderType, float borderValue, uint8_t* pBuffer) {
    using namespace ozk;
    if (OzkResult r = checkImages(roiSize.width, roiSize.height, {{pSrc, srcStep, 4}, {pDst, dstStep, 4}}, 4, {pBuffer});
        r != ozkResultNoError)
        return r;
    const int32_t k = kernelSize;
    if (k < 3 || (k & 1) == 0) return ozkResultBadArgument;
    // The lengths and ROIs the size query refuses have no work buffer.
    if (!fitsInt32(gaussSigmaBufferBytes(1, k))) return ozkResultBadArgument;
    if (!fitsInt32(gaussSigmaBufferBytes(roiSize.width, k))) return ozkResultBadSize;
    // Written as negations so that a NaN sigma fails too. The second test refuses a sigma whose
    // square underflows: 1e-23 gives about 2e-46, which rounds to zero in single precision and
    // would become the divisor of the exponent.
    if (!(sigma > 0.0f) || !(sigma * (sigma + sigma) > 0.0f)) return ozkResultBadArgument;
    const uint32_t base = uint32_t(borderType) & ~uint32_t(ozkEdgeMemAbove | ozkEdgeMemBelow);
    if (base > uint32_t(ozkEdgeReflectWithEdge)) return ozkResultBadArgument;
    // The middle of the ring needs no more rows than the image has: h = 3 with k = 7 gives m = 3.
    const int32_t w = roiSize.width, h = roiSize.height, r = k / 2, m = h < k ? h : k;
    const bool memAbove = (borderType & ozkEdgeMemAbove) != 0;
    const bool memBelow = (borderType & ozkEdgeMemBelow) != 0;
    // Wrapped rows below a tall image are filtered from its first rows again after the first
    // destination rows are written (rows below read from memory are not).
    if (addressOf(pSrc) == addressOf(pDst) && (srcStep != dstStep || (base == ozkEdgeWrap && h > k && !memBelow)))
        return ozkResultInPlaceNotSupported;

    const int64_t w8 = roundUpTo(int64_t(w) + k, 8), w4 = roundUpTo(int64_t(w) + k, 4);
    uint8_t* p = alignUp(pBuffer, 16);
    float* top = reinterpret_cast<float*>(p);
    p = alignUp(p + 4 * r * w8, 16);
    float* bottom = reinterpret_cast<float*>(p);
    p = alignUp(p + 4 * r * w8, 16);
    float* taps = reinterpret_cast<float*>(p);
    p = alignUp(p + 4 * roundUpTo(k, 4), 16);
    float* ring = reinterpret_cast<float*>(p);
    p = alignUp(p + 4 * (m + k) * w4, 16) + 64;
    uint8_t* rowWork = p;
    p = alignUp(p + rowPipelineBufferBytes_32f(1, k), 16);
    uint8_t* colWork = p;
    int32_t colBytes = 0;
    ozkiFilterColumnPipelineGetBufferSize_32f_C1R(OzkRoiSize{w, m}, k, &colBytes);
    float** rows = reinterpret_cast<float**>(alignUp(p + colBytes, 32));

    // The result needs no test: the sigma check above already excludes its one failure.
    gaussianFloatTaps(k, sigma, taps, taps);
    // The row core takes each tap eight times at a 32-byte boundary; its own work follows.
    float* tapVectors = reinterpret_cast<float*>(alignUp(rowWork, 32));
    for (int32_t i = 0; i < k; ++i)
        for (int32_t j = 0; j < 8; ++j) tapVectors[8 * i + j] = taps[i];
    uint8_t* coreWork = reinterpret_cast<uint8_t*>(tapVectors + 8 * k);

    // The table holds r entries above, m in the middle and r below: with k = 5 and h = 100,
    // entries 2 to 6 take ring slots 2 to 6.
    for (int32_t j = 0; j < m; ++j) rows[r + j] = ring + w4 * (r + j);
    for (int32_t i = 0; i < r; ++i) {
        // Rows read from memory get ring slots of their own, the upper ones in reverse: with r =
        // 2, entries 0 and 1 take slots 1 and 0.
        rows[i] = memAbove ? ring + w4 * (r - 1 - i) : top + w8 * i;
        rows[r + m + i] = memBelow ? ring + w4 * (r + m + i) : bottom + w8 * i;
    }
    // Constant rows outside the image hold the border value without a row pass, since the
    // normalised taps sum to about one.
    if (base == ozkEdgeConstant) {
        vecSet_32s(std::bit_cast<int32_t>(borderValue), reinterpret_cast<int32_t*>(top), int32_t(r * w8));
        vecSet_32s(std::bit_cast<int32_t>(borderValue), reinterpret_cast<int32_t*>(bottom), int32_t(r * w8));
    }

    // With a single column, every rule but constant can only yield that column, and a mirror that
    // leaves out the edge would have period 2(w - 1) = 0. Replicate gives the same pixels without
    // that case.
    const int32_t rowBorder = (w == 1 && base != ozkEdgeConstant) ? int32_t(ozkEdgeReplicate) : int32_t(base);
    // The same holds for a single row. The cast needs OutsideRows to number its rules as the base
    // border values do.
    const OutsideRows mode = (h == 1 && base != ozkEdgeConstant) ? OutsideRows::Replicate : OutsideRows(base);
    SigmaPass pass{pSrc, srcStep, pDst, dstStep, rows, w, k, rowBorder, borderValue, tapVectors, taps, coreWork,
                   colWork};
    runGaussianStrips(pass, rows, h, k, k, mode, memAbove, memBelow);
    return ozkResultNoError;
}
