// Whole-plane border helpers: copy a srcW x srcH image into a larger dstW x dstH destination at
// row top and column left and make every other destination pixel either the nearest image pixel
// (replicated border) or one constant value, and the replicated border built in place around an
// image that already sits inside its larger buffer.
//
// Geometry is signed 32-bit: the right border is dstW - left - srcW columns, the bottom border
// dstH - top - srcH rows. Checks, in order: null pointers (ozkResultNullPointer), a step below 1
// (ozkResultBadStep), then any size below 1, top or left below 0, or a destination too small for
// the image at (top, left) (ozkResultBadSize). Pixels are copied as bytes, so the 16-bit entries
// serve signed and unsigned data and the 32-bit ones integer and float data. Source and
// destination must not overlap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/common.h"

namespace ozk {

// Replicated border, copy form. pDst is the destination's top-left pixel. When pSrc equals pDst
// the call is the in-place form on pDst with dstStep (srcStep is not used, and the checks are the
// in-place form's).
#define OZK_COPY_EXTEND_BORDER(name, T)                                                                   \
    OzkResult name(const T* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, T* pDst, int32_t dstStep, \
                   int32_t dstW, int32_t dstH, int32_t top, int32_t left)
OZK_COPY_EXTEND_BORDER(copyExtendBorder_8u_C1, uint8_t);
OZK_COPY_EXTEND_BORDER(copyExtendBorder_8u_C3, uint8_t);
OZK_COPY_EXTEND_BORDER(copyExtendBorder_8u_C4, uint8_t);
OZK_COPY_EXTEND_BORDER(copyExtendBorder_16s_C1, int16_t);
OZK_COPY_EXTEND_BORDER(copyExtendBorder_16u_C1, uint16_t);
OZK_COPY_EXTEND_BORDER(copyExtendBorder_32s_C1, int32_t);
OZK_COPY_EXTEND_BORDER(copyExtendBorder_32s_C3, int32_t);
OZK_COPY_EXTEND_BORDER(copyExtendBorder_32s_C4, int32_t);
OZK_COPY_EXTEND_BORDER(copyExtendBorder_32f_C1, float);
OZK_COPY_EXTEND_BORDER(copyExtendBorder_32f_C3, float);
OZK_COPY_EXTEND_BORDER(copyExtendBorder_32f_C4, float);
#undef OZK_COPY_EXTEND_BORDER

// Replicated border, in-place form. pImg is the image's first pixel; the buffer's top-left pixel
// lies top rows above and left pixels to its left, and all of the dstW x dstH buffer is the
// caller's.
#define OZK_EXTEND_BORDER_IN_PLACE(name, T)                                                               \
    OzkResult name(T* pImg, int32_t step, int32_t srcW, int32_t srcH, int32_t dstW, int32_t dstH, int32_t top, \
                   int32_t left)
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_8u_C1, uint8_t);
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_8u_C3, uint8_t);
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_8u_C4, uint8_t);
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_16s_C1, int16_t);
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_32s_C1, int32_t);
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_32s_C3, int32_t);
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_32s_C4, int32_t);
#undef OZK_EXTEND_BORDER_IN_PLACE

// Constant border: every destination pixel outside the image holds the low 8 (16, 32) bits of value.
// Equal source and destination pointers are not treated specially.
OzkResult copyConstBorder_8u_C1(const uint8_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, uint8_t* pDst,
                                int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                int32_t value);
OzkResult copyConstBorder_16u_C1(const uint16_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, uint16_t* pDst,
                                 int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                 int32_t value);
OzkResult copyConstBorderBody_16u_C1(const uint16_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH,
                                     uint16_t* pDst, int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top,
                                     int32_t left, int32_t value);
// 4-byte pixels (int32 or the bit pattern of a float): value is the whole 32-bit pattern.
OzkResult copyConstBorder_32s_C1(const int32_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, int32_t* pDst,
                                 int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                 int32_t value);
OzkResult copyConstBorderBody_32s_C1(const int32_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH,
                                     int32_t* pDst, int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top,
                                     int32_t left, int32_t value);

// Kernels (no checks): the whole work of the 8u C1 entries, and the run copy the replicated
// borders use for image rows (ordinary stores, or non-temporal ones ended by a store fence).
void copyExtendBorderKernel_8u_C1(const uint8_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, uint8_t* pDst,
                                  int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left);
void copyConstBorderKernel_8u_C1(const uint8_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, uint8_t* pDst,
                                 int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                 int32_t value);
void copyRunKernel_8u(const uint8_t* pSrc, uint8_t* pDst, std::size_t byteCount, bool nonTemporal);
// Constant-border kernels with the value through a pointer: three bytes for the three-channel 8u
// copy, one 32-bit pattern for 4-byte pixels.
void copyConstBorderKernel_8u_C3(const uint8_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, uint8_t* pDst,
                                 int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                 const uint8_t* pValue);
void copyConstBorderKernel_32s_C1(const int32_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, int32_t* pDst,
                                  int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                  const int32_t* pValue);

// count copies of the P-byte pixel at pPixel from pDst on (ordinary stores; nothing for count < 1).
// The replicated side runs of border builders that write one row at a time.
template <int P>
OZK_INLINE void fillPixelRun(uint8_t* pDst, const uint8_t* pPixel, int32_t count) {
    if (count < 1) return;
    if constexpr (P == 1) {
        std::memset(pDst, *pPixel, std::size_t(count));
    } else {
        uint8_t v[P];
        std::memcpy(v, pPixel, P);
        for (int32_t k = 0; k < count; ++k) std::memcpy(pDst + std::size_t(k) * P, v, P);
    }
}

}  // namespace ozk
