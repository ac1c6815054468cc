// Advanced morphology state: size queries, the builders in caller memory and allocated, the
// release, and the subtraction forwarders.
#include <algorithm>
#include <cstddef>

#include "frame/checks.h"
#include "frame/common.h"
#include "frame/saturate.h"
#include "frame/subtract.h"
#include "frame/unaligned.h"
#include "frame/vector.h"
#include "morphology/morph_build.h"
#include "morphology_advanced/morph_adv.h"

namespace ozk {

namespace {

// Row pitch of the temporary image in bytes, so 33 becomes 64 and 32 stays 32. It has to agree
// with adv::up32 in the operations, which lay out their rows with the same rounding and compare
// the product with the tempBytes computed here.
OZK_INLINE int64_t up32(int64_t v) { return roundUpTo(v, 32); }

// Each record holds the element type, the channels and the bytes of a whole pixel, so the last
// value is channels times element size: three floats make 12. The builders pass on the first two,
// and the last sizes the rows of the temporary image.
constexpr MorphAdvType kAdv16s{ozkElem16s, 1, 2};
constexpr MorphAdvType kAdv16u{ozkElem16u, 1, 2};
// A bit image counts one byte a pixel here, although it packs eight pixels into a byte. The bit
// operations use rows of up32(width) bytes, so this value makes the size computed here match their
// pitch.
constexpr MorphAdvType kAdv1u{ozkElem1u, 1, 1};
constexpr MorphAdvType kAdv32fC1{ozkElem32f, 1, 4};
constexpr MorphAdvType kAdv32fC3{ozkElem32f, 3, 12};
constexpr MorphAdvType kAdv32fC4{ozkElem32f, 4, 16};
constexpr MorphAdvType kAdv8uC1{ozkElem8u, 1, 1};
constexpr MorphAdvType kAdv8uC3{ozkElem8u, 3, 3};
constexpr MorphAdvType kAdv8uC4{ozkElem8u, 4, 4};

}  // namespace

// Computes all sizes for one type, ROI and mask. Both advGetSize and advInit call it, so the
// layout the builder assumes is the one the caller was told to allocate. The worst case is an
// opening or closing with all sides in memory, whose first pass covers the ROI widened by mask - 1
// in both directions. A 100 x 50 ROI with a 5 x 3 mask gives 104 x 52.
OzkResult morphAdvSizes(const MorphAdvType& t, OzkRoiSize roi, OzkRoiSize mask, MorphAdvSizes* out) {
    const int64_t wideW = int64_t(roi.width) + mask.width - 1, wideH = int64_t(roi.height) + mask.height - 1;
    // The widened width is narrowed to int32_t for the second query below and summed in 32 bits in
    // advInit, so it has to fit. The widened height stays in 64 bits and goes into the product
    // alone.
    if (!fitsInt32(wideW)) return ozkResultBadSize;
    int64_t slot = 0, flat = 0, unusedSpec = 0;
    // Two queries with different widths: this one, at the ROI width, supplies the slot size. The
    // flat value it yields is replaced by the next query.
    if (OzkResult r = morphologyBorderSizes(t.dataType, t.channels, roi.width, mask.width, mask.height, &slot, &flat);
        r != ozkResultNoError)
        return r;
    // At the widened width, so that the work area kept in flat serves the larger first pass. The
    // state size of this query is dropped.
    if (OzkResult r = morphologyBorderSizes(t.dataType, t.channels, int32_t(wideW), mask.width, mask.height,
                                            &unusedSpec, &flat);
        r != ozkResultNoError)
        return r;
    // The slots and work areas lie back to back: the second state and the second work area and the
    // temporary image keep no alignment of their own (the states and the flat passes work at any
    // address).
    out->slot = slot;
    out->flatBuffer = flat;
    // For 8-bit, three channels, a 100 x 50 ROI and a 5 x 3 mask: 104 * 3 = 312 bytes a row,
    // rounded up to 320, times 52 rows = 16640 bytes.
    out->tempBytes = sizeMul(up32(wideW * t.pixelBytes), wideH);
    // State block: the header, the first flat state, then the second one slot further on. advInit
    // derives its pointers from the same order.
    out->stateBytes = 2 * out->slot + kMorphAdvHeaderBytes;
    // Call buffer: work area of the first pass, work area of the second, then the temporary image
    // at 2 * flatBuffer. openCloseTemp relies on this order.
    out->bufferBytes = sizeAdd(out->tempBytes, 2 * out->flatBuffer);
    // tempBytes and flatBuffer are parts of bufferBytes, so this one test also covers their
    // narrowing to int32_t in the header that advInit writes.
    if (!fitsInt32(out->stateBytes) || !fitsInt32(out->bufferBytes)) return ozkResultBadSize;
    return ozkResultNoError;
}

namespace {

// Both outputs are written together after the last check, so a failed query leaves the caller's
// variables as they were. The results hold for this type, ROI and mask; advInit gets no buffer
// lengths and cannot tell a smaller block.
OzkResult advGetSize(const MorphAdvType& t, OzkRoiSize roi, OzkRoiSize mask, int32_t* pSpecSize,
                     int32_t* pBufferSize) {
    if (anyNull(pSpecSize, pBufferSize)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height) || badRoi(mask.width, mask.height)) return ozkResultBadSize;
    MorphAdvSizes z{};
    if (OzkResult r = morphAdvSizes(t, roi, mask, &z); r != ozkResultNoError) return r;
    *pSpecSize = int32_t(z.stateBytes);
    *pBufferSize = int32_t(z.bufferBytes);
    return ozkResultNoError;
}

// The newer builder of the type into pSpec (scratch pBuffer), for ROIs up to roiWidth.
OzkResult buildBorderState(const MorphAdvType& t, int32_t roiWidth, const uint8_t* pMask, OzkRoiSize mask,
                           int32_t ax, int32_t ay, MorphologyState* pSpec, uint8_t* pBuffer) {
    // Chooses the flat builder by element type. Signed and unsigned 16-bit share one engine, which
    // learns the difference from the data type. The engines for floats and bytes take the address
    // of the state pointer; that is the local parameter here, so the callers' own pointers stay
    // unchanged.
    switch (t.dataType) {
        case ozkElem16s:
        case ozkElem16u:
            return morphologyBorderInitEngine_16s(t.dataType, 1, roiWidth, pMask, mask.width, mask.height, ax, ay,
                                                  pSpec, pBuffer);
        case ozkElem1u:
            return morphologyBorderInitEngine_1u(roiWidth, pMask, mask.width, mask.height, ax, ay, pSpec, pBuffer);
        case ozkElem32f:
            return morphologyBorderInitEngine_32f(t.dataType, t.channels, roiWidth, pMask, mask.width, mask.height, ax,
                                                  ay, &pSpec, 0, 1, pBuffer);
        // Of the types declared above, the 8-bit ones are those that end up here.
        default:
            return morphologyBorderInitEngine_8u(t.dataType, t.channels, roiWidth, pMask, mask.width, mask.height, ax,
                                                 ay, &pSpec, 0, 1, pBuffer);
    }
}

// The n mask bytes of a state's copy reversed in place: the point reflection of the mask.
void reflectMaskCopy(const MorphologyState* s, int64_t n) {
    // The header is read as a copy because a state in caller memory may be unaligned; the mask
    // bytes themselves are changed in place.
    uint8_t* m = loadMorphologyState(s).maskCopy;
    // The mask is packed without row padding, so reversing the bytes moves (x, y) to (w - 1 - x, h
    // - 1 - y). A 3 x 2 mask "abc/def" becomes "fed/cba". A second call restores the first order.
    std::reverse(m, m + n);
}

// Builds both flat states inside the caller's block, one after the other with pBuffer as scratch
// for each, and writes the header last. When a check or a build fails, no new header is stored, so
// the block must not be used as a state.
OzkResult advInit(const MorphAdvType& t, OzkRoiSize roi, const uint8_t* pMask, OzkRoiSize mask,
                  MorphAdvState* pState, uint8_t* pBuffer) {
    if (anyNull(pMask, pState, pBuffer)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height) || badRoi(mask.width, mask.height)) return ozkResultBadSize;
    MorphAdvSizes z{};
    // Sizes are worked out again to place the second state and the temporary image. This also
    // refuses a widened width beyond 32 bits before the sum below is formed.
    if (OzkResult r = morphAdvSizes(t, roi, mask, &z); r != ozkResultNoError) return r;

