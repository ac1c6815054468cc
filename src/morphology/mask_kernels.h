// General-mask kernels of flat dilation and erosion: one output row for a structuring element of
// any shape, from a source window whose border is already in place. The front ends check
// everything, lay out the bordered work rows and loop over the rows; the kernels check nothing.
//
// 8u, 16s, 16u and 32f kernels: (pSrc, srcStep, pDst, width, pVectors, maskWidth, maskHeight).
//   pSrc      first element of the top window row; maskHeight rows, srcStep bytes apart
//   pDst      first element of the output row: width pixels are written, nothing else
//   pVectors  the mask vectors, one 16-byte vector per mask element in row-major order (element
//             (i, j) at byte 16 * (i * maskWidth + j)), every lane holding the same value: the
//             dilation vectors for the dilate kernels, the erosion vectors for the erode kernels
//             (8u: 0xFF / 0x00 for a member / non-member in dilation, 0x00 / 0xFF in erosion;
//             16u: 0xFFFF / 0 and 0 / 0xFFFF; 16s: 32767 / -32768 and -32768 / 32767;
//             32f: +FLT_MAX / -FLT_MAX and -FLT_MAX / +FLT_MAX). No alignment needed.
// Output element e (e = x * channels + c) folds window element e + j * channels of every row i
// with vector (i, j): dilation acc = max(acc, inner(v, s)) from the type's smallest value, erosion
// acc = min(acc, inner(v, s)) from its largest, where inner is AND / OR (8u, 16u) or min / max
// (16s, 32f; the float forms clamp infinities to +-FLT_MAX). Elements are visited row by row,
// column by column, so float results (signed zeros) do not depend on the vector schedule.
// Reads: each window row only at elements 0 .. width * channels + (maskWidth - 1) * channels - 1.
// width, maskWidth and maskHeight are at least 1 (width below 1 writes nothing).
//
// The 32f C3 kernels may write their 12-float blocks with non-temporal stores (when pDst is a
// multiple of 4 bytes, for mask widths other than 4 and 5, on rows the exact order makes) and
// issue no fence: a caller runs simd::fence() after its row loop, before the rows are read by
// anyone else.
//
// 1u kernels: (pSrcRow, srcStep, srcBitOffset, pDstRow, dstBitOffset, width, pVectors, maskWidth,
// maskHeight). Pixel k of a bit row at byte pointer p and bit offset b is bit (b + k) & 7 of byte
// p + ((b + k) >> 3), least significant bit first; both offsets are 0 to 7. pVectors holds one
// byte per mask element (0xFF / 0x00 member / non-member for dilation, 0x00 / 0xFF for erosion).
// Output x is 1 in dilation when a member covers a source bit 1 (window bit (i, j) = source bit
// srcBitOffset + x + i of row j), 0 in erosion when a member covers a 0. Only the width output
// bits of the destination change; each window row is read only within its first
// srcBitOffset + width + maskWidth - 1 bits.
//
// Bit blocks: copyBitRows_1u_C1 (every side replicated) and copyExtendBorderMixed_1u_C1 (the sides
// of borderType in memory: exactly 6 means all four, otherwise 0x10 above, 0x20 below, 0x40 left,
// 0x80 right) fill blockHeight rows of blockWidth bits at pBlock (bit offset 0, blockStep bytes
// apart): block bit (c, r) is source bit (X(c - leftColumns), Y(r - topRows)), a coordinate beyond
// a replicated side clamped to the edge, beyond a side in memory read from memory. Bits after
// blockWidth in a row keep their values. Return ozkResultNoError (also, writing nothing, for an
// empty source region).
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// True when the 8u kernels of `channels` channels fold rows of at least 16 bytes of this mask
// (given by its dilation vectors) through column sets held in registers: a member-only 3x3 cross,
// 5x5 ellipse or cross or 7x7 disc pattern whose columns reach at most 32 bytes.
bool maskRowsInRegisters_8u(const void* pDilateVectors, int32_t maskWidth, int32_t maskHeight, int32_t channels);

void dilateMaskKernel_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t width, const void* pVectors,
                            int32_t maskWidth, int32_t maskHeight);
void dilateMaskKernel_8u_C3(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t width, const void* pVectors,
                            int32_t maskWidth, int32_t maskHeight);
void dilateMaskKernel_8u_C4(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t width, const void* pVectors,
                            int32_t maskWidth, int32_t maskHeight);
void erodeMaskKernel_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t width, const void* pVectors,
                           int32_t maskWidth, int32_t maskHeight);
void erodeMaskKernel_8u_C3(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t width, const void* pVectors,
                           int32_t maskWidth, int32_t maskHeight);
void erodeMaskKernel_8u_C4(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t width, const void* pVectors,
                           int32_t maskWidth, int32_t maskHeight);

void dilateMaskKernel_16s_C1(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t width,
                             const void* pVectors, int32_t maskWidth, int32_t maskHeight);
void erodeMaskKernel_16s_C1(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t width,
                            const void* pVectors, int32_t maskWidth, int32_t maskHeight);
void dilateMaskKernel_16u_C1(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t width,
                             const void* pVectors, int32_t maskWidth, int32_t maskHeight);
void erodeMaskKernel_16u_C1(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t width,
                            const void* pVectors, int32_t maskWidth, int32_t maskHeight);

void dilateMaskKernel_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t width, const void* pVectors,
                             int32_t maskWidth, int32_t maskHeight);
void dilateMaskKernel_32f_C3(const float* pSrc, int32_t srcStep, float* pDst, int32_t width, const void* pVectors,
                             int32_t maskWidth, int32_t maskHeight);
void dilateMaskKernel_32f_C4(const float* pSrc, int32_t srcStep, float* pDst, int32_t width, const void* pVectors,
                             int32_t maskWidth, int32_t maskHeight);
void erodeMaskKernel_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t width, const void* pVectors,
                            int32_t maskWidth, int32_t maskHeight);
void erodeMaskKernel_32f_C3(const float* pSrc, int32_t srcStep, float* pDst, int32_t width, const void* pVectors,
                            int32_t maskWidth, int32_t maskHeight);
void erodeMaskKernel_32f_C4(const float* pSrc, int32_t srcStep, float* pDst, int32_t width, const void* pVectors,
                            int32_t maskWidth, int32_t maskHeight);

void dilateMaskKernel_1u_C1(const uint8_t* pSrcRow, int32_t srcStep, int32_t srcBitOffset, uint8_t* pDstRow,
                            int32_t dstBitOffset, int32_t width, const uint8_t* pVectors, int32_t maskWidth,
                            int32_t maskHeight);
void erodeMaskKernel_1u_C1(const uint8_t* pSrcRow, int32_t srcStep, int32_t srcBitOffset, uint8_t* pDstRow,
                           int32_t dstBitOffset, int32_t width, const uint8_t* pVectors, int32_t maskWidth,
                           int32_t maskHeight);

OzkResult copyBitRows_1u_C1(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset, int32_t srcWidth,
                            int32_t srcHeight, uint8_t* pBlock, int32_t blockStep, int32_t blockWidth,
                            int32_t blockHeight, int32_t topRows, int32_t leftColumns);
OzkResult copyExtendBorderMixed_1u_C1(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset, int32_t srcWidth,
                                      int32_t srcHeight, uint8_t* pBlock, int32_t blockStep, int32_t blockWidth,
                                      int32_t blockHeight, OzkBorderMode borderType, int32_t topRows,
                                      int32_t leftColumns);

}  // namespace ozk
