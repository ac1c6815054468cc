// Row-run engines and drivers: one engine template over operation and element type, one driver
// template over element type and channels (given its table and engine); the named members are
// one-line instantiations.
#include "morphology/row_runs.h"

#include <algorithm>

#include <type_traits>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "morphology/morph_build.h"

namespace ozk {

int64_t rowRunsBufferBytes(int32_t roiWidth, int32_t rows, int32_t lengths, int32_t dataType, int32_t channels) {
    const int64_t e = dataType == ozkElem32f ? 4 : (dataType == ozkElem16s || dataType == ozkElem16u) ? 2 : 1;
    constexpr int64_t ptr = int64_t(sizeof(void*));
    // Kernel slots and ring: 5 pointers a mask row; the +32 + ptr covers the alignment of the
    // slots (4-byte pointers: 20 x rows + 36).
    // Block rows past 2^26 already need more than 32 bits: held there, the product stays in 64 bits.
    const int64_t blockRows = std::min(int64_t(rows) * lengths, int64_t(1) << 26);
    return (int64_t(roiWidth) * channels * e + 32) * (blockRows + 1) + 5 * ptr * rows + 32 + ptr;
}

OzkResult rowRunsBufferSize(int32_t roiWidth, int32_t, int32_t rows, int32_t lengths, int32_t dataType,
                            int32_t channels, int32_t* pSize) {
    return writeSize(rowRunsBufferBytes(roiWidth, rows, lengths, dataType, channels), pSize);
}

RowRunsLayout rowRunsLayout(uint8_t* pBuffer, int32_t roiWidth, int32_t pixelBytes, int32_t height) {
    RowRunsLayout l;
    l.slots = alignUpAs<void*>(pBuffer, alignof(void*));
    l.ring = l.slots + height;
    l.blocks = alignUpAs<uint8_t>(l.ring + 4 * std::ptrdiff_t(height), 32);
    l.rowBytes = int32_t(roundUpTo(rowBytes(roiWidth, pixelBytes), 32));
    return l;
}

namespace {

// Row k of the combine: result row lengthIndex[k] of the block at window position rowIndex[k].
template <class T>
OZK_INLINE const T* windowRow(T* const* window, const MaskShapeRecord* s, int32_t k, std::ptrdiff_t rowBytes) {
    // The record's arrays lie in the state, which may sit at any address.
    return byteOffset(window[loadElement(s->rowIndex + k)], std::ptrdiff_t(loadElement(s->lengthIndex + k)) * rowBytes);
}

template <class Op, class T>
OZK_INLINE typename simd::Lanes<T>::Vec laneOp(typename simd::Lanes<T>::Vec a, typename simd::Lanes<T>::Vec b) {
    if constexpr (std::is_same_v<Op, OpMax>) return simd::Lanes<T>::max(a, b);
    else return simd::Lanes<T>::min(a, b);
}

// dst = op(... op(op(first, rows[0]), rows[1]) ..., rows[n - 1]) over E elements, where first is
// rows[0] itself (fresh) or the destination (continued): the value combined so far is always the
// first operand. One pass over the destination however many rows.
template <class Op, class T>
void combineRows(const T* const* rows, int32_t n, T* dst, int32_t E, bool fresh) {
    using L = simd::Lanes<T>;
    constexpr int32_t V = L::kCount;
    const T* first = fresh ? rows[0] : dst;
    const int32_t j0 = fresh ? 1 : 0;
    int32_t i = 0;
    for (; i + 4 * V <= E; i += 4 * V) {
        typename L::Vec a = L::load(first + i), b = L::load(first + i + V);
        typename L::Vec c = L::load(first + i + 2 * V), d = L::load(first + i + 3 * V);
        for (int32_t j = j0; j < n; ++j) {
            const T* p = rows[j] + i;
            a = laneOp<Op, T>(a, L::load(p));
            b = laneOp<Op, T>(b, L::load(p + V));
            c = laneOp<Op, T>(c, L::load(p + 2 * V));
            d = laneOp<Op, T>(d, L::load(p + 3 * V));
        }
        L::store(dst + i, a);
        L::store(dst + i + V, b);
        L::store(dst + i + 2 * V, c);
        L::store(dst + i + 3 * V, d);
    }
    for (; i + V <= E; i += V) {
        typename L::Vec a = L::load(first + i);
        for (int32_t j = j0; j < n; ++j) a = laneOp<Op, T>(a, L::load(rows[j] + i));
        L::store(dst + i, a);
    }
    for (; i < E; ++i) {
        T a = loadElement(first + i);
        for (int32_t j = j0; j < n; ++j) a = Op::apply(a, loadElement(rows[j] + i));
        storeElement(dst + i, a);
    }
}

template <class Op, class T>
void rowRunsEngine(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t roiWidth, int32_t roiHeight,
                   int32_t channels, const MaskShapeRecord* s, const MinMaxRowKernel<T>* kernels, T** ring,
                   int32_t rowBytesIn) {
    // Steps and the row pitch in whole elements.
    constexpr int32_t elemMask = ~(int32_t(sizeof(T)) - 1);
    const std::ptrdiff_t sStep = srcStep & elemMask, dStep = dstStep & elemMask, rb = rowBytesIn & elemMask;
    const int32_t H = s->height, L = s->lengthCount, P = H - s->anchorY - 1;
    const int32_t E = roiWidth * channels;

    const auto filter = [&](const T* src, T* block) {
        for (int32_t j = 0; j < L; ++j)
            kernels[j](src, byteOffset(block, j * rb), roiWidth, loadElement(s->length + j), loadElement(s->offset + j));
    };
    // Output row of window position r: the mask rows' result rows in order, in groups of kGroup.
    constexpr int32_t kGroup = 16;
    const auto combine = [&](int32_t r, T* dst) {
        T* const* window = ring + (r - H + 1);
        const T* rows[kGroup];
        for (int32_t k0 = 0; k0 < s->rowCount; k0 += kGroup) {
            const int32_t n = s->rowCount - k0 < kGroup ? s->rowCount - k0 : kGroup;
            for (int32_t j = 0; j < n; ++j) rows[j] = windowRow(window, s, k0 + j, rb);
            combineRows<Op, T>(rows, n, dst, E, k0 == 0);
        }
    };

    const T* src = pSrc;
    T* dst = pDst;
    int32_t r = H - 1;
    // Rows below the anchor first; an image shorter than that repeats its last row.
    for (int32_t i = 0; i < P; ++i) {
        filter(src, ring[r]);
        ++r;
        if (i < roiHeight - 1) src = byteOffset(src, sStep);
    }
    int32_t y = 0;
    for (; P + y < roiHeight; ++y) {
        filter(src, ring[r]);
        combine(r, dst);
        // The second copy of the ring continues in the first, one period earlier.
        r = r + 1 == 3 * H - 1 ? r - H + 1 : r + 1;
        src = byteOffset(src, sStep);
        dst = byteOffset(dst, dStep);
    }
    // Rows below the image reuse the last row's results.
    for (; y < roiHeight; ++y) {
        ring[r] = ring[r - 1];
        combine(r, dst);
        ++r;
        dst = byteOffset(dst, dStep);
    }
}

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
        slots[j] = table[len < 16 && roiWidth >= 2 * len ? len : 0];
    }
    T** ring = reinterpret_cast<T**>(l.ring);
    const std::ptrdiff_t blockBytes = std::ptrdiff_t(L) * l.rowBytes;
    T* block0 = reinterpret_cast<T*>(l.blocks);
    for (int32_t i = 0; i + 1 < H; ++i) ring[i] = block0;
    for (int32_t j = 0; j < H; ++j) ring[H - 1 + j] = ring[2 * H - 1 + j] = byteOffset(block0, j * blockBytes);
    engine(pSrc, srcStep, pDst, dstStep, roiWidth, roiHeight, Ch, s, slots, ring, l.rowBytes);
    return ozkResultNoError;
}

}  // namespace

