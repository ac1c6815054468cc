// Row-run dilation and erosion: masks of one run a row, every run covering the anchor column.
// Each source row is run once through a running maximum (minimum) per distinct run length; each
// destination row combines the results that the mask rows select from a ring of result blocks.
// The border is replicated (columns by the row kernels, rows by the ring).
//
// Work memory of a driver, from its start (any alignment):
//   kernel slots   height row-kernel pointers (slot j: the kernel of length[j]), from the first
//                  pointer boundary;
//   ring           4 x height block pointers right after them; entries 0 .. height-2 name block 0,
//                  entries height-1+j and 2 x height-1+j block j; the engine appends the rest;
//   blocks         from the next 32-byte boundary: height blocks of lengthCount rows of rowBytes
//                  (the row payload rounded up to 32).
// rowRunsBufferSize gives the bytes it needs.
#pragma once

#include <cstdint>

#include "frame/common.h"
#include "minmax/column.h"
#include "minmax/kernels.h"
#include "morphology/morph_state.h"

namespace ozk {

// Bytes the row-run path needs for roiWidth pixels, `rows` mask rows and `lengths` distinct run
// lengths: (roiWidth x channels x e + 32) x (rows x lengths + 1) + 20 x rows + 36 with 4-byte
// pointers (e: 4 for 32f, 2 for 16s and 16u, 1 otherwise); the pointer areas grow with the
// pointer size. The int32 after roiWidth is not read. A size beyond 32 bits: ozkResultBadSize.
int64_t rowRunsBufferBytes(int32_t roiWidth, int32_t rows, int32_t lengths, int32_t dataType, int32_t channels);
OzkResult rowRunsBufferSize(int32_t roiWidth, int32_t unused, int32_t rows, int32_t lengths, int32_t dataType,
                            int32_t channels, int32_t* pSize);

// Engines (no checks, no result): filter, ring and combine as described above. Steps and rowBytes
// are used rounded down to whole elements.
void rowRunsMaxKernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t roiWidth,
                         int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                         const MinMaxRowKernel<uint8_t>* kernels, uint8_t** ring, int32_t rowBytes);
void rowRunsMinKernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t roiWidth,
                         int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                         const MinMaxRowKernel<uint8_t>* kernels, uint8_t** ring, int32_t rowBytes);
void rowRunsMaxKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t roiWidth,
                          int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                          const MinMaxRowKernel<float>* kernels, float** ring, int32_t rowBytes);
void rowRunsMinKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t roiWidth,
                          int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                          const MinMaxRowKernel<float>* kernels, float** ring, int32_t rowBytes);
// The 32f engines with every destination row held to the finite range (+-infinity to +-FLT_MAX),
// as the flat dilation and erosion give it on every path.
void rowRunsMaxFiniteKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t roiWidth,
                                int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                                const MinMaxRowKernel<float>* kernels, float** ring, int32_t rowBytes);
void rowRunsMinFiniteKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t roiWidth,
                                int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                                const MinMaxRowKernel<float>* kernels, float** ring, int32_t rowBytes);
void rowRunsMaxKernel_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t roiWidth,
                          int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                          const MinMaxRowKernel<int16_t>* kernels, int16_t** ring, int32_t rowBytes);
void rowRunsMinKernel_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t roiWidth,
                          int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                          const MinMaxRowKernel<int16_t>* kernels, int16_t** ring, int32_t rowBytes);
void rowRunsMaxKernel_16u(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, int32_t roiWidth,
                          int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                          const MinMaxRowKernel<uint16_t>* kernels, uint16_t** ring, int32_t rowBytes);
void rowRunsMinKernel_16u(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, int32_t roiWidth,
                          int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                          const MinMaxRowKernel<uint16_t>* kernels, uint16_t** ring, int32_t rowBytes);

