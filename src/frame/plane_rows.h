// Masked row copies and fills and channel moves of interleaved rows. No checks: counts are at
// least 1 and every pointer covers the row. A mask is one byte per pixel; a pixel is copied or set
// where its mask byte is non-zero, and every other destination byte keeps its value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ozk {

// rowMaskTable: the byte masks of the kernels below, 752 bytes, 16-byte aligned.
//   bytes   0.. 15  0x7F: added with unsigned saturation to mask bytes, it sets the sign bit of
//                   every non-zero one (the blend selector);
//   bytes  16.. 31  the first three of four 8-bit channels (0xFF 0xFF 0xFF 0x00, four times);
//   bytes  32.. 47  the first three of four 16-bit channels (two pixels);
//   bytes  48..751  8-byte masks of patterns of 8 three-byte pixels: the 24 bytes of 8 pixels
//                   are three words, a byte 0xFF where its pixel's bit of the pattern m is set.
//                   Word 0 (pixels 0..2) by m & 15, 16 entries from byte 48; word 1 (pixels
//                   2..5) by m & 63, 64 entries from byte 176; word 2 (pixels 5..7) by m >> 5,
//                   8 entries from byte 688.
constexpr std::size_t kRowMaskTableBytes = 752;
constexpr std::size_t kRowMaskSignRow = 0, kRowMaskFirstThree8u = 16, kRowMaskFirstThree16u = 32;
constexpr std::size_t kRowMaskPixels3Word0 = 48, kRowMaskPixels3Word1 = 176, kRowMaskPixels3Word2 = 688;
extern const std::array<uint8_t, kRowMaskTableBytes> rowMaskTable;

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