    // The anchor is the centre, rounded towards the top left for even sizes: 5 gives 2 and 4 gives
    // 1.
    const int32_t ax = (mask.width - 1) >> 1, ay = (mask.height - 1) >> 1;
    const int64_t n = int64_t(mask.width) * mask.height;
    uint8_t* block = reinterpret_cast<uint8_t*>(pState);
    auto* first = reinterpret_cast<MorphologyState*>(block + kMorphAdvHeaderBytes);
    auto* second = reinterpret_cast<MorphologyState*>(block + kMorphAdvHeaderBytes + z.slot);
    // The first state serves the widened regions of the mixed and in-memory borders.
    if (OzkResult r = buildBorderState(t, roi.width + mask.width - 1, pMask, mask, ax, ay, first, pBuffer);
        r != ozkResultNoError)
        return r;
    // The first state's own mask copy is flipped for a moment to serve as input for the second
    // build, which spares a separate buffer and leaves the caller's mask untouched.
    reflectMaskCopy(first, n);
    // The anchor is reflected along with the mask: for width 4 the first anchor is 1 and the
    // second 4 - 1 - 1 = 2. Without this, an even mask would shift the result by a pixel. The
    // plain ROI width is enough, since the second pass writes just the ROI.
    const OzkResult r = buildBorderState(t, roi.width, loadMorphologyState(first).maskCopy, mask, mask.width - 1 - ax,
                                         mask.height - 1 - ay, second, pBuffer);
    // Restored before the result is looked at, so the first state gets its mask back on either
    // path.
    reflectMaskCopy(first, n);
    if (r != ozkResultNoError) return r;

