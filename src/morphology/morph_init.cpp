// Size queries and initialisers of the newer flat-morphology interface: thin wrappers that check
// their arguments, pick the centre anchor and run the builders.
#include "frame/checks.h"
#include "frame/common.h"
#include "morphology/morph_build.h"

namespace ozk {
namespace {

// Shared body of the exported size queries below. The mask bytes are not a parameter, so the
// figures depend only on element type, channel count, ROI width and mask dimensions, and one
// answer serves every mask pattern of those dimensions. Both outputs are written together at the
// end; an error return leaves them as the caller had them.
OzkResult borderGetSize(int32_t dataType, int32_t channels, int32_t roiWidth, OzkRoiSize mask, int32_t* pSpecSize,
                        int32_t* pBufferSize) {
    // Pointers are tested before sizes, so a null output together with roiWidth 0 gives
    // ozkResultNullPointer, not ozkResultBadSize. Both outputs are required; a caller cannot ask
    // for just one.
    if (anyNull(pSpecSize, pBufferSize)) return ozkResultNullPointer;
    // morphologyBorderSizes relies on checked arguments, so anything below 1 has to stop here.
    if (roiWidth < 1 || mask.width < 1 || mask.height < 1) return ozkResultBadSize;
    int64_t spec = 0, buffer = 0;
    // The totals are formed in 64-bit locals and narrowed to int32_t only after this test. The
    // casts below check nothing themselves, so refusing a total that does not fit is left to
    // morphologyBorderSizes.
    if (OzkResult r = morphologyBorderSizes(dataType, channels, roiWidth, mask.width, mask.height, &spec, &buffer);
        r != ozkResultNoError)
        return r;
    *pSpecSize = int32_t(spec);
    *pBufferSize = int32_t(buffer);
    return ozkResultNoError;
}

// The mask centre, formed in 64 bits (the builders refuse sizes below 1 afterwards).
OZK_INLINE OzkPixelPos centreAnchor(OzkRoiSize mask) {
    // An even size takes the lower of its two middle positions: width 5 gives 2, width 4 gives (4
    // - 1) >> 1 = 1, leaving one column before the anchor and two after it. Size 0 gives -1, and
    // the smallest int32_t gives -1073741825, which still fits, whereas subtracting 1 in 32 bits
    // would overflow.
    return {int32_t((int64_t(mask.width) - 1) >> 1), int32_t((int64_t(mask.height) - 1) >> 1)};
}
// Views the caller's public state pointer as the internal type. Nothing is copied or checked, and
// a null pointer stays null.
OZK_INLINE MorphologyState* stateOf(OzkMorphologyState* p) { return reinterpret_cast<MorphologyState*>(p); }

// 8u and 32f: the builders take the state by reference and count one miss from the start
// (so they never build the row-run class).
template <auto Engine>
OzkResult borderInitWide(int32_t dataType, int32_t channels, int32_t roiWidth, const uint8_t* pMask, OzkRoiSize mask,
                         OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    // The engines want the address of a state pointer, so a local one stands in for it. That
    // address is never null even when pSpec is; a null state shows only in the pointer it holds.
    // Were an engine to change the pointer, the caller would not see it.
    MorphologyState* spec = stateOf(pSpec);
    // Computed before any size has been checked, which centreAnchor allows for by working in 64
    // bits.
    const OzkPixelPos a = centreAnchor(mask);
    // The 0 fills the argument the engines do not read; the 1 is the initial miss count. A 3x3
    // cross shows its effect: each run covers the centre column, so the mask adds no miss, yet the
    // count ends at 1 instead of 0 and the row-run class is ruled out.
    return Engine(dataType, channels, roiWidth, pMask, mask.width, mask.height, a.x, a.y, &spec, 0, 1, pBuffer);
}

// Serves both 16-bit types through the one engine, told apart only by dataType. That engine takes
// the state pointer itself and has no miss-count argument. Nothing is tested here, so its result
// is returned unchanged.
OzkResult borderInit16(int32_t dataType, int32_t roiWidth, const uint8_t* pMask, OzkRoiSize mask,
                       OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    const OzkPixelPos a = centreAnchor(mask);
    return morphologyBorderInitEngine_16s(dataType, 1, roiWidth, pMask, mask.width, mask.height, a.x, a.y,
                                          stateOf(pSpec), pBuffer);
}

// Unlike the other initialisers, this one must do all the checking, because the 1u engine does
// none. The order matches borderGetSize: pointers, then sizes, then the refusals of the size
// calculation.
OzkResult borderInit1u(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize mask, OzkMorphologyState* pSpec,
                       uint8_t* pBuffer) {
    if (anyNull(pMask, pSpec, pBuffer)) return ozkResultNullPointer;
    if (roiWidth < 1 || mask.width < 1 || mask.height < 1) return ozkResultBadSize;
    // A mask whose sizes the query refuses cannot be built either.
    int64_t spec = 0, buffer = 0;
    // Only the result code matters here; the two computed sizes are dropped. The call must use the
    // same type and channel count as the 1u size query, or query and initialiser could disagree
    // about which masks are accepted.
    if (OzkResult r = morphologyBorderSizes(ozkElem1u, 1, roiWidth, mask.width, mask.height, &spec, &buffer);
        r != ozkResultNoError)
        return r;
    // Both sizes are at least 1 by now, so the anchor falls inside the mask; a 1x1 mask gives (0,
    // 0).
    const OzkPixelPos a = centreAnchor(mask);
    return morphologyBorderInitEngine_1u(roiWidth, pMask, mask.width, mask.height, a.x, a.y, stateOf(pSpec), pBuffer);
}

}  // namespace
}  // namespace ozk

