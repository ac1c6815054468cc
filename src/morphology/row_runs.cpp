// Row-run work sizes, the work layout and the drivers: one driver template over element type and
// channels (given its table and engine); the named drivers are one-line instantiations. The
// engines are instantiated from row_runs_engine.h, one file per element type and operation
// (row_runs_max_8u.cpp, row_runs_min_8u.cpp, row_runs_max_32f.cpp, row_runs_min_32f.cpp,
// row_runs_16s.cpp, row_runs_16u.cpp).
#include "morphology/row_runs.h"

#include <algorithm>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/unaligned.h"

namespace ozk {

// Sizes, lays out and fills the work memory of the row-run filters, then hands it to an engine.
// The byte count has to cover what rowRunsLayout carves from the same width, element size and mask
// height, so a change to one needs the matching change in the other. A driver puts one row kernel
// per distinct run length in the slots and points the ring at the result blocks. The engine
// filters source rows into those blocks and combines them through the ring, which it also
// modifies, so the driver rebuilds it on each call.
int64_t rowRunsBufferBytes(int32_t roiWidth, int32_t rows, int32_t lengths, int32_t dataType, int32_t channels) {
    const int64_t e = dataType == ozkElem32f ? 4 : (dataType == ozkElem16s || dataType == ozkElem16u) ? 2 : 1;
    constexpr int64_t ptr = int64_t(sizeof(void*));
    // Kernel slots and ring: 5 pointers a mask row; the +32 + ptr covers the alignment of the
    // slots (4-byte pointers: 20 x rows + 36).
    // Block rows past 2^26 already need more than 32 bits: held there, the product stays in 64 bits.
    const int64_t blockRows = std::min(int64_t(rows) * lengths, int64_t(1) << 26);
    // The 32 spare bytes a row cover rounding its pitch up to 32. For 100 single-byte pixels, 3
    // mask rows, 2 lengths and 8-byte pointers this gives 132 x 7 + 120 + 40 = 1084, while the
    // blocks take 6 x 128 = 768. At the cap, 32 x 2^26 is already 2^31, one past the int32
    // maximum.
    return (int64_t(roiWidth) * channels * e + 32) * (blockRows + 1) + 5 * ptr * rows + 32 + ptr;
}

OzkResult rowRunsBufferSize(int32_t roiWidth, int32_t, int32_t rows, int32_t lengths, int32_t dataType,
                            int32_t channels, int32_t* pSize) {
    return writeSize(rowRunsBufferBytes(roiWidth, rows, lengths, dataType, channels), pSize);
}

RowRunsLayout rowRunsLayout(uint8_t* pBuffer, int32_t roiWidth, int32_t pixelBytes, int32_t height) {
    RowRunsLayout l;
    // The slot area holds height pointers, so the shape's lengthCount must not exceed its height.
    l.slots = alignUpAs<void*>(pBuffer, alignof(void*));
    l.ring = l.slots + height;
    l.blocks = alignUpAs<uint8_t>(l.ring + 4 * std::ptrdiff_t(height), 32);
    // A multiple of 32 keeps every block row on a 32-byte boundary and is a whole number of
    // elements, so the engine's rounding down of the pitch leaves it unchanged.
    l.rowBytes = int32_t(roundUpTo(rowBytes(roiWidth, pixelBytes), 32));
    return l;
}

namespace {

// Plain and finite engines share this signature, so one driver body serves both.
template <class T>
using RowRunsEngine = void (*)(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t roiWidth,
                               int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                               const MinMaxRowKernel<T>* kernels, T** ring, int32_t rowBytes);

template <class T, int Ch>
OzkResult rowRunsDriver(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t roiWidth, int32_t roiHeight,
                        const MaskShapeRecord* s, uint8_t* pBuffer, const MinMaxRowKernel<T>* table,
                        RowRunsEngine<T> engine) {
    const int32_t H = s->height, L = s->lengthCount;
    const RowRunsLayout l = rowRunsLayout(pBuffer, roiWidth, Ch * int32_t(sizeof(T)), H);
    auto* slots = reinterpret_cast<MinMaxRowKernel<T>*>(l.slots);
    for (int32_t j = 0; j < L; ++j) {
        const int32_t len = loadElement(s->length + j);
        // Entry 0 is the generic kernel, used for lengths of 16 and up, which are never used as an
        // index, and for rows narrower than two runs. A run of 5 gets its own kernel from 10
        // pixels on; at 9 it takes the generic one.
        slots[j] = table[len < 16 && roiWidth >= 2 * len ? len : 0];
    }
    T** ring = reinterpret_cast<T**>(l.ring);
    const std::ptrdiff_t blockBytes = std::ptrdiff_t(L) * l.rowBytes;
    T* block0 = reinterpret_cast<T*>(l.blocks);
    // These entries replicate the top border, as block 0 receives source row 0. With height 3 and
    // anchor row 1, the first window is ring[1..3], blocks 0, 0, 1, that is source rows 0, 0, 1.
    for (int32_t i = 0; i + 1 < H; ++i) ring[i] = block0;
    // Blocks are named twice so that a window of H successive pointers stays contiguous when the
    // engine steps from entry 3H - 2 back to 2H - 1. The entries past the second copy stay unset
    // here; the engine writes them for rows below the image.
    for (int32_t j = 0; j < H; ++j) ring[H - 1 + j] = ring[2 * H - 1 + j] = byteOffset(block0, j * blockBytes);
    engine(pSrc, srcStep, pDst, dstStep, roiWidth, roiHeight, Ch, s, slots, ring, l.rowBytes);
    return ozkResultNoError;
}

}  // namespace

// ---- Drivers ---------------------------------------------------------------------------------

#define OZK_ROW_RUNS_DRIVER_DEF(name, T, Ch, table, engine)                                                      \
    OzkResult name(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t roiWidth, int32_t roiHeight, \
                   const MaskShapeRecord* pShape, uint8_t* pBuffer) {                                            \
        return rowRunsDriver<T, Ch>(pSrc, srcStep, pDst, dstStep, roiWidth, roiHeight, pShape, pBuffer, table,    \
                                    engine);                                                                     \
    }
// Table and engine must agree on maximum or minimum, and the table also on the channel count. The
// finite drivers reuse the plain tables because the clamp happens at the destination store.
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRuns_8u_C1, uint8_t, 1, dilateRowRunsTable_8u_C1, rowRunsMaxKernel_8u)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRuns_8u_C1, uint8_t, 1, erodeRowRunsTable_8u_C1, rowRunsMinKernel_8u)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRuns_8u_C3, uint8_t, 3, dilateRowRunsTable_8u_C3, rowRunsMaxKernel_8u)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRuns_8u_C3, uint8_t, 3, erodeRowRunsTable_8u_C3, rowRunsMinKernel_8u)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRuns_8u_C4, uint8_t, 4, dilateRowRunsTable_8u_C4, rowRunsMaxKernel_8u)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRuns_8u_C4, uint8_t, 4, erodeRowRunsTable_8u_C4, rowRunsMinKernel_8u)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRuns_32f_C1, float, 1, dilateRowRunsTable_32f_C1, rowRunsMaxKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRuns_32f_C1, float, 1, erodeRowRunsTable_32f_C1, rowRunsMinKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRuns_32f_C3, float, 3, dilateRowRunsTable_32f_C3, rowRunsMaxKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRuns_32f_C3, float, 3, erodeRowRunsTable_32f_C3, rowRunsMinKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRuns_32f_C4, float, 4, dilateRowRunsTable_32f_C4, rowRunsMaxKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRuns_32f_C4, float, 4, erodeRowRunsTable_32f_C4, rowRunsMinKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRunsFinite_32f_C1, float, 1, dilateRowRunsTable_32f_C1, rowRunsMaxFiniteKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRunsFinite_32f_C1, float, 1, erodeRowRunsTable_32f_C1, rowRunsMinFiniteKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRunsFinite_32f_C3, float, 3, dilateRowRunsTable_32f_C3, rowRunsMaxFiniteKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRunsFinite_32f_C3, float, 3, erodeRowRunsTable_32f_C3, rowRunsMinFiniteKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRunsFinite_32f_C4, float, 4, dilateRowRunsTable_32f_C4, rowRunsMaxFiniteKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRunsFinite_32f_C4, float, 4, erodeRowRunsTable_32f_C4, rowRunsMinFiniteKernel_32f)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRuns_16s_C1, int16_t, 1, dilateRowRunsTable_16s_C1, rowRunsMaxKernel_16s)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRuns_16s_C1, int16_t, 1, erodeRowRunsTable_16s_C1, rowRunsMinKernel_16s)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRuns_16u_C1, uint16_t, 1, dilateRowRunsTable_16u_C1, rowRunsMaxKernel_16u)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRuns_16u_C1, uint16_t, 1, erodeRowRunsTable_16u_C1, rowRunsMinKernel_16u)
#undef OZK_ROW_RUNS_DRIVER_DEF

}  // namespace ozk
