// Dilation and erosion of packed 1u bit images with a state built by
// ozkiMorphologyBorderInit_1u_C1R: checks, border decoding, the copy of an empty mask and the
// general path (bit blocks, the bit kernels and the edge columns bit by bit).
//
// Checks in order: a null pointer; a negative bit offset or an empty ROI (ozkResultBadSize); a step
// below (width + 7) / 8 bytes; borderType & 0xF neither 1 nor 6; a state of another kind; an ROI
// wider than the state's; pSrc equal to pDst (ozkResultInPlaceNotSupported, also after
// the offsets are folded into the pointers).
//
// The border code is not widened: exactly 1 replicates every side, exactly 6 reads all four from
// memory, any other code with a low nibble of 1 or 6 reads the sides its flags name. Bits above
// 0xFF are ignored.
#include <cstdint>

#include "frame/checks.h"
#include "frame/common.h"
#include "frame/saturate.h"
#include "morphology/flat_paths.h"
#include "morphology/mask_kernels.h"
#include "morphology/morph_state.h"

namespace ozk {
namespace {

using BitKernel = void (*)(const uint8_t* pSrcRow, int32_t srcStep, int32_t srcBitOffset, uint8_t* pDstRow,
                           int32_t dstBitOffset, int32_t width, const uint8_t* pVectors, int32_t maskWidth,
                           int32_t maskHeight);

// Bit `index` (any sign) counted from bit 0 of the byte at p.
OZK_INLINE bool bitAt(const uint8_t* p, int64_t index) {
    return ((p[std::ptrdiff_t(index >> 3)] >> (index & 7)) & 1) != 0;
}
OZK_INLINE void putBit(uint8_t* p, int64_t index, bool v) {
    uint8_t& b = p[std::ptrdiff_t(index >> 3)];
    const uint8_t m = uint8_t(1u << (index & 7));
    b = v ? uint8_t(b | m) : uint8_t(b & ~m);
}

struct BitImages {
    const uint8_t* src;
    int32_t srcStep;
    int32_t srcOff;
    uint8_t* dst;
    int32_t dstStep;
    int32_t dstOff;
    int32_t width;
    int32_t height;
};

void copyBits(const BitImages& im) {
    for (int32_t y = 0; y < im.height; ++y) {
        const uint8_t* s = imageRow(im.src, im.srcStep, y);
        uint8_t* d = imageRow(im.dst, im.dstStep, y);
        for (int32_t x = 0; x < im.width; ++x) putBit(d, int64_t(im.dstOff) + x, bitAt(s, int64_t(im.srcOff) + x));
    }
}

// The ax left and rightExtent right pixels of middle row y. Dilation: 1 when a set element covers
// a 1; erosion: 0 when one covers a 0. A replicated side tests its edge bit once per mask row that
// reaches beyond it.
template <bool Dilate>
void edgeBits(const BitImages& im, const MorphologyState* s, int32_t y, bool memLeft, bool memRight) {
    const int32_t W = im.width, mW = s->maskWidth, mH = s->maskHeight, ax = s->anchorX, re = s->rightExtent;
    const bool decided = Dilate;  // the value a deciding element gives
    uint8_t* d = imageRow(im.dst, im.dstStep, y);
    auto pixel = [&](int32_t x, bool left) {
        for (int32_t j = 0; j < mH; ++j) {
            const uint8_t* row = imageRow(im.src, im.srcStep, int64_t(y) - s->anchorY + j);
            const uint8_t* m = s->maskCopy + std::ptrdiff_t(j) * mW;
            const bool mem = left ? memLeft : memRight;
            for (int32_t i = 0; i < mW; ++i) {
                if (m[i] == 0) continue;
                int64_t col = int64_t(x) - ax + i;
                if (!mem) col = col < 0 ? 0 : col > W - 1 ? W - 1 : col;
                if (bitAt(row, im.srcOff + col) == decided) return decided;
            }
        }
        return !decided;
    };
    for (int32_t x = 0; x < ax; ++x) putBit(d, int64_t(im.dstOff) + x, pixel(x, true));
    for (int32_t k = 0; k < re; ++k) putBit(d, int64_t(im.dstOff) + W - 1 - k, pixel(W - 1 - k, false));
}

template <bool Dilate>
void generalBits(const BitImages& im, const MorphologyState* s, int32_t code, uint8_t* block, BitKernel kernel) {
    const int32_t W = im.width, H = im.height, mW = s->maskWidth, mH = s->maskHeight;
    const int32_t ax = s->anchorX, ay = s->anchorY, be = s->bottomExtent;
    const int32_t blockWidth = W + mW - 1;
    // Block rows need W + mW - 1 bits; a mask wide for the state's width gets the stride it
    // needs (the work buffer grows with the mask area, so it has room for it).
    const int64_t need = roundUpTo((int64_t(blockWidth) + 7) >> 3, 16);
    const int32_t stride = need > s->rowStride ? int32_t(need) : s->rowStride;
    const uint8_t* vectors = Dilate ? s->dilateVectors : s->erodeVectors;
    const bool memLeft = code == ozkEdgeFromMemory || (code & ozkEdgeMemLeft) != 0;
    const bool memRight = code == ozkEdgeFromMemory || (code & ozkEdgeMemRight) != 0;

    auto build = [&](int32_t first, int32_t n, int32_t m, int32_t t) {
        if (n < 1) return;
        const uint8_t* from = imageRow(im.src, im.srcStep, first);
        if (code == ozkEdgeReplicate)
            copyBitRows_1u_C1(from, im.srcStep, im.srcOff, W, n, block, stride, blockWidth, m, t, ax);
        else
            copyExtendBorderMixed_1u_C1(from, im.srcStep, im.srcOff, W, n, block, stride, blockWidth, m, code, t, ax);
    };
    auto blockRows = [&](int32_t dstRow, int32_t count) {
        for (int32_t r = 0; r < count; ++r)
            kernel(block + std::ptrdiff_t(r) * stride, stride, 0, imageRow(im.dst, im.dstStep, int64_t(dstRow) + r),
                   im.dstOff, W, vectors, mW, mH);
    };

    flat::generalSchedule(W, H, mW, mH, ay, be, build, blockRows, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) edgeBits<Dilate>(im, s, y, memLeft, memRight);
        const int64_t centre = int64_t(im.dstOff) + ax;
        for (int32_t y = y0; y < y1; ++y)
            kernel(imageRow(im.src, im.srcStep, int64_t(y) - ay), im.srcStep, im.srcOff,
                   imageRow(im.dst, im.dstStep, y) + std::ptrdiff_t(centre >> 3), int32_t(centre & 7), W - mW + 1,
                   vectors, mW, mH);
    });
}