// Row-kernel tables of the 8u and 32f drivers, indexed by window width (0, 8, 10, 12, 14 the
// generic kernel, 1 the copy, the other widths their fixed-width kernels): the rectangular
// filters' row tables. The 16-bit tables are in minmax/kernels.h.
inline constexpr const MinMaxRowKernel<uint8_t>* dilateRowRunsTable_8u_C1 = rowMaxKernelTable_8u_C1;
inline constexpr const MinMaxRowKernel<uint8_t>* erodeRowRunsTable_8u_C1 = rowMinKernelTable_8u_C1;
inline constexpr const MinMaxRowKernel<uint8_t>* dilateRowRunsTable_8u_C3 = rowMaxKernelTable_8u_C3;
inline constexpr const MinMaxRowKernel<uint8_t>* erodeRowRunsTable_8u_C3 = rowMinKernelTable_8u_C3;
inline constexpr const MinMaxRowKernel<uint8_t>* dilateRowRunsTable_8u_C4 = rowMaxKernelTable_8u_C4;
inline constexpr const MinMaxRowKernel<uint8_t>* erodeRowRunsTable_8u_C4 = rowMinKernelTable_8u_C4;
inline constexpr const MinMaxRowKernel<float>* dilateRowRunsTable_32f_C1 = rowMaxKernelTable_32f_C1;
inline constexpr const MinMaxRowKernel<float>* erodeRowRunsTable_32f_C1 = rowMinKernelTable_32f_C1;
inline constexpr const MinMaxRowKernel<float>* dilateRowRunsTable_32f_C3 = rowMaxKernelTable_32f_C3;
inline constexpr const MinMaxRowKernel<float>* erodeRowRunsTable_32f_C3 = rowMinKernelTable_32f_C3;
inline constexpr const MinMaxRowKernel<float>* dilateRowRunsTable_32f_C4 = rowMaxKernelTable_32f_C4;
inline constexpr const MinMaxRowKernel<float>* erodeRowRunsTable_32f_C4 = rowMinKernelTable_32f_C4;

// Drivers: lay out pBuffer (rowRunsBufferSize bytes for roiWidth, the shape's height and
// lengthCount) and run the engine; nothing is checked, the result is ozkResultNoError. Source and
// destination may be the same image.
#define OZK_ROW_RUNS_DRIVER(name, T)                                                                    \
    OzkResult name(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t roiWidth,          \
                   int32_t roiHeight, const MaskShapeRecord* pShape, uint8_t* pBuffer)
OZK_ROW_RUNS_DRIVER(dilateRowRuns_8u_C1, uint8_t);
OZK_ROW_RUNS_DRIVER(erodeRowRuns_8u_C1, uint8_t);
OZK_ROW_RUNS_DRIVER(dilateRowRuns_8u_C3, uint8_t);
OZK_ROW_RUNS_DRIVER(erodeRowRuns_8u_C3, uint8_t);
OZK_ROW_RUNS_DRIVER(dilateRowRuns_8u_C4, uint8_t);
OZK_ROW_RUNS_DRIVER(erodeRowRuns_8u_C4, uint8_t);
OZK_ROW_RUNS_DRIVER(dilateRowRuns_32f_C1, float);
OZK_ROW_RUNS_DRIVER(erodeRowRuns_32f_C1, float);
OZK_ROW_RUNS_DRIVER(dilateRowRuns_32f_C3, float);
OZK_ROW_RUNS_DRIVER(erodeRowRuns_32f_C3, float);
OZK_ROW_RUNS_DRIVER(dilateRowRuns_32f_C4, float);
OZK_ROW_RUNS_DRIVER(erodeRowRuns_32f_C4, float);
// The flat exports' 32f drivers: the same with the finite engines.
OZK_ROW_RUNS_DRIVER(dilateRowRunsFinite_32f_C1, float);
OZK_ROW_RUNS_DRIVER(erodeRowRunsFinite_32f_C1, float);
OZK_ROW_RUNS_DRIVER(dilateRowRunsFinite_32f_C3, float);
OZK_ROW_RUNS_DRIVER(erodeRowRunsFinite_32f_C3, float);
OZK_ROW_RUNS_DRIVER(dilateRowRunsFinite_32f_C4, float);
OZK_ROW_RUNS_DRIVER(erodeRowRunsFinite_32f_C4, float);
OZK_ROW_RUNS_DRIVER(dilateRowRuns_16s_C1, int16_t);
OZK_ROW_RUNS_DRIVER(erodeRowRuns_16s_C1, int16_t);
OZK_ROW_RUNS_DRIVER(dilateRowRuns_16u_C1, uint16_t);
OZK_ROW_RUNS_DRIVER(erodeRowRuns_16u_C1, uint16_t);
#undef OZK_ROW_RUNS_DRIVER

// The layout a driver gives its work memory (exposed for tests): where the kernel slots, the ring
// and the blocks start, and the row pitch of the blocks.
struct RowRunsLayout {
    void** slots;
    void** ring;
    uint8_t* blocks;
    int32_t rowBytes;
};
RowRunsLayout rowRunsLayout(uint8_t* pBuffer, int32_t roiWidth, int32_t pixelBytes, int32_t height);

}  // namespace ozk