    // The header is written as a whole: the block may sit at any address.
    const MorphAdvState header{first, second, pBuffer + 2 * z.flatBuffer, int32_t(z.tempBytes),
                               int32_t(z.flatBuffer)};
    // The header keeps a pointer into pBuffer. gradient1u writes its erosion through it, so this
    // buffer must stay valid while the state is used for gradients, even if the later call passes
    // another one. Openings and closings of a state in caller memory take the temporary image from
    // the buffer of the call.
    storeElement(pState, header);
    // Comes after both builds because they used pBuffer as scratch; the temporary image starts out
    // as zeros.
    vecZero_8u(header.tempImage, header.tempBytes);
    return ozkResultNoError;
}

// Builds a state out of four separate blocks: two flat states, the temporary image and the record
// that points to them. The caller gives the anchor here, where advInit takes the centre. *ppState
// is set on success alone; each failure path frees what was allocated up to then.
OzkResult advInitAlloc(const MorphAdvType& t, MorphAdvState** ppState, OzkRoiSize roi, const uint8_t* pMask,
                       OzkRoiSize mask, OzkPixelPos anchor) {
    if (ppState == nullptr) return ozkResultNullPointer;
    MorphologyState* first = nullptr;
    if (OzkResult r = morphologyInitEngine(t.dataType, t.channels, roi.width, pMask, mask.width, mask.height, anchor.x,
                                           anchor.y, &first, nullptr, 2, 0);
        r != ozkResultNoError)
        return r;
    const int64_t n = int64_t(mask.width) * mask.height;
    MorphologyState* second = nullptr;
    // Same flip, build and restore as in advInit.
    reflectMaskCopy(first, n);
    // Reflected anchor: a mask 5 wide with anchor.x = 1 gives 3.
    const OzkResult r = morphologyInitEngine(t.dataType, t.channels, roi.width, first->maskCopy, mask.width,
                                             mask.height, mask.width - 1 - anchor.x, mask.height - 1 - anchor.y,
                                             &second, nullptr, 2, 0);
    reflectMaskCopy(first, n);
    if (r != ozkResultNoError) {
        vecFree(first);
        return r;
    }
    // The replicate path's need for the allocation ROI; a height below 1 makes it fail.
    const int64_t tempBytes = sizeMul(up32(int64_t(roi.width) * t.pixelBytes), roi.height);
    // An empty or too large size yields a null pointer, which the test below reports as
    // ozkResultNoMemory. Rows are not widened by the mask: 100 x 50 single floats need 416 * 50 =
    // 20800 bytes. An operation that needs more is refused by exceedsTemp.
    uint8_t* temp = tempBytes >= 1 && fitsInt32(tempBytes) ? vecMalloc_8u(int32_t(tempBytes)) : nullptr;
    // The record is followed by bytes of 0xFF up to where a flat state keeps its element type,
    // channels and shape class, so that this state handed to a flat dilation or erosion by
    // mistake is refused by its kind there without a read past the block.
    constexpr int32_t kRecordBytes =
        std::max<int32_t>(int32_t(sizeof(MorphAdvState)), int32_t(offsetof(MorphologyState, shapeClass)) + 4);
    uint8_t* record = temp != nullptr ? vecMalloc_8u(kRecordBytes) : nullptr;
    // Has to run before the fields are stored, since it covers the whole record.
    if (record != nullptr) vecSet_8u(0xFF, record, kRecordBytes);
    auto* s = reinterpret_cast<MorphAdvState*>(record);
    // One test for two failures: the record is also null when the temporary image could not be
    // had. Both flat states exist at this point.
    if (s == nullptr) {
        if (temp != nullptr) vecFree(temp);
        vecFree(second);
        vecFree(first);
        return ozkResultNoMemory;
    }
    s->firstSpec = first;
    s->secondSpec = second;
    s->tempImage = temp;
    s->tempBytes = int32_t(tempBytes);
    // For an allocated state openCloseTemp returns tempImage and makes no use of this size.
    s->flatBufferSize = 0;
    *ppState = s;
    return ozkResultNoError;
}