// ---- Engines ---------------------------------------------------------------------------------

#define OZK_ROW_RUNS_ENGINE(name, Op, T)                                                                        \
    void name(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t roiWidth, int32_t roiHeight,   \
              int32_t channels, const MaskShapeRecord* pShape, const MinMaxRowKernel<T>* kernels, T** ring,     \
              int32_t rowBytes) {                                                                               \
        rowRunsEngine<Op, T>(pSrc, srcStep, pDst, dstStep, roiWidth, roiHeight, channels, pShape, kernels, ring, \
                             rowBytes);                                                                         \
    }
OZK_ROW_RUNS_ENGINE(rowRunsMaxKernel_8u, OpMax, uint8_t)
OZK_ROW_RUNS_ENGINE(rowRunsMinKernel_8u, OpMin, uint8_t)
OZK_ROW_RUNS_ENGINE(rowRunsMaxKernel_32f, OpMax, float)
OZK_ROW_RUNS_ENGINE(rowRunsMinKernel_32f, OpMin, float)
OZK_ROW_RUNS_ENGINE(rowRunsMaxKernel_16s, OpMax, int16_t)
OZK_ROW_RUNS_ENGINE(rowRunsMinKernel_16s, OpMin, int16_t)
OZK_ROW_RUNS_ENGINE(rowRunsMaxKernel_16u, OpMax, uint16_t)
OZK_ROW_RUNS_ENGINE(rowRunsMinKernel_16u, OpMin, uint16_t)
#undef OZK_ROW_RUNS_ENGINE

// ---- Drivers ---------------------------------------------------------------------------------

#define OZK_ROW_RUNS_DRIVER_DEF(name, T, Ch, table, engine)                                                      \
    OzkResult name(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t roiWidth, int32_t roiHeight, \
                   const MaskShapeRecord* pShape, uint8_t* pBuffer) {                                            \
        return rowRunsDriver<T, Ch>(pSrc, srcStep, pDst, dstStep, roiWidth, roiHeight, pShape, pBuffer, table,    \
                                    engine);                                                                     \
    }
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
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRuns_16s_C1, int16_t, 1, dilateRowRunsTable_16s_C1, rowRunsMaxKernel_16s)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRuns_16s_C1, int16_t, 1, erodeRowRunsTable_16s_C1, rowRunsMinKernel_16s)
OZK_ROW_RUNS_DRIVER_DEF(dilateRowRuns_16u_C1, uint16_t, 1, dilateRowRunsTable_16u_C1, rowRunsMaxKernel_16u)
OZK_ROW_RUNS_DRIVER_DEF(erodeRowRuns_16u_C1, uint16_t, 1, erodeRowRunsTable_16u_C1, rowRunsMinKernel_16u)
#undef OZK_ROW_RUNS_DRIVER_DEF

}  // namespace ozk