using ozk::borderGetSize;

// The initialiser should be called with the same roiWidth and maskSize as this query, since the
// reported sizes hold for those values.
OZK_EXPORT OzkResult ozkiMorphologyBorderGetSize_16s_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                         int32_t* pBufferSize) {
    return borderGetSize(ozkElem16s, 1, roiWidth, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderGetSize_16u_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                         int32_t* pBufferSize) {
    return borderGetSize(ozkElem16u, 1, roiWidth, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderGetSize_1u_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                        int32_t* pBufferSize) {
    return borderGetSize(ozkElem1u, 1, roiWidth, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderGetSize_32f_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                         int32_t* pBufferSize) {
    return borderGetSize(ozkElem32f, 1, roiWidth, maskSize, pSpecSize, pBufferSize);
}
// The channel count travels as its own argument; roiWidth is passed on unscaled.
OZK_EXPORT OzkResult ozkiMorphologyBorderGetSize_32f_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                         int32_t* pBufferSize) {
    return borderGetSize(ozkElem32f, 3, roiWidth, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderGetSize_32f_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                         int32_t* pBufferSize) {
    return borderGetSize(ozkElem32f, 4, roiWidth, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderGetSize_8u_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                        int32_t* pBufferSize) {
    return borderGetSize(ozkElem8u, 1, roiWidth, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderGetSize_8u_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                        int32_t* pBufferSize) {
    return borderGetSize(ozkElem8u, 3, roiWidth, maskSize, pSpecSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderGetSize_8u_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
                                                        int32_t* pBufferSize) {
    return borderGetSize(ozkElem8u, 4, roiWidth, maskSize, pSpecSize, pBufferSize);
}

// There is no anchor parameter: the initialisers of this interface fix it at the mask centre. The
// finished state holds pointers into itself, so it must be used where it was built and not copied
// to another address.
OZK_EXPORT OzkResult ozkiMorphologyBorderInit_16s_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                      OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    return ozk::borderInit16(ozkElem16s, roiWidth, pMask, maskSize, pSpec, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderInit_16u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                      OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    return ozk::borderInit16(ozkElem16u, roiWidth, pMask, maskSize, pSpec, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderInit_1u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                     OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    return ozk::borderInit1u(roiWidth, pMask, maskSize, pSpec, pBuffer);
}
// The engine is a template argument, so element type and engine are named separately and must be
// kept in step: ozkElem32f with the 32f engine, ozkElem8u with the 8u one.
OZK_EXPORT OzkResult ozkiMorphologyBorderInit_32f_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                      OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    return ozk::borderInitWide<ozk::morphologyBorderInitEngine_32f>(ozkElem32f, 1, roiWidth, pMask, maskSize, pSpec,
                                                                   pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderInit_32f_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                      OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    return ozk::borderInitWide<ozk::morphologyBorderInitEngine_32f>(ozkElem32f, 3, roiWidth, pMask, maskSize, pSpec,
                                                                   pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderInit_32f_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                      OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    return ozk::borderInitWide<ozk::morphologyBorderInitEngine_32f>(ozkElem32f, 4, roiWidth, pMask, maskSize, pSpec,
                                                                   pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderInit_8u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                     OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    return ozk::borderInitWide<ozk::morphologyBorderInitEngine_8u>(ozkElem8u, 1, roiWidth, pMask, maskSize, pSpec,
                                                                  pBuffer);
}
// The state records its element type and channel count, and checkStateKind refuses it with
// ozkResultBadStateKind where another channel count is expected, so a C3 state cannot stand in for
// a C1 or C4 one.
OZK_EXPORT OzkResult ozkiMorphologyBorderInit_8u_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                     OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    return ozk::borderInitWide<ozk::morphologyBorderInitEngine_8u>(ozkElem8u, 3, roiWidth, pMask, maskSize, pSpec,
                                                                  pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphologyBorderInit_8u_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
                                                     OzkMorphologyState* pSpec, uint8_t* pBuffer) {
    return ozk::borderInitWide<ozk::morphologyBorderInitEngine_8u>(ozkElem8u, 4, roiWidth, pMask, maskSize, pSpec,
                                                                  pBuffer);
}