// For states from advInitAlloc. A state from advInit points into the caller's own memory, which
// vecFree must not be given.
OzkResult advFree(MorphAdvState* pState) {
    if (pState == nullptr) return ozkResultNullPointer;
    if (pState->firstSpec != nullptr) vecFree(pState->firstSpec);
    if (pState->secondSpec != nullptr) vecFree(pState->secondSpec);
    if (pState->tempImage != nullptr) vecFree(pState->tempImage);
    // The record goes last because the three pointers above are read from it.
    vecFree(pState);
    return ozkResultNoError;
}

// channels x width elements a row, refused when that does not fit 32 bits.
OZK_INLINE int32_t elementWidth(int32_t width, int32_t channels) {
    // 0 can stand for refusal because a width and channel count of at least 1 never give it. With
    // 3 channels the largest width is 715827882; with 4 it is 536870911.
    const int64_t e = int64_t(width) * channels;
    return fitsInt32(e) ? int32_t(e) : 0;
}

}  // namespace

// Each channel is subtracted in the same way, so an interleaved row is handled as one channel of 3
// * width elements. The steps stay the same, as the distance between rows does not change.
OzkResult subPlane_8u_C3Sfs(const uint8_t* pSrc1, int32_t srcStep1, const uint8_t* pSrc2, int32_t srcStep2,
                            uint8_t* pDst, int32_t dstStep, int32_t width, int32_t height, int32_t scaleFactor) {
    // The width is tested by itself because a negative one would give a nonzero product and pass
    // the second test.
    if (width < 1 || elementWidth(width, 3) == 0) return ozkResultBadSize;
    return subPlane_8u_C1Sfs(pSrc1, srcStep1, pSrc2, srcStep2, pDst, dstStep, 3 * width, height, scaleFactor);
}
OzkResult subPlane_8u_C4Sfs(const uint8_t* pSrc1, int32_t srcStep1, const uint8_t* pSrc2, int32_t srcStep2,
                            uint8_t* pDst, int32_t dstStep, int32_t width, int32_t height, int32_t scaleFactor) {
    if (width < 1 || elementWidth(width, 4) == 0) return ozkResultBadSize;
    return subPlane_8u_C1Sfs(pSrc1, srcStep1, pSrc2, srcStep2, pDst, dstStep, 4 * width, height, scaleFactor);
}
OzkResult subPlane_32f_C3(const float* pSrc1, int32_t srcStep1, const float* pSrc2, int32_t srcStep2, float* pDst,
                          int32_t dstStep, int32_t width, int32_t height) {
    if (width < 1 || elementWidth(width, 3) == 0) return ozkResultBadSize;
    // The product cannot overflow here, as elementWidth has already refused such widths.
    return subPlane_32f_C1(pSrc1, srcStep1, pSrc2, srcStep2, pDst, dstStep, 3 * width, height);
}
OzkResult subPlane_32f_C4(const float* pSrc1, int32_t srcStep1, const float* pSrc2, int32_t srcStep2, float* pDst,
                          int32_t dstStep, int32_t width, int32_t height) {
    if (width < 1 || elementWidth(width, 4) == 0) return ozkResultBadSize;
    return subPlane_32f_C1(pSrc1, srcStep1, pSrc2, srcStep2, pDst, dstStep, 4 * width, height);
}

}  // namespace ozk

using ozk::MorphAdvState;

