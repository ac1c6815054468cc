// Masked row copies and fills and channel moves of interleaved rows. No checks: counts are at
// least 1 and every pointer covers the row. A mask is one byte per pixel; a pixel is copied or set
// where its mask byte is non-zero, and every other destination byte keeps its value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ozk {

// n pixels of 1 or 3 bytes.
void copyMaskedRowKernel_8u_C1(const uint8_t* pSrc, uint8_t* pDst, std::size_t n, const uint8_t* pMask);
void copyMaskedRowKernel_8u_C3(const uint8_t* pSrc, uint8_t* pDst, std::size_t n, const uint8_t* pMask);
// pattern: the value in 16 bytes (C1), or 8 pixels of the 3-byte value in 24 bytes (C3).
void setMaskedRowKernel_8u_C1(const uint8_t* pattern, uint8_t* pDst, std::size_t n, const uint8_t* pMask);
void setMaskedRowKernel_8u_C3(const uint8_t* pattern, uint8_t* pDst, std::size_t n, const uint8_t* pMask);

// The first three channels of four-channel pixels; the destination's fourth is kept. Counts are
// bytes (8u) and 16-bit elements (16u), a whole number of pixels.
void copyFirstThreeKernel_8u_C4(const uint8_t* pSrc, uint8_t* pDst, std::size_t byteCount);
void copyFirstThreeKernel_16u_C4(const uint16_t* pSrc, uint16_t* pDst, std::size_t elementCount);

// Source byte i to destination byte 4i, and source byte 4i to destination byte i (n bytes moved).
void copyIntoChannelKernel_8u_C1C4(const uint8_t* pSrc, uint8_t* pDst, std::size_t n);
void copyFromChannelKernel_8u_C4C1(const uint8_t* pSrc, uint8_t* pDst, std::size_t n);

}  // namespace ozk
