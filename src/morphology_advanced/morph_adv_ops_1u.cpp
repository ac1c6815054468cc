// Opening, closing, top-hat, black-hat and gradient of bit images (one bit a pixel, least
// significant bit first from a row's pointer plus its bit offset).
//
// The temporary image has rows of up32(width) bytes. Opening and closing write it from bit 0 and
// the first pass reads the source from the region's first bit: the row pointer moves back by the
// region's top rows and, when the region starts left of the source's byte, by whole bytes, the
// bit offset becoming what is left. The gradient writes its erosion at the destination's bit
// offset (0 .. 7 once offsets of 8 and above are folded into the pointers at entry), which a row
// of up32(width) bytes always holds.
#include "morphology_advanced/morph_adv_ops.h"

namespace ozk {
namespace {

using Bit = OzkResult (*)(const uint8_t*, int32_t, int32_t, uint8_t*, int32_t, int32_t, OzkRoiSize, OzkBorderMode,
                          uint8_t, const OzkMorphologyState*, uint8_t*);

OZK_INLINE int32_t bitAt(const uint8_t* row, int64_t k) { return (row[k >> 3] >> (k & 7)) & 1; }

// d = a AND NOT b bit by bit over width x height; every row starts at the given offsets. d is the
// same image as a or b (each bit is read before it is written); the other bits of d's bytes stay.
void andNotRows(const uint8_t* a, int32_t aStep, int32_t aOff, const uint8_t* b, int32_t bStep, int32_t bOff,
                uint8_t* d, int32_t dStep, int32_t dOff, OzkRoiSize roi) {
    for (int32_t y = 0; y < roi.height; ++y) {
        const uint8_t* ra = a + std::ptrdiff_t(y) * aStep;
        const uint8_t* rb = b + std::ptrdiff_t(y) * bStep;
        uint8_t* rd = d + std::ptrdiff_t(y) * dStep;
        for (int32_t x = 0; x < roi.width; ++x) {
            const int32_t v = bitAt(ra, int64_t(aOff) + x) & ~bitAt(rb, int64_t(bOff) + x);
            const int64_t k = int64_t(dOff) + x;
            const uint8_t m = uint8_t(1u << (k & 7));
            rd[k >> 3] = uint8_t(v ? (rd[k >> 3] | m) : (rd[k >> 3] & ~m));
        }
    }
}

// A bit image argument with its offset folded to 0 .. 7.
struct BitImage {
    const uint8_t* p;
    int32_t off;
};
OZK_INLINE BitImage fold(const uint8_t* p, int32_t off) { return {p + (off >> 3), off & 7}; }

// The checks in order. Closing and black-hat test the bit offsets after the steps; opening,
// top-hat and gradient with the ROI size.
template <bool OffsetsFirst>
OzkResult checkBits(const uint8_t* pSrc, int32_t srcStep, int32_t srcOff, const uint8_t* pDst, int32_t dstStep,
                    int32_t dstOff, OzkRoiSize roi, int32_t borderType, const MorphAdvState* st,
                    const uint8_t* pBuffer) {
    if (anyNull(pSrc, pDst, st, pBuffer)) return ozkResultNullPointer;
    if (OffsetsFirst && (srcOff < 0 || dstOff < 0)) return ozkResultBadSize;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    const int64_t rowBytes = (int64_t(roi.width) + 7) >> 3;
    if (srcStep < rowBytes || dstStep < rowBytes) return ozkResultBadStep;
    if (!OffsetsFirst && (srcOff < 0 || dstOff < 0)) return ozkResultBadSize;
    return adv::checkStateAndBorder(st, roi.width, borderType, ozkElem1u, 1);
}

// hat: the call of a top-hat or black-hat, refused in place (equal byte pointers, whatever the bit
// offsets, as the gradient's dilation refuses them) after the checks.
template <bool Open>
OzkResult openClose1u(const uint8_t* pSrc, int32_t srcStep, int32_t srcOff, uint8_t* pDst, int32_t dstStep,
                      int32_t dstOff, OzkRoiSize roi, int32_t borderType, uint8_t borderValue,
                      const MorphAdvState* pState, uint8_t* pBuffer, bool hat = false) {
    if (OzkResult r = checkBits<Open>(pSrc, srcStep, srcOff, pDst, dstStep, dstOff, roi, borderType, pState, pBuffer);
        r != ozkResultNoError)
        return r;
    const MorphAdvState state = adv::loadAdvState(pState);
    const MorphAdvState* st = &state;
    const adv::Region g = adv::firstPassRegion(st, roi, borderType);
    const int64_t t = adv::up32(g.width);
    if (adv::exceedsTemp(st, t, g.height)) return ozkResultBadSize;

    const BitImage s = fold(pSrc, srcOff);
    uint8_t* d = pDst + (dstOff >> 3);
    if (hat && s.p == d) return ozkResultInPlaceNotSupported;
    // The region's first bit: back by its top rows, and by whole bytes when it starts before the
    // row pointer.
    const uint8_t* from = s.p - std::ptrdiff_t(g.top) * srcStep;
    int32_t fromOff = s.off - g.left;
    if (fromOff < 0) {
        const int32_t bytes = (-fromOff + 7) >> 3;
        from -= bytes;
        fromOff += 8 * bytes;
    }
    uint8_t* temp = adv::openCloseTemp(st, pBuffer);
    uint8_t* work1 = pBuffer;
    uint8_t* work2 = pBuffer + std::ptrdiff_t(st->flatBufferSize);
    const Bit first = Open ? ozkiErodeBorder_1u_C1R : ozkiDilateBorder_1u_C1R;
    const Bit second = Open ? ozkiDilateBorder_1u_C1R : ozkiErodeBorder_1u_C1R;
    if (OzkResult r = first(from, srcStep, fromOff, temp, int32_t(t), 0, OzkRoiSize{g.width, g.height},
                            adv::flatCode(borderType), borderValue, adv::flatState(st->firstSpec), work1);
        r != ozkResultNoError)
        return r;
    const uint8_t* mid = temp + std::ptrdiff_t(g.top) * t + (g.left >> 3);
    return second(mid, int32_t(t), g.left & 7, d, dstStep, dstOff & 7, roi, g.secondCode, borderValue, adv::flatState(st->secondSpec), work2);
}

template <bool Top>
OzkResult hat1u(const uint8_t* pSrc, int32_t srcStep, int32_t srcOff, uint8_t* pDst, int32_t dstStep, int32_t dstOff,
                OzkRoiSize roi, int32_t borderType, uint8_t borderValue, const MorphAdvState* st, uint8_t* pBuffer) {
    if (OzkResult r =
            openClose1u<Top>(pSrc, srcStep, srcOff, pDst, dstStep, dstOff, roi, borderType, borderValue, st, pBuffer, true);
        r != ozkResultNoError)
        return r;
    const BitImage s = fold(pSrc, srcOff);
    uint8_t* d = pDst + (dstOff >> 3);
    const int32_t dOff = dstOff & 7;
    if (Top) andNotRows(s.p, srcStep, s.off, d, dstStep, dOff, d, dstStep, dOff, roi);
    else andNotRows(d, dstStep, dOff, s.p, srcStep, s.off, d, dstStep, dOff, roi);
    return ozkResultNoError;
}

OzkResult gradient1u(const uint8_t* pSrc, int32_t srcStep, int32_t srcOff, uint8_t* pDst, int32_t dstStep,
                     int32_t dstOff, OzkRoiSize roi, int32_t borderType, uint8_t borderValue,
                     MorphAdvState* pState, uint8_t* pBuffer) {
    if (OzkResult r = checkBits<true>(pSrc, srcStep, srcOff, pDst, dstStep, dstOff, roi, borderType, pState, pBuffer);
        r != ozkResultNoError)
        return r;
    const MorphAdvState state = adv::loadAdvState(pState);
    const MorphAdvState* st = &state;
    const int64_t t = adv::up32(roi.width);
    if (adv::exceedsTemp(st, t, roi.height)) return ozkResultBadSize;
    const BitImage s = fold(pSrc, srcOff);
    uint8_t* d = pDst + (dstOff >> 3);
    const int32_t dOff = dstOff & 7;
    const OzkMorphologyState* spec = adv::flatState(st->firstSpec);
    const int32_t code = adv::flatCode(borderType);
    if (OzkResult r = ozkiDilateBorder_1u_C1R(s.p, srcStep, s.off, d, dstStep, dOff, roi, code, borderValue, spec,
                                              pBuffer);
        r != ozkResultNoError)
        return r;
    if (OzkResult r = ozkiErodeBorder_1u_C1R(s.p, srcStep, s.off, st->tempImage, int32_t(t), dOff, roi, code, borderValue,
                                             spec, pBuffer);
        r != ozkResultNoError)
        return r;
    andNotRows(d, dstStep, dOff, st->tempImage, int32_t(t), dOff, d, dstStep, dOff, roi);
    return ozkResultNoError;
}

}  // namespace
}  // namespace ozk

