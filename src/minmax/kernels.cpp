// Named running maximum and minimum kernels and their tables: each name is one instantiation of
// the templates in running.h and column.h.
#include "minmax/kernels.h"

#include "frame/vector.h"
#include "minmax/column.h"
#include "minmax/running.h"

namespace ozk {

#define OZK_ROW_DEF(name, T, ...) \
    void name(const T* s, T* d, int32_t l, int32_t w, int32_t a) { __VA_ARGS__(s, d, l, w, a); }

// Widths 3 to 15 of one operation, type and layout from one template.
#define OZK_ROW_FIXED_DEFS(op, Op, ty, T, lay, tmpl, ...)                 \
    OZK_ROW_DEF(row##op##3Kernel_##ty##lay, T, tmpl<Op, __VA_ARGS__, 3>)   \
    OZK_ROW_DEF(row##op##4Kernel_##ty##lay, T, tmpl<Op, __VA_ARGS__, 4>)   \
    OZK_ROW_DEF(row##op##5Kernel_##ty##lay, T, tmpl<Op, __VA_ARGS__, 5>)   \
    OZK_ROW_DEF(row##op##6Kernel_##ty##lay, T, tmpl<Op, __VA_ARGS__, 6>)   \
    OZK_ROW_DEF(row##op##7Kernel_##ty##lay, T, tmpl<Op, __VA_ARGS__, 7>)   \
    OZK_ROW_DEF(row##op##9Kernel_##ty##lay, T, tmpl<Op, __VA_ARGS__, 9>)   \
    OZK_ROW_DEF(row##op##11Kernel_##ty##lay, T, tmpl<Op, __VA_ARGS__, 11>) \
    OZK_ROW_DEF(row##op##13Kernel_##ty##lay, T, tmpl<Op, __VA_ARGS__, 13>) \
    OZK_ROW_DEF(row##op##15Kernel_##ty##lay, T, tmpl<Op, __VA_ARGS__, 15>)

// Generic and fixed kernels of both operations for one integer type and layout; width 2 comes
// from the template too (the one-channel width-2 kernels are defined below).
#define OZK_ROW_INT_LAYOUT(ty, T, lay, Ch)                                 \
    OZK_ROW_DEF(rowMaxKernel_##ty##lay, T, rowGeneric<OpMax, T, Ch>)       \
    OZK_ROW_DEF(rowMinKernel_##ty##lay, T, rowGeneric<OpMin, T, Ch>)       \
    OZK_ROW_FIXED_DEFS(Max, OpMax, ty, T, lay, rowFixedInt, T, Ch)         \
    OZK_ROW_FIXED_DEFS(Min, OpMin, ty, T, lay, rowFixedInt, T, Ch)

#define OZK_ROW_32F_LAYOUT(lay, Ch)                                        \
    OZK_ROW_DEF(rowMaxKernel_32f##lay, float, rowGeneric<OpMax, float, Ch>) \
    OZK_ROW_DEF(rowMinKernel_32f##lay, float, rowGeneric<OpMin, float, Ch>) \
    OZK_ROW_DEF(rowMax2Kernel_32f##lay, float, rowFixed32f<OpMax, Ch, 2>)   \
    OZK_ROW_DEF(rowMin2Kernel_32f##lay, float, rowFixed32f<OpMin, Ch, 2>)   \
    OZK_ROW_FIXED_DEFS(Max, OpMax, 32f, float, lay, rowFixed32f, Ch)        \
    OZK_ROW_FIXED_DEFS(Min, OpMin, 32f, float, lay, rowFixed32f, Ch)

OZK_ROW_INT_LAYOUT(8u, uint8_t, _C1, 1)
OZK_ROW_INT_LAYOUT(8u, uint8_t, _C3, 3)
OZK_ROW_INT_LAYOUT(8u, uint8_t, _C4, 4)
OZK_ROW_INT_LAYOUT(16s, int16_t, _C1, 1)
OZK_ROW_INT_LAYOUT(16u, uint16_t, _C1, 1)
OZK_ROW_32F_LAYOUT(_C1, 1)
OZK_ROW_32F_LAYOUT(_C3, 3)
OZK_ROW_32F_LAYOUT(_C4, 4)

OZK_ROW_DEF(rowMax2Kernel_8u_C3, uint8_t, rowFixedInt<OpMax, uint8_t, 3, 2>)
OZK_ROW_DEF(rowMin2Kernel_8u_C3, uint8_t, rowFixedInt<OpMin, uint8_t, 3, 2>)
OZK_ROW_DEF(rowMax2Kernel_8u_C4, uint8_t, rowFixedInt<OpMax, uint8_t, 4, 2>)
OZK_ROW_DEF(rowMin2Kernel_8u_C4, uint8_t, rowFixedInt<OpMin, uint8_t, 4, 2>)

void rowMax2BodyKernel_8u(const uint8_t* s, uint8_t* d, int32_t n) { rowPairBody<OpMax, uint8_t>(s, d, n); }
void rowMin2BodyKernel_8u(const uint8_t* s, uint8_t* d, int32_t n) { rowPairBody<OpMin, uint8_t>(s, d, n); }
void rowMax2BodyKernel_16s(const int16_t* s, int16_t* d, int32_t n) { rowPairBody<OpMax, int16_t>(s, d, n); }
void rowMin2BodyKernel_16s(const int16_t* s, int16_t* d, int32_t n) { rowPairBody<OpMin, int16_t>(s, d, n); }
void rowMax2BodyKernel_16u(const uint16_t* s, uint16_t* d, int32_t n) { rowPairBody<OpMax, uint16_t>(s, d, n); }
void rowMin2BodyKernel_16u(const uint16_t* s, uint16_t* d, int32_t n) { rowPairBody<OpMin, uint16_t>(s, d, n); }

OZK_ROW_DEF(rowMax2Kernel_8u_C1, uint8_t, rowPairKernel<OpMax, uint8_t, rowMax2BodyKernel_8u>)
OZK_ROW_DEF(rowMin2Kernel_8u_C1, uint8_t, rowPairKernel<OpMin, uint8_t, rowMin2BodyKernel_8u>)
OZK_ROW_DEF(rowMax2Kernel_16s_C1, int16_t, rowPairKernel<OpMax, int16_t, rowMax2BodyKernel_16s>)
OZK_ROW_DEF(rowMin2Kernel_16s_C1, int16_t, rowPairKernel<OpMin, int16_t, rowMin2BodyKernel_16s>)
OZK_ROW_DEF(rowMax2Kernel_16u_C1, uint16_t, rowPairKernel<OpMax, uint16_t, rowMax2BodyKernel_16u>)
OZK_ROW_DEF(rowMin2Kernel_16u_C1, uint16_t, rowPairKernel<OpMin, uint16_t, rowMin2BodyKernel_16u>)

// ---- Copies ----------------------------------------------------------------------------------

void rowCopyKernel_8u_C1(const uint8_t* s, uint8_t* d, int32_t l, int32_t, int32_t) { vecCopy_8u(s, d, l); }
void rowCopyKernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t, int32_t) { vecCopy_8u(s, d, 3 * l); }
void rowCopyKernel_8u_C4(const uint8_t* s, uint8_t* d, int32_t l, int32_t, int32_t) { vecCopy_8u(s, d, 4 * l); }
void rowCopyKernel_32f_C1(const float* s, float* d, int32_t l, int32_t, int32_t) {
    vecCopy_32s(reinterpret_cast<const int32_t*>(s), reinterpret_cast<int32_t*>(d), l);
}
void rowCopyKernel_32f_C3(const float* s, float* d, int32_t l, int32_t, int32_t) {
    vecCopy_32s(reinterpret_cast<const int32_t*>(s), reinterpret_cast<int32_t*>(d), 3 * l);
}
void rowCopyKernel_32f_C4(const float* s, float* d, int32_t l, int32_t, int32_t) {
    vecCopy_32s(reinterpret_cast<const int32_t*>(s), reinterpret_cast<int32_t*>(d), 4 * l);
}
void rowCopyKernel_16s_C1(const int16_t* s, int16_t* d, int32_t l, int32_t, int32_t) { vecCopy_16s(s, d, l); }

// The 16u tables reach the 16-bit copy through this adapter (same bits, other pointer type).
static void rowCopy16u(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) {
    rowCopyKernel_16s_C1(reinterpret_cast<const int16_t*>(s), reinterpret_cast<int16_t*>(d), l, w, a);
}

// ---- In-place 16s rows -----------------------------------------------------------------------

template <class Op>
static void vecInPlace16s(const int16_t* src, int16_t* srcDst, int32_t length) {
    using VO = OpLanes<Op, int16_t>;
    int32_t i = 0;
    for (; i + 16 <= length; i += 16) {
        VO::store(srcDst + i, VO::op(VO::load(src + i), VO::load(srcDst + i)));
        VO::store(srcDst + i + 8, VO::op(VO::load(src + i + 8), VO::load(srcDst + i + 8)));
    }
    for (; i + 8 <= length; i += 8) VO::store(srcDst + i, VO::op(VO::load(src + i), VO::load(srcDst + i)));
    for (; i < length; ++i) storeElement(srcDst + i, Op::apply(loadElement(src + i), loadElement(srcDst + i)));
}
void vecMaxInPlace_16s(const int16_t* s, int16_t* d, int32_t n) { vecInPlace16s<OpMax>(s, d, n); }
void vecMinInPlace_16s(const int16_t* s, int16_t* d, int32_t n) { vecInPlace16s<OpMin>(s, d, n); }

// ---- Column kernels --------------------------------------------------------------------------

#define OZK_COL_DEF(name, T, ...)                                                                            \
    void name(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height,       \
              int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX, int32_t anchorY,               \
              MinMaxRowKernel<T> rowKernel, T** rowPtrs) {                                                    \
        __VA_ARGS__(pSrc, srcStep, pDst, dstStep, width, height, channels, maskW, maskH, anchorX, anchorY, \
                    rowKernel, rowPtrs);                                                                      \
    }
#define OZK_COL_FAMILY_DEFS(ty, T)                               \
    OZK_COL_DEF(colMaxKernel_##ty, T, colGeneric<OpMax, T>)      \
    OZK_COL_DEF(colMinKernel_##ty, T, colGeneric<OpMin, T>)      \
    OZK_COL_DEF(colMax3Kernel_##ty, T, colPair<OpMax, T, 3>)     \
    OZK_COL_DEF(colMin3Kernel_##ty, T, colPair<OpMin, T, 3>)     \
    OZK_COL_DEF(colMax5Kernel_##ty, T, colPair<OpMax, T, 5>)     \
    OZK_COL_DEF(colMin5Kernel_##ty, T, colPair<OpMin, T, 5>)

OZK_COL_FAMILY_DEFS(8u, uint8_t)
OZK_COL_FAMILY_DEFS(32f, float)
OZK_COL_FAMILY_DEFS(16s, int16_t)
OZK_COL_FAMILY_DEFS(16u, uint16_t)
OZK_COL_DEF(colCopyKernel_8u, uint8_t, colCopy<uint8_t>)
OZK_COL_DEF(colCopyKernel_32f, float, colCopy<float>)
OZK_COL_DEF(colCopyKernel_16s, int16_t, colCopy<int16_t>)

// ---- Tables ----------------------------------------------------------------------------------

#define OZK_ROW_TABLE(op, ty, lay, copy)                                                                 \
    {row##op##Kernel_##ty##lay,   copy,                        row##op##2Kernel_##ty##lay,              \
     row##op##3Kernel_##ty##lay,  row##op##4Kernel_##ty##lay,  row##op##5Kernel_##ty##lay,              \
     row##op##6Kernel_##ty##lay,  row##op##7Kernel_##ty##lay,  row##op##Kernel_##ty##lay,               \
     row##op##9Kernel_##ty##lay,  row##op##Kernel_##ty##lay,   row##op##11Kernel_##ty##lay,             \
     row##op##Kernel_##ty##lay,   row##op##13Kernel_##ty##lay, row##op##Kernel_##ty##lay,               \
     row##op##15Kernel_##ty##lay}
#define OZK_SMALL_ROW_TABLE(op, ty, lay, copy)                                                           \
    {row##op##Kernel_##ty##lay,   copy,                        row##op##2Kernel_##ty##lay,              \
     row##op##3Kernel_##ty##lay,  row##op##4Kernel_##ty##lay,  row##op##5Kernel_##ty##lay,              \
     row##op##6Kernel_##ty##lay,  row##op##7Kernel_##ty##lay,  row##op##7Kernel_##ty##lay,              \
     row##op##9Kernel_##ty##lay,  row##op##9Kernel_##ty##lay,  row##op##11Kernel_##ty##lay,             \
     row##op##11Kernel_##ty##lay, row##op##13Kernel_##ty##lay, row##op##13Kernel_##ty##lay,             \
     row##op##15Kernel_##ty##lay}
#define OZK_COL_TABLE(op, ty, copy)                                                           \
    {col##op##Kernel_##ty, copy, col##op##Kernel_##ty, col##op##3Kernel_##ty, col##op##Kernel_##ty, \
     col##op##5Kernel_##ty, col##op##Kernel_##ty, col##op##Kernel_##ty}

const MinMaxRowKernel<uint8_t> rowMaxKernelTable_8u_C1[16] = OZK_ROW_TABLE(Max, 8u, _C1, rowCopyKernel_8u_C1);
const MinMaxRowKernel<uint8_t> rowMinKernelTable_8u_C1[16] = OZK_ROW_TABLE(Min, 8u, _C1, rowCopyKernel_8u_C1);
const MinMaxRowKernel<uint8_t> rowMaxKernelTable_8u_C3[16] = OZK_ROW_TABLE(Max, 8u, _C3, rowCopyKernel_8u_C3);
const MinMaxRowKernel<uint8_t> rowMinKernelTable_8u_C3[16] = OZK_ROW_TABLE(Min, 8u, _C3, rowCopyKernel_8u_C3);
const MinMaxRowKernel<uint8_t> rowMaxKernelTable_8u_C4[16] = OZK_ROW_TABLE(Max, 8u, _C4, rowCopyKernel_8u_C4);
const MinMaxRowKernel<uint8_t> rowMinKernelTable_8u_C4[16] = OZK_ROW_TABLE(Min, 8u, _C4, rowCopyKernel_8u_C4);
const MinMaxRowKernel<float> rowMaxKernelTable_32f_C1[16] = OZK_ROW_TABLE(Max, 32f, _C1, rowCopyKernel_32f_C1);
const MinMaxRowKernel<float> rowMinKernelTable_32f_C1[16] = OZK_ROW_TABLE(Min, 32f, _C1, rowCopyKernel_32f_C1);
const MinMaxRowKernel<float> rowMaxKernelTable_32f_C3[16] = OZK_ROW_TABLE(Max, 32f, _C3, rowCopyKernel_32f_C3);
const MinMaxRowKernel<float> rowMinKernelTable_32f_C3[16] = OZK_ROW_TABLE(Min, 32f, _C3, rowCopyKernel_32f_C3);
const MinMaxRowKernel<float> rowMaxKernelTable_32f_C4[16] = OZK_ROW_TABLE(Max, 32f, _C4, rowCopyKernel_32f_C4);
const MinMaxRowKernel<float> rowMinKernelTable_32f_C4[16] = OZK_ROW_TABLE(Min, 32f, _C4, rowCopyKernel_32f_C4);
const MinMaxRowKernel<uint8_t> rowMaxSmallImageKernelTable_8u_C4[16] =
    OZK_SMALL_ROW_TABLE(Max, 8u, _C4, rowCopyKernel_8u_C4);
const MinMaxRowKernel<uint8_t> rowMinSmallImageKernelTable_8u_C4[16] =
    OZK_SMALL_ROW_TABLE(Min, 8u, _C4, rowCopyKernel_8u_C4);
const MinMaxRowKernel<float> rowMaxSmallImageKernelTable_32f_C1[16] =
    OZK_SMALL_ROW_TABLE(Max, 32f, _C1, rowCopyKernel_32f_C1);
const MinMaxRowKernel<float> rowMinSmallImageKernelTable_32f_C1[16] =
    OZK_SMALL_ROW_TABLE(Min, 32f, _C1, rowCopyKernel_32f_C1);
const MinMaxColumnKernel<uint8_t> colMaxKernelTable_8u[8] = OZK_COL_TABLE(Max, 8u, colCopyKernel_8u);
const MinMaxColumnKernel<uint8_t> colMinKernelTable_8u[8] = OZK_COL_TABLE(Min, 8u, colCopyKernel_8u);
const MinMaxColumnKernel<float> colMaxKernelTable_32f[8] = OZK_COL_TABLE(Max, 32f, colCopyKernel_32f);
const MinMaxColumnKernel<float> colMinKernelTable_32f[8] = OZK_COL_TABLE(Min, 32f, colCopyKernel_32f);

const MinMaxRowKernel<int16_t> filterMaxRowTable_16s_C1[16] = OZK_ROW_TABLE(Max, 16s, _C1, rowCopyKernel_16s_C1);
const MinMaxRowKernel<int16_t> filterMinRowTable_16s_C1[16] = OZK_ROW_TABLE(Min, 16s, _C1, rowCopyKernel_16s_C1);
const MinMaxRowKernel<uint16_t> filterMaxRowTable_16u_C1[16] = OZK_ROW_TABLE(Max, 16u, _C1, rowCopy16u);
const MinMaxRowKernel<uint16_t> filterMinRowTable_16u_C1[16] = OZK_ROW_TABLE(Min, 16u, _C1, rowCopy16u);
const MinMaxRowKernel<int16_t> dilateRowRunsTable_16s_C1[16] = OZK_ROW_TABLE(Max, 16s, _C1, rowCopyKernel_16s_C1);
const MinMaxRowKernel<int16_t> erodeRowRunsTable_16s_C1[16] = OZK_ROW_TABLE(Min, 16s, _C1, rowCopyKernel_16s_C1);
const MinMaxRowKernel<uint16_t> dilateRowRunsTable_16u_C1[16] = OZK_ROW_TABLE(Max, 16u, _C1, rowCopy16u);
const MinMaxRowKernel<uint16_t> erodeRowRunsTable_16u_C1[16] = OZK_ROW_TABLE(Min, 16u, _C1, rowCopy16u);

// The height-1 kernel serves 16u through the same body (it only runs the row kernel).
static OZK_COL_DEF(colCopy16u, uint16_t, colCopy<uint16_t>)
const MinMaxColumnKernel<int16_t> filterMaxColTable_16s[8] = OZK_COL_TABLE(Max, 16s, colCopyKernel_16s);
const MinMaxColumnKernel<int16_t> filterMinColTable_16s[8] = OZK_COL_TABLE(Min, 16s, colCopyKernel_16s);
const MinMaxColumnKernel<uint16_t> filterMaxColTable_16u[8] = OZK_COL_TABLE(Max, 16u, colCopy16u);
const MinMaxColumnKernel<uint16_t> filterMinColTable_16u[8] = OZK_COL_TABLE(Min, 16u, colCopy16u);

}  // namespace ozk
