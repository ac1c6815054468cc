// Size queries and initialisers of the first flat-morphology interface generation: the state holds
// its own work area, so the dilation and erosion calls take no buffer. The sizes cover every state
// the initialisers can build for the same arguments (any anchor, any shape class).
#include "frame/checks.h"
#include "frame/common.h"
#include "morphology/morph_build.h"

namespace ozk {
namespace {

// One-channel size query. The mask pointer must not be null, yet its bytes never reach the
// calculation, so the answer is the same for every mask of these dimensions.
OzkResult firstGetSizeC1(int32_t dataType, int32_t roiWidth, const uint8_t* pMask, OzkRoiSize mask, int32_t* pSize) {
    // Here a null pSize is refused first, while morphologyFirstGenerationSize tests it last. With
    // a null pSize and roiWidth 0, the one-channel queries return ozkResultNullPointer and the
    // three- and four-channel ones ozkResultBadSize.
    if (anyNull(pMask, pSize)) return ozkResultNullPointer;
    if (roiWidth < 1 || mask.width < 1 || mask.height < 1) return ozkResultBadSize;
    // The size is a 64-bit figure and the output an int32_t; writeSize does the store and supplies
    // the result code.
    return writeSize(morphologyFirstGenerationSizeC1(dataType, roiWidth, mask.width, mask.height), pSize);
}

// Builds in memory the caller provides, which must hold at least the size reported by the matching
// query. Arguments, the anchor included, go to the engine untested, so error results come from
// there.
OzkResult firstInit(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask, OzkRoiSize mask,
                    OzkPixelPos anchor, OzkMorphologyState* pState) {
    // The engine reads the target address through a pointer to a pointer, so the caller's address
    // is put in a local whose own address is passed.
    MorphologyState* s = reinterpret_cast<MorphologyState*>(pState);
    // Mode 1 builds in place, and the null is the size output, which only mode 0 writes. The miss
    // count starts at 0, so a mask whose runs all cover the anchor column can get the row-run
    // class here, which the newer 8u and 32f initialisers rule out by starting at 1.
    return morphologyInitEngine(dataType, channels, roiWidth, pMask, mask.width, mask.height, anchor.x, anchor.y, &s,
                                nullptr, 1, 0);
}

// Same build as firstInit, but in mode 2 the engine obtains the block itself. The caller's ppState
// is handed through rather than a local, because the engine stores the new block's address there.
OzkResult firstInitAlloc(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask, OzkRoiSize mask,
                         OzkPixelPos anchor, OzkMorphologyState** ppState) {
    return morphologyInitEngine(dataType, channels, roiWidth, pMask, mask.width, mask.height, anchor.x, anchor.y,
                                reinterpret_cast<MorphologyState**>(ppState), nullptr, 2, 0);
}

}  // namespace
}  // namespace ozk