// ---- Size queries ------------------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphAdvGetSize_16s_C1R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                 int32_t* pBufferSize) {
    // The ROI and mask sizes asked for here must be the ones later given to the builder of the
    // same type.
    return ozk::advGetSize(ozk::kAdv16s, roiSize, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphAdvGetSize_16u_C1R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                 int32_t* pBufferSize) {
    return ozk::advGetSize(ozk::kAdv16u, roiSize, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphAdvGetSize_1u_C1R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                int32_t* pBufferSize) {
    return ozk::advGetSize(ozk::kAdv1u, roiSize, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphAdvGetSize_32f_C1R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                 int32_t* pBufferSize) {
    return ozk::advGetSize(ozk::kAdv32fC1, roiSize, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphAdvGetSize_32f_C3R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                 int32_t* pBufferSize) {
    return ozk::advGetSize(ozk::kAdv32fC3, roiSize, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphAdvGetSize_32f_C4R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                 int32_t* pBufferSize) {
    return ozk::advGetSize(ozk::kAdv32fC4, roiSize, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphAdvGetSize_8u_C1R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                int32_t* pBufferSize) {
    return ozk::advGetSize(ozk::kAdv8uC1, roiSize, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphAdvGetSize_8u_C3R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                int32_t* pBufferSize) {
    return ozk::advGetSize(ozk::kAdv8uC3, roiSize, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphAdvGetSize_8u_C4R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                int32_t* pBufferSize) {
    return ozk::advGetSize(ozk::kAdv8uC4, roiSize, maskSize, pSpecSize, pBufferSize);
}

// ---- Builders in caller memory ------------------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphAdvInit_16s_C1R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
                                              OzkMorphAdvState* pState, uint8_t* pBuffer) {
    // pState and pBuffer need at least the bytes reported by the size query of the same type; this
    // holds for each builder in this group.
    return ozk::advInit(ozk::kAdv16s, roiSize, pMask, maskSize, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphAdvInit_16u_C1R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
                                              OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::advInit(ozk::kAdv16u, roiSize, pMask, maskSize, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphAdvInit_1u_C1R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
                                             OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::advInit(ozk::kAdv1u, roiSize, pMask, maskSize, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphAdvInit_32f_C1R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
                                              OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::advInit(ozk::kAdv32fC1, roiSize, pMask, maskSize, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphAdvInit_32f_C3R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
                                              OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::advInit(ozk::kAdv32fC3, roiSize, pMask, maskSize, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphAdvInit_32f_C4R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
                                              OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::advInit(ozk::kAdv32fC4, roiSize, pMask, maskSize, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphAdvInit_8u_C1R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
                                             OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::advInit(ozk::kAdv8uC1, roiSize, pMask, maskSize, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphAdvInit_8u_C3R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
                                             OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::advInit(ozk::kAdv8uC3, roiSize, pMask, maskSize, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphAdvInit_8u_C4R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
                                             OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::advInit(ozk::kAdv8uC4, roiSize, pMask, maskSize, pState, pBuffer);
}

// ---- Allocating builders and the release ---------------------------------------------------------

OZK_EXPORT OzkResult ozkiMorphAdvInitAlloc_32f_C1R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
                                                   const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor) {
    // The state this returns is owned by the caller and is released with ozkiMorphAdvFree.
    return ozk::advInitAlloc(ozk::kAdv32fC1, ppState, roiSize, pMask, maskSize, anchor);
}
OZK_EXPORT OzkResult ozkiMorphAdvInitAlloc_32f_C3R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
                                                   const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor) {
    return ozk::advInitAlloc(ozk::kAdv32fC3, ppState, roiSize, pMask, maskSize, anchor);
}
OZK_EXPORT OzkResult ozkiMorphAdvInitAlloc_32f_C4R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
                                                   const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor) {
    return ozk::advInitAlloc(ozk::kAdv32fC4, ppState, roiSize, pMask, maskSize, anchor);
}
OZK_EXPORT OzkResult ozkiMorphAdvInitAlloc_8u_C1R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
                                                  const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor) {
    return ozk::advInitAlloc(ozk::kAdv8uC1, ppState, roiSize, pMask, maskSize, anchor);
}
OZK_EXPORT OzkResult ozkiMorphAdvInitAlloc_8u_C3R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
                                                  const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor) {
    return ozk::advInitAlloc(ozk::kAdv8uC3, ppState, roiSize, pMask, maskSize, anchor);
}
OZK_EXPORT OzkResult ozkiMorphAdvInitAlloc_8u_C4R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
                                                  const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor) {
    return ozk::advInitAlloc(ozk::kAdv8uC4, ppState, roiSize, pMask, maskSize, anchor);
}

// Returns ozkResultNullPointer for null. The pointer and the flat states it held are invalid
// afterwards.
OZK_EXPORT OzkResult ozkiMorphAdvFree(OzkMorphAdvState* pState) { return ozk::advFree(pState); }
