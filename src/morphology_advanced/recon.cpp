// Morphological reconstruction exports: argument checks, the work-buffer layout, the size
// queries and the schedule of first scans and iterated passes.
#include <climits>
#include <cstdint>
#include <type_traits>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/vector.h"
#include "morphology_advanced/recon_kernels.h"

namespace ozk {

namespace {

// Empty tag types: no object of either is made, they only pick a half of the scan table at compile
// time through scanBlock.
struct DilateOp {};
struct ErodeOp {};

// Maps an element type and an operation to their block in reconScanTable and returns a reference
// into that table, so nothing is copied.
template <class T, class Op>
const ReconScanBlock<T>& scanBlock() {
    const ReconScanTable& t = reconScanTable;
    constexpr bool d = std::is_same_v<Op, DilateOp>;
    // The choice has to be if constexpr because the blocks have different types: in each
    // instantiation only the matching branch may be compiled against the return type. The final
    // else takes double.
    if constexpr (std::is_same_v<T, uint8_t>) return d ? t.dilate8u : t.erode8u;
    else if constexpr (std::is_same_v<T, uint16_t>) return d ? t.dilate16u : t.erode16u;
    else if constexpr (std::is_same_v<T, float>) return d ? t.dilate32f : t.erode32f;
    else return d ? t.dilate64f : t.erode64f;
}

// Bytes of the work buffer of a W x H image of T.
template <class T>
int64_t bufferBytes(int32_t w, int32_t h) {
    // Widened before multiplying: 32 * W already passes the int32_t range at a width of 67108864.
    const int64_t W = w, H = h;
    // The sums must cover what carve uses for a pBuf of any alignment. That is four rows of W
    // elements, up to 31 bytes of padding before each row and before the flags (5 * 31 = 155), the
    // spare byte and H flags. For 8u this is at most 4 * W + H + 156, within the 161 given here.
    // Change carve and these formulas together.
    if constexpr (std::is_same_v<T, uint8_t>) return 4 * W + H + 161;
    else if constexpr (std::is_same_v<T, uint16_t>) return 8 * W + 2 * H + 322;
    else if constexpr (std::is_same_v<T, float>) return 16 * W + H + 164;
    else return 32 * W + H + 168;
}

// Shared body of the typed size queries. A null pointer is reported ahead of a bad size, and
// neither failure writes to *pBufSize.
template <class T>
OzkResult bufferSize(OzkRoiSize roi, int32_t* pBufSize) {
    if (pBufSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    return writeSize(bufferBytes<T>(roi.width, roi.height), pBufSize);
}

// The work buffer: four scratch rows of W elements on 32-byte boundaries, a spare byte, then one
// change flag per row.
template <class T>
struct WorkRows {
    T* row[4];
    uint8_t* flags;
};

// Splits the caller's buffer without allocating, so the returned pointers live only as long as
// pBuf. Example for 8u with w = 10 and pBuf on a 32-byte boundary: the rows start at offsets 0,
// 32, 64 and 96, the last one ends at 106, which rounds up to 128, and the flags start at 129.
template <class T>
WorkRows<T> carve(uint8_t* pBuf, int32_t w) {
    WorkRows<T> r;
    uint8_t* at = pBuf;
    for (T*& row : r.row) {
        row = alignUpAs<T>(at, 32);
        at = reinterpret_cast<uint8_t*>(row + w);
    }
    // The extra 1 keeps flags[-1] inside the buffer, and it also means the flags themselves are
    // not 32-byte aligned.
    r.flags = alignUp(at, 32) + 1;
    return r;
}

// Reconstructs in place: pSrc is the mask and is only read, pSrcDst is the marker and ends up
// holding the result. Two first scans carry values down and then up the image, after which forward
// and backward passes alternate until one of them changes no row. There is no limit on the number
// of rounds.
template <class T, class Op>
OzkResult reconstruct(const T* pSrc, int32_t srcStep, T* pSrcDst, int32_t srcDstStep, OzkRoiSize roi, uint8_t* pBuf,
                      OzkMetric norm) {
    constexpr int32_t es = int32_t(sizeof(T));
    // 8u has no step-multiple check (element size 1).
    if (OzkResult r = checkImages(roi.width, roi.height, {{pSrc, srcStep, es}, {pSrcDst, srcDstStep, es}}, es, {pBuf});
        r != ozkResultNoError)
        return r;
    // Tested after the images, so a bad pointer, size or step is reported ahead of a bad norm.
    if (norm != ozkMetricChessboard && norm != ozkMetricCityBlock) return ozkResultBadArgument;

    const int32_t W = roi.width, H = roi.height;
    // The API takes steps in bytes, the scan routines take them in elements.
    const int32_t ks = srcStep / es, ms = srcDstStep / es;
    const WorkRows<T> work = carve<T>(pBuf, W);
    const ReconScanBlock<T>& b = scanBlock<T, Op>();
    const bool l1 = norm == ozkMetricCityBlock;
    // Backward passes start from the last row. The ptrdiff_t cast keeps the offset from
    // overflowing: 50000 rows of 50000 elements exceed int32_t.
    const T* maskLast = pSrc + std::ptrdiff_t(H - 1) * ks;
    T* markerLast = pSrcDst + std::ptrdiff_t(H - 1) * ms;

    // The iterated passes visit flagged rows, so all H rows start flagged and the first forward
    // pass skips none on that account. Both directions then share this one array.
    vecSet_8u(1, work.flags, H);
    if (l1) b.firstForwardL1(pSrc, ks, pSrcDst, ms, W, 0, H, 1);
    else b.firstForwardInf(pSrc, ks, pSrcDst, ms, W, 0, H, 1, work.row[0]);
    // The forward scan has already handled the last row, so the upward scan starts one above it,
    // at H - 2, and stops before -1. For H = 5 it covers rows 3, 2, 1, 0. A single-row image has
    // no such row, and the pointers below would fall before its start.
    if (H >= 2) {
        const T* mask = pSrc + std::ptrdiff_t(H - 2) * ks;
        T* marker = pSrcDst + std::ptrdiff_t(H - 2) * ms;
        if (l1) b.firstBackwardL1(mask, ks, marker, ms, W, H - 2, -1, 0);
        else b.firstBackwardInf(mask, ks, marker, ms, W, H - 2, -1, 0, work.row[1]);
    }
    // Carried across rounds and only ever lowered, in steps of 2: 2, 0, -2 and so on.
    int32_t sweepMode = 2;
    for (;;) {
        // Both directions use row[0] as the merge row, while the chessboard passes get separate
        // row buffers, row[2] going forward and row[3] going backward.
        const int32_t f = l1 ? b.forwardPassL1(pSrc, ks, pSrcDst, ms, W, 0, H, sweepMode, work.flags, work.row[0])
                             : b.forwardPassInf(pSrc, ks, pSrcDst, ms, W, 0, H, sweepMode, work.flags, work.row[0],
                                                work.row[2]);
        // f counts changed rows. Zero means the marker is stable, so the backward pass is not
        // needed.
        if (f == 0) return ozkResultNoError;
        const int32_t bw =
            l1 ? b.backwardPassL1(maskLast, ks, markerLast, ms, W, H - 1, -1, sweepMode, work.flags, work.row[0])
               : b.backwardPassInf(maskLast, ks, markerLast, ms, W, H - 1, -1, sweepMode, work.flags, work.row[0],
                                   work.row[3]);
        // Every negative mode behaves alike; stop lowering before the counter could overflow.
        if (double(bw) > 0.9 * double(f) && sweepMode > INT32_MIN + 2) sweepMode -= 2;
        if (bw == 0) return ozkResultNoError;
    }
}

}  // namespace

// Run-time counterpart of the typed queries, using the same formulas. Checks go in the order
// pointer, size, data type, channels, so an unknown type with a wrong channel count reports the
// type. *pBufSize is left alone on these failures.
OZK_EXPORT OzkResult ozkiMorphReconstructGetBufferSize(OzkRoiSize roiSize, OzkElemType dataType, int32_t numChannels,
                                                       int32_t* pBufSize) {
    if (pBufSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    int64_t bytes = 0;
    switch (dataType) {
        case ozkElem8u: bytes = bufferBytes<uint8_t>(roiSize.width, roiSize.height); break;
        case ozkElem16u: bytes = bufferBytes<uint16_t>(roiSize.width, roiSize.height); break;
        case ozkElem32f: bytes = bufferBytes<float>(roiSize.width, roiSize.height); break;
        case ozkElem64f: bytes = bufferBytes<double>(roiSize.width, roiSize.height); break;
        default: return ozkResultBadDataType;
    }
    if (numChannels != 1) return ozkResultBadNumChannels;
    return writeSize(bytes, pBufSize);
}

OZK_EXPORT OzkResult ozkiMorphReconstructGetBufferSize_8u_C1(OzkRoiSize roiSize, int32_t* pBufSize) {
    return bufferSize<uint8_t>(roiSize, pBufSize);
}
OZK_EXPORT OzkResult ozkiMorphReconstructGetBufferSize_16u_C1(OzkRoiSize roiSize, int32_t* pBufSize) {
    return bufferSize<uint16_t>(roiSize, pBufSize);
}
OZK_EXPORT OzkResult ozkiMorphReconstructGetBufferSize_32f_C1(OzkRoiSize roiSize, int32_t* pBufSize) {
    return bufferSize<float>(roiSize, pBufSize);
}
OZK_EXPORT OzkResult ozkiMorphReconstructGetBufferSize_64f_C1(OzkRoiSize roiSize, int32_t* pBufSize) {
    return bufferSize<double>(roiSize, pBufSize);
}

// Dilation spreads marker values to neighbours but caps them at the mask. Along one row, marker 9
// 0 0 under mask 9 5 7 becomes 9 5 5: the 5 in the mask limits what reaches the last element. pBuf
// needs the size reported by the query for the same element type and ROI.
OZK_EXPORT OzkResult ozkiMorphReconstructDilate_8u_C1IR(const uint8_t* pSrc, int32_t srcStep, uint8_t* pSrcDst,
                                                        int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                        OzkMetric norm) {
    return reconstruct<uint8_t, DilateOp>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, pBuf, norm);
}
OZK_EXPORT OzkResult ozkiMorphReconstructDilate_16u_C1IR(const uint16_t* pSrc, int32_t srcStep, uint16_t* pSrcDst,
                                                         int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                         OzkMetric norm) {
    return reconstruct<uint16_t, DilateOp>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, pBuf, norm);
}
OZK_EXPORT OzkResult ozkiMorphReconstructDilate_32f_C1IR(const float* pSrc, int32_t srcStep, float* pSrcDst,
                                                         int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                         OzkMetric norm) {
    return reconstruct<float, DilateOp>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, pBuf, norm);
}
OZK_EXPORT OzkResult ozkiMorphReconstructDilate_64f_C1IR(const double* pSrc, int32_t srcStep, double* pSrcDst,
                                                         int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                         OzkMetric norm) {
    return reconstruct<double, DilateOp>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, pBuf, norm);
}
// Erosion is the mirror case, with the mask as a lower bound: marker 1 9 9 over mask 1 4 2 becomes
// 1 4 4. The buffer size does not depend on the operation, so the same queries serve both.
OZK_EXPORT OzkResult ozkiMorphReconstructErode_8u_C1IR(const uint8_t* pSrc, int32_t srcStep, uint8_t* pSrcDst,
                                                       int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                       OzkMetric norm) {
    return reconstruct<uint8_t, ErodeOp>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, pBuf, norm);
}
OZK_EXPORT OzkResult ozkiMorphReconstructErode_16u_C1IR(const uint16_t* pSrc, int32_t srcStep, uint16_t* pSrcDst,
                                                        int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                        OzkMetric norm) {
    return reconstruct<uint16_t, ErodeOp>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, pBuf, norm);
}
OZK_EXPORT OzkResult ozkiMorphReconstructErode_32f_C1IR(const float* pSrc, int32_t srcStep, float* pSrcDst,
                                                        int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                        OzkMetric norm) {
    return reconstruct<float, ErodeOp>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, pBuf, norm);
}
OZK_EXPORT OzkResult ozkiMorphReconstructErode_64f_C1IR(const double* pSrc, int32_t srcStep, double* pSrcDst,
                                                        int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                        OzkMetric norm) {
    return reconstruct<double, ErodeOp>(pSrc, srcStep, pSrcDst, srcDstStep, roiSize, pBuf, norm);
}

}  // namespace ozk