// No anchor is asked for, so the figure has to hold for whichever anchor the initialiser is later
// given.
OZK_EXPORT OzkResult ozkiMorphologyGetSize_8u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                  int32_t* pSize) {
    return ozk::firstGetSizeC1(ozkElem8u, roiWidth, pMask, maskSize, pSize);
}
// With three or four channels the mask bytes do count: an empty or rectangular mask gets the size
// of its own class. Query with the same mask that will be passed to the initialiser, as a size
// obtained for a rectangle need not be enough for another pattern.
OZK_EXPORT OzkResult ozkiMorphologyGetSize_8u_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                  int32_t* pSize) {
    return ozk::morphologyFirstGenerationSize(
        ozkElem8u, 3, roiWidth, pMask, maskSize.width, maskSize.height, pSize);
}
// The class can hinge on the anchor. Take a 3x2 mask with only column 0 set in its first row and
// columns 0 to 2 in its second: anchor.x 0 lies in both runs and allows row runs, anchor.x 2
// misses the first run and does not. The query therefore reports the larger of the two sizes.
OZK_EXPORT OzkResult ozkiMorphologyGetSize_8u_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                  int32_t* pSize) {
    return ozk::morphologyFirstGenerationSize(
        ozkElem8u, 4, roiWidth, pMask, maskSize.width, maskSize.height, pSize);
}
OZK_EXPORT OzkResult ozkiMorphologyGetSize_32f_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                  int32_t* pSize) {
    return ozk::firstGetSizeC1(ozkElem32f, roiWidth, pMask, maskSize, pSize);
}
OZK_EXPORT OzkResult ozkiMorphologyGetSize_32f_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                  int32_t* pSize) {
    return ozk::morphologyFirstGenerationSize(
        ozkElem32f, 3, roiWidth, pMask, maskSize.width, maskSize.height, pSize);
}
OZK_EXPORT OzkResult ozkiMorphologyGetSize_32f_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                  int32_t* pSize) {
    return ozk::morphologyFirstGenerationSize(
        ozkElem32f, 4, roiWidth, pMask, maskSize.width, maskSize.height, pSize);
}
// The anchor is the caller's choice here, not the mask centre. The state must stay at pState
// afterwards, because it contains pointers into its own block.
OZK_EXPORT OzkResult ozkiMorphologyInit_8u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                               OzkPixelPos anchor, OzkMorphologyState* pState) {
    return ozk::firstInit(ozkElem8u, 1, roiWidth, pMask, maskSize, anchor, pState);
}
OZK_EXPORT OzkResult ozkiMorphologyInit_8u_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                               OzkPixelPos anchor, OzkMorphologyState* pState) {
    return ozk::firstInit(ozkElem8u, 3, roiWidth, pMask, maskSize, anchor, pState);
}
OZK_EXPORT OzkResult ozkiMorphologyInit_8u_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                               OzkPixelPos anchor, OzkMorphologyState* pState) {
    return ozk::firstInit(ozkElem8u, 4, roiWidth, pMask, maskSize, anchor, pState);
}
OZK_EXPORT OzkResult ozkiMorphologyInit_32f_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                               OzkPixelPos anchor, OzkMorphologyState* pState) {
    return ozk::firstInit(ozkElem32f, 1, roiWidth, pMask, maskSize, anchor, pState);
}
OZK_EXPORT OzkResult ozkiMorphologyInit_32f_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                               OzkPixelPos anchor, OzkMorphologyState* pState) {
    return ozk::firstInit(ozkElem32f, 3, roiWidth, pMask, maskSize, anchor, pState);
}
OZK_EXPORT OzkResult ozkiMorphologyInit_32f_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                               OzkPixelPos anchor, OzkMorphologyState* pState) {
    return ozk::firstInit(ozkElem32f, 4, roiWidth, pMask, maskSize, anchor, pState);
}
// Needs no size query beforehand. The block belongs to the caller once the call succeeds and is
// released with ozkiMorphologyFree.
OZK_EXPORT OzkResult ozkiMorphologyInitAlloc_8u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                    OzkPixelPos anchor, OzkMorphologyState** ppState) {
    return ozk::firstInitAlloc(ozkElem8u, 1, roiWidth, pMask, maskSize, anchor, ppState);
}
OZK_EXPORT OzkResult ozkiMorphologyInitAlloc_8u_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                    OzkPixelPos anchor, OzkMorphologyState** ppState) {
    return ozk::firstInitAlloc(ozkElem8u, 3, roiWidth, pMask, maskSize, anchor, ppState);
}
OZK_EXPORT OzkResult ozkiMorphologyInitAlloc_8u_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                    OzkPixelPos anchor, OzkMorphologyState** ppState) {
    return ozk::firstInitAlloc(ozkElem8u, 4, roiWidth, pMask, maskSize, anchor, ppState);
}
// Only the element type and channel count differ between these entry points; both are recorded in
// the state and must match the dilation or erosion call that uses it.
OZK_EXPORT OzkResult ozkiMorphologyInitAlloc_32f_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                    OzkPixelPos anchor, OzkMorphologyState** ppState) {
    return ozk::firstInitAlloc(ozkElem32f, 1, roiWidth, pMask, maskSize, anchor, ppState);
}
OZK_EXPORT OzkResult ozkiMorphologyInitAlloc_32f_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                    OzkPixelPos anchor, OzkMorphologyState** ppState) {
    return ozk::firstInitAlloc(ozkElem32f, 3, roiWidth, pMask, maskSize, anchor, ppState);
}
OZK_EXPORT OzkResult ozkiMorphologyInitAlloc_32f_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                    OzkPixelPos anchor, OzkMorphologyState** ppState) {
    return ozk::firstInitAlloc(ozkElem32f, 4, roiWidth, pMask, maskSize, anchor, ppState);
}
