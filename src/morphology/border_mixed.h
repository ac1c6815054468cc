// Bordered source blocks with some sides read from the memory around the source region and the
// others replicated: the block of the general-mask path when a border code names sides in memory.
//
// Block pixel (c, r) is source pixel (X(c - leftColumns), Y(r - topRows)); along each axis a
// position beyond a side in memory maps to itself and one beyond a replicated side to the nearest
// edge pixel, so the corners follow from the two axes. A code equal to ozkEdgeFromMemory reads all
// four sides from memory, any other code exactly the sides whose flags it sets. Whole pixels are
// moved bit for bit; the bytes of a block row past blockWidth pixels are not touched.
//
// Checks, nothing written on failure: a null pointer (ozkResultNullPointer), a step below 1
// (ozkResultBadStep), a size below 1, negative topRows or leftColumns, or a source region that
// does not fit the block at (leftColumns, topRows) (ozkResultBadSize).
#pragma once

#include <cstdint>

#include "frame/border.h"
#include "frame/border_copy.h"
#include "frame/common.h"

namespace ozk {

// P bytes a pixel, steps used rounded down to multiples of E bytes (the element size).
template <int P, int E>
OzkResult copyExtendBorderMixedT(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBlock, int32_t srcWidth,
                                 int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                 int32_t borderType, int32_t topRows, int32_t leftColumns) {
    if (pSrc == nullptr || pBlock == nullptr) return ozkResultNullPointer;
    if (srcStep < 1 || blockStep < 1) return ozkResultBadStep;
    if (srcWidth < 1 || srcHeight < 1 || blockWidth < 1 || blockHeight < 1 || topRows < 0 || leftColumns < 0 ||
        int64_t(srcWidth) + leftColumns > blockWidth || int64_t(srcHeight) + topRows > blockHeight)
        return ozkResultBadSize;

    const std::ptrdiff_t sStep = srcStep & ~(E - 1), bStep = blockStep & ~(E - 1);
    const border::MemorySides m =
        border::memorySides(borderType == ozkEdgeFromMemory ? borderType : (borderType & 0xF0));
    const int32_t bottomRows = blockHeight - topRows - srcHeight;
    const int32_t rightColumns = blockWidth - leftColumns - srcWidth;
    const border::Axis rows(srcHeight, ozkEdgeReplicate, m.above ? topRows : 0, m.below ? bottomRows : 0);
    // The part of each block row read straight from its source row, in pixels from column 0.
    const int32_t first = m.left ? -leftColumns : 0;
    const int32_t end = m.right ? srcWidth + rightColumns : srcWidth;
    const std::ptrdiff_t leftBytes = std::ptrdiff_t(leftColumns) * P;

    for (int32_t r = 0; r < blockHeight; ++r) {
        const uint8_t* s = pSrc + std::ptrdiff_t(rows.resolve(r - topRows).pos) * sStep;
        uint8_t* d = pBlock + std::ptrdiff_t(r) * bStep + leftBytes;
        copyRunKernel_8u(s + std::ptrdiff_t(first) * P, d + std::ptrdiff_t(first) * P,
                         std::size_t(end - first) * P, false);
        if (!m.left) fillPixelRun<P>(d - leftBytes, s, leftColumns);
        if (!m.right) fillPixelRun<P>(d + std::ptrdiff_t(srcWidth) * P, s + std::ptrdiff_t(srcWidth - 1) * P,
                                      rightColumns);
    }
    return ozkResultNoError;
}

OzkResult copyExtendBorderMixed_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBlock, int32_t srcWidth,
                                      int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                      OzkBorderMode borderType, int32_t topRows, int32_t leftColumns);
OzkResult copyExtendBorderMixed_8u_C3(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBlock, int32_t srcWidth,
                                      int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                      OzkBorderMode borderType, int32_t topRows, int32_t leftColumns);
OzkResult copyExtendBorderMixed_8u_C4(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBlock, int32_t srcWidth,
                                      int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                      OzkBorderMode borderType, int32_t topRows, int32_t leftColumns);
OzkResult copyExtendBorderMixed_32f_C1(const float* pSrc, int32_t srcStep, float* pBlock, int32_t srcWidth,
                                       int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                       OzkBorderMode borderType, int32_t topRows, int32_t leftColumns);
OzkResult copyExtendBorderMixed_32f_C3(const float* pSrc, int32_t srcStep, float* pBlock, int32_t srcWidth,
                                       int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                       OzkBorderMode borderType, int32_t topRows, int32_t leftColumns);
OzkResult copyExtendBorderMixed_32f_C4(const float* pSrc, int32_t srcStep, float* pBlock, int32_t srcWidth,
                                       int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                       OzkBorderMode borderType, int32_t topRows, int32_t leftColumns);
// 16-bit pixels (16s and 16u alike): steps used rounded down to whole elements.
OzkResult copyExtendBorderMixed_16s_C1(const int16_t* pSrc, int32_t srcStep, int16_t* pBlock, int32_t srcWidth,
                                       int32_t srcHeight, int32_t blockStep, int32_t blockWidth, int32_t blockHeight,
                                       OzkBorderMode borderType, int32_t topRows, int32_t leftColumns);

}  // namespace ozk