template <bool Dilate>
OzkResult bitMorphology(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset, uint8_t* pDst, int32_t dstStep,
                        int32_t dstBitOffset, OzkRoiSize roi, int32_t borderType, const OzkMorphologyState* pSpec,
                        uint8_t* pBuffer, BitKernel kernel) {
    if (anyNull(pSrc, pDst, pSpec, pBuffer)) return ozkResultNullPointer;
    if (srcBitOffset < 0 || dstBitOffset < 0 || badRoi(roi.width, roi.height)) return ozkResultBadSize;
    const int64_t rowBytesNeeded = (int64_t(roi.width) + 7) >> 3;
    if (srcStep < rowBytesNeeded || dstStep < rowBytesNeeded) return ozkResultBadStep;
    const int32_t mode = borderType & 0xF;
    if (mode != ozkEdgeReplicate && mode != ozkEdgeFromMemory) return ozkResultBadBorder;
    if (OzkResult r = checkStateKindAt(pSpec, ozkElem1u, 1); r != ozkResultNoError) return r;
    const MorphologyState header = loadMorphologyState(pSpec);
    const MorphologyState* s = &header;
    if (OzkResult r = checkStateKind(s, ozkElem1u, 1); r != ozkResultNoError) return r;
    if (roi.width > s->maxRoiWidth) return ozkResultBadSize;
    if (s->shapeClass != maskShapeEmpty && !hasMaskVectors(s)) return ozkResultBadBorder;
    // Offsets of 8 and more move the byte pointers.
    const uint8_t* src = pSrc + (srcBitOffset >> 3);
    uint8_t* dst = pDst + (dstBitOffset >> 3);
    if (static_cast<const void*>(pSrc) == pDst || src == dst) return ozkResultInPlaceNotSupported;

    const BitImages im{src, srcStep, srcBitOffset & 7, dst, dstStep, dstBitOffset & 7, roi.width, roi.height};
    if (s->shapeClass == maskShapeEmpty) {
        copyBits(im);
        return ozkResultNoError;
    }
    generalBits<Dilate>(im, s, borderType & 0xFF, pBuffer, kernel);
    return ozkResultNoError;
}

}  // namespace
}  // namespace ozk

OZK_EXPORT OzkResult ozkiDilateBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset, uint8_t* pDst,
                                             int32_t dstStep, int32_t dstBitOffset, OzkRoiSize roiSize,
                                             OzkBorderMode borderType, uint8_t, const OzkMorphologyState* pSpec,
                                             uint8_t* pBuffer) {
    return ozk::bitMorphology<true>(pSrc, srcStep, srcBitOffset, pDst, dstStep, dstBitOffset, roiSize, borderType,
                                    pSpec, pBuffer, ozk::dilateMaskKernel_1u_C1);
}
OZK_EXPORT OzkResult ozkiErodeBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset, uint8_t* pDst,
                                            int32_t dstStep, int32_t dstBitOffset, OzkRoiSize roiSize,
                                            OzkBorderMode borderType, uint8_t, const OzkMorphologyState* pSpec,
                                            uint8_t* pBuffer) {
    return ozk::bitMorphology<false>(pSrc, srcStep, srcBitOffset, pDst, dstStep, dstBitOffset, roiSize, borderType,
                                     pSpec, pBuffer, ozk::erodeMaskKernel_1u_C1);
}
