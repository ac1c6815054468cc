// Running maximum and minimum kernels by name, their kernel tables and the 16-bit rectangular
// filters, for the rectangular filters, flat morphology and reconstruction.
//
// Row kernels: (src, dst, length in pixels, window width, anchor); dst[x] is the extreme of the
// source pixels max(0, x - anchor) .. min(length - 1, x - anchor + width - 1), channel by channel.
// Column kernels: the thirteen arguments of MinMaxColumnKernel; they drive one whole filter run.
#pragma once

#include <cstdint>

#include "frame/common.h"
#include "minmax/column.h"

namespace ozk {

// Row-kernel declarations: one name per operation, type, width and layout.
#define OZK_MINMAX_ROW_DECL(name, T) void name(const T* src, T* dst, int32_t length, int32_t width, int32_t anchor);

#define OZK_MINMAX_ROW_WIDTHS(X, op, ty, T, lay) \
    X(row##op##2Kernel_##ty##lay, T)             \
    X(row##op##3Kernel_##ty##lay, T)             \
    X(row##op##4Kernel_##ty##lay, T)             \
    X(row##op##5Kernel_##ty##lay, T)             \
    X(row##op##6Kernel_##ty##lay, T)             \
    X(row##op##7Kernel_##ty##lay, T)             \
    X(row##op##9Kernel_##ty##lay, T)             \
    X(row##op##11Kernel_##ty##lay, T)            \
    X(row##op##13Kernel_##ty##lay, T)            \
    X(row##op##15Kernel_##ty##lay, T)

#define OZK_MINMAX_ROW_FAMILY(X, ty, T, lay)   \
    X(rowMaxKernel_##ty##lay, T)               \
    X(rowMinKernel_##ty##lay, T)               \
    OZK_MINMAX_ROW_WIDTHS(X, Max, ty, T, lay) \
    OZK_MINMAX_ROW_WIDTHS(X, Min, ty, T, lay)

OZK_MINMAX_ROW_FAMILY(OZK_MINMAX_ROW_DECL, 8u, uint8_t, _C1)
OZK_MINMAX_ROW_FAMILY(OZK_MINMAX_ROW_DECL, 8u, uint8_t, _C3)
OZK_MINMAX_ROW_FAMILY(OZK_MINMAX_ROW_DECL, 8u, uint8_t, _C4)
OZK_MINMAX_ROW_FAMILY(OZK_MINMAX_ROW_DECL, 32f, float, _C1)
OZK_MINMAX_ROW_FAMILY(OZK_MINMAX_ROW_DECL, 32f, float, _C3)
OZK_MINMAX_ROW_FAMILY(OZK_MINMAX_ROW_DECL, 32f, float, _C4)
OZK_MINMAX_ROW_FAMILY(OZK_MINMAX_ROW_DECL, 16s, int16_t, _C1)
OZK_MINMAX_ROW_FAMILY(OZK_MINMAX_ROW_DECL, 16u, uint16_t, _C1)

// Window-1 copies (they ignore width and anchor). The 16-bit copy serves 16s and 16u rows.
OZK_MINMAX_ROW_DECL(rowCopyKernel_8u_C1, uint8_t)
OZK_MINMAX_ROW_DECL(rowCopyKernel_8u_C3, uint8_t)
OZK_MINMAX_ROW_DECL(rowCopyKernel_8u_C4, uint8_t)
OZK_MINMAX_ROW_DECL(rowCopyKernel_32f_C1, float)
OZK_MINMAX_ROW_DECL(rowCopyKernel_32f_C3, float)
OZK_MINMAX_ROW_DECL(rowCopyKernel_32f_C4, float)
OZK_MINMAX_ROW_DECL(rowCopyKernel_16s_C1, int16_t)

// Pair loops: dst[i] = extreme of src[i] and src[i + 1] for i < count (nothing for count <= 0).
void rowMax2BodyKernel_8u(const uint8_t* src, uint8_t* dst, int32_t count);
void rowMin2BodyKernel_8u(const uint8_t* src, uint8_t* dst, int32_t count);
void rowMax2BodyKernel_16s(const int16_t* src, int16_t* dst, int32_t count);
void rowMin2BodyKernel_16s(const int16_t* src, int16_t* dst, int32_t count);
void rowMax2BodyKernel_16u(const uint16_t* src, uint16_t* dst, int32_t count);
void rowMin2BodyKernel_16u(const uint16_t* src, uint16_t* dst, int32_t count);

// vecMaxInPlace_16s and vecMinInPlace_16s: column.h.

// Column kernels.
#define OZK_MINMAX_COL_DECL(name, T)                                                                  \
    void name(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height, \
              int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX, int32_t anchorY,         \
              MinMaxRowKernel<T> rowKernel, T** rowPtrs);
#define OZK_MINMAX_COL_FAMILY(X, ty, T) \
    X(colMaxKernel_##ty, T)             \
    X(colMinKernel_##ty, T)             \
    X(colMax3Kernel_##ty, T)            \
    X(colMin3Kernel_##ty, T)            \
    X(colMax5Kernel_##ty, T)            \
    X(colMin5Kernel_##ty, T)

OZK_MINMAX_COL_FAMILY(OZK_MINMAX_COL_DECL, 8u, uint8_t)
OZK_MINMAX_COL_FAMILY(OZK_MINMAX_COL_DECL, 32f, float)
OZK_MINMAX_COL_FAMILY(OZK_MINMAX_COL_DECL, 16s, int16_t)
OZK_MINMAX_COL_FAMILY(OZK_MINMAX_COL_DECL, 16u, uint16_t)
OZK_MINMAX_COL_DECL(colCopyKernel_8u, uint8_t)
OZK_MINMAX_COL_DECL(colCopyKernel_32f, float)
OZK_MINMAX_COL_DECL(colCopyKernel_16s, int16_t)

// Row tables (16 slots: 0 generic, 1 copy, n the width-n kernel, 8/10/12/14 generic) and column
// tables (8 slots: 1 copy, 3 and 5 the pair kernels, the rest generic), per operation, type and
// layout. The small-image tables of 32f C1 and 8u C4 put the widths 7, 9, 11, 13 in slots 8, 10,
// 12, 14 (run with the wider window) and let width 15 serve any wider window.
extern const MinMaxRowKernel<uint8_t> rowMaxKernelTable_8u_C1[16], rowMinKernelTable_8u_C1[16];
extern const MinMaxRowKernel<uint8_t> rowMaxKernelTable_8u_C3[16], rowMinKernelTable_8u_C3[16];
extern const MinMaxRowKernel<uint8_t> rowMaxKernelTable_8u_C4[16], rowMinKernelTable_8u_C4[16];
extern const MinMaxRowKernel<float> rowMaxKernelTable_32f_C1[16], rowMinKernelTable_32f_C1[16];
extern const MinMaxRowKernel<float> rowMaxKernelTable_32f_C3[16], rowMinKernelTable_32f_C3[16];
extern const MinMaxRowKernel<float> rowMaxKernelTable_32f_C4[16], rowMinKernelTable_32f_C4[16];
extern const MinMaxRowKernel<uint8_t> rowMaxSmallImageKernelTable_8u_C4[16], rowMinSmallImageKernelTable_8u_C4[16];
extern const MinMaxRowKernel<float> rowMaxSmallImageKernelTable_32f_C1[16], rowMinSmallImageKernelTable_32f_C1[16];
extern const MinMaxColumnKernel<uint8_t> colMaxKernelTable_8u[8], colMinKernelTable_8u[8];
extern const MinMaxColumnKernel<float> colMaxKernelTable_32f[8], colMinKernelTable_32f[8];

// 16-bit tables: the rectangular filters' and the row-run drivers' row tables hold the same
// kernels.
extern const MinMaxRowKernel<int16_t> filterMaxRowTable_16s_C1[16], filterMinRowTable_16s_C1[16];
extern const MinMaxRowKernel<uint16_t> filterMaxRowTable_16u_C1[16], filterMinRowTable_16u_C1[16];
extern const MinMaxRowKernel<int16_t> dilateRowRunsTable_16s_C1[16], erodeRowRunsTable_16s_C1[16];
extern const MinMaxRowKernel<uint16_t> dilateRowRunsTable_16u_C1[16], erodeRowRunsTable_16u_C1[16];
extern const MinMaxColumnKernel<int16_t> filterMaxColTable_16s[8], filterMinColTable_16s[8];
extern const MinMaxColumnKernel<uint16_t> filterMaxColTable_16u[8], filterMinColTable_16u[8];

// 16-bit rectangular filters (internal; the arguments and checks of the exported filters, steps
// multiples of 2) and the size of their work buffer.
OzkResult filterMaxBorderReplicate_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                           uint8_t* pBuffer);
OzkResult filterMinBorderReplicate_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                           uint8_t* pBuffer);
OzkResult filterMaxBorderReplicate_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                           uint8_t* pBuffer);
OzkResult filterMinBorderReplicate_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                           uint8_t* pBuffer);
OzkResult filterMaxGetBufferSize_16s_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);

}  // namespace ozk