OZK_EXPORT OzkResult ozkiMorphOpenBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset,
                                                uint8_t* pDst, int32_t dstStep, int32_t dstBitOffset,
                                                OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose1u<true>(pSrc, srcStep, srcBitOffset, pDst, dstStep, dstBitOffset, roiSize, borderType,
                                  borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphCloseBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset,
                                                 uint8_t* pDst, int32_t dstStep, int32_t dstBitOffset,
                                                 OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                 OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::openClose1u<false>(pSrc, srcStep, srcBitOffset, pDst, dstStep, dstBitOffset, roiSize, borderType,
                                   borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphTophatBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset,
                                                  uint8_t* pDst, int32_t dstStep, int32_t dstBitOffset,
                                                  OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                  OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat1u<true>(pSrc, srcStep, srcBitOffset, pDst, dstStep, dstBitOffset, roiSize, borderType,
                            borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphBlackhatBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset,
                                                    uint8_t* pDst, int32_t dstStep, int32_t dstBitOffset,
                                                    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                    OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::hat1u<false>(pSrc, srcStep, srcBitOffset, pDst, dstStep, dstBitOffset, roiSize, borderType,
                             borderValue, pState, pBuffer);
}
OZK_EXPORT OzkResult ozkiMorphGradientBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset,
                                                    uint8_t* pDst, int32_t dstStep, int32_t dstBitOffset,
                                                    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
                                                    OzkMorphAdvState* pState, uint8_t* pBuffer) {
    return ozk::gradient1u(pSrc, srcStep, srcBitOffset, pDst, dstStep, dstBitOffset, roiSize, borderType,
                           borderValue, pState, pBuffer);
}
