// Column running maximum and minimum templates: the drivers of one rectangular filter run. They
// filter every source row once through the row kernel into a ring of row buffers in the caller's
// work buffer and combine the ring rows of each window into the destination rows.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <type_traits>

#include "frame/cache.h"
#include "frame/common.h"
#include "frame/unaligned.h"
#include "frame/vector.h"
#include "frame/vector_maxmin.h"
#include "minmax/running.h"
#include "frame/simd.h"

namespace ozk {

template <class T>
using MinMaxRowKernel = void (*)(const T* src, T* dst, int32_t length, int32_t width, int32_t anchor);

template <class T>
using MinMaxColumnKernel = void (*)(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width,
                                    int32_t height, int32_t channels, int32_t maskW, int32_t maskH,
                                    int32_t anchorX, int32_t anchorY, MinMaxRowKernel<T> rowKernel,
                                    T** rowPtrs);

// Store policy of the generic column kernels: 32f streams the first two rows of every full block,
// the integer types every row that a full or the partial block writes.
template <class T>
constexpr bool kStreamEveryBlockRow = !std::is_same_v<T, float>;

// The plane is large when its element count reaches the largest cache (32f) or half of it
// (8- and 16-bit elements); large planes stream block rows past the cache.
template <class T>
OZK_INLINE bool largePlane(int32_t elems, int32_t height) {
    const int32_t shift = std::is_same_v<T, float> ? 2 : 1;
    return int64_t(elems) * int64_t(height) >= int64_t(queryMaxCacheSize() >> shift);
}

// d = op(a, b) over E elements; with `stream` and a 16-byte aligned d the whole vectors go out
// with non-temporal stores. d may be a or b.
// Maximum or minimum of eight floats: the first operand only if it wins strictly, as maxps does.
template <class Op>
OZK_INLINE __m256 op8(__m256 a, __m256 b) {
    if constexpr (std::is_same_v<Op, OpMax>) return _mm256_max_ps(a, b);
    else return _mm256_min_ps(a, b);
}

template <class Op, class T>
OZK_INLINE void rowsOp(const T* a, const T* b, T* d, int32_t E, bool stream) {
    using VO = OpLanes<Op, T>;
    constexpr int32_t n = VO::kLanes;
    int32_t i = 0;
    if (stream && (addressOf(d) & 15) == 0) {
        for (; i + n <= E; i += n) VO::stream(d + i, VO::op(VO::load(a + i), VO::load(b + i)));
    } else {
        if constexpr (std::is_same_v<T, float>) {  // the same operation, eight lanes at a time
            for (; i + 8 <= E; i += 8)
                simd::storeu8f(d + i, op8<Op>(simd::loadu8f(a + i), simd::loadu8f(b + i)));
        }
        for (; i + 2 * n <= E; i += 2 * n) {
            VO::store(d + i, VO::op(VO::load(a + i), VO::load(b + i)));
            VO::store(d + i + n, VO::op(VO::load(a + i + n), VO::load(b + i + n)));
        }
        for (; i + n <= E; i += n) VO::store(d + i, VO::op(VO::load(a + i), VO::load(b + i)));
    }
    for (; i < E; ++i) storeElement(d + i, Op::apply(loadElement(a + i), loadElement(b + i)));
}

// srcDst[i] = extreme of src[i] and srcDst[i] (signed 16-bit), any alignment; nothing for
// length <= 0.
void vecMaxInPlace_16s(const int16_t* src, int16_t* srcDst, int32_t length);
void vecMinInPlace_16s(const int16_t* src, int16_t* srcDst, int32_t length);

// d = op(a, b) over whole rows with ordinary stores, through the vector primitives of the type
// (the 16s rows through the in-place step when d is b).
template <class Op, class T>
OZK_INLINE void rowsOpPlain(const T* a, const T* b, T* d, int32_t E) {
    constexpr bool isMax = std::is_same_v<Op, OpMax>;
    const uint32_t n = uint32_t(E);
    if constexpr (std::is_same_v<T, uint8_t>) {
        if constexpr (isMax) vecMax_8u(a, b, d, n);
        else vecMin_8u(a, b, d, n);
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        if constexpr (isMax) vecMax_16u(a, b, d, n);
        else vecMin_16u(a, b, d, n);
    } else if constexpr (std::is_same_v<T, float>) {
        if constexpr (isMax) vecMax_32f(a, b, d, n);
        else vecMin_32f(a, b, d, n);
    } else if (d == b) {
        if constexpr (isMax) vecMaxInPlace_16s(a, d, E);
        else vecMinInPlace_16s(a, d, E);
    } else {
        rowsOp<Op, T>(a, b, d, E, false);
    }
}

template <class T>
OZK_INLINE void rowsCopy(const T* a, T* d, int32_t E) {
    if constexpr (sizeof(T) == 1) vecCopy_8u(a, d, E);
    else if constexpr (sizeof(T) == 2) vecCopy_16s(reinterpret_cast<const int16_t*>(a), reinterpret_cast<int16_t*>(d), E);
    else vecCopy_32s(reinterpret_cast<const int32_t*>(a), reinterpret_cast<int32_t*>(d), E);
}

template <class T>
struct ColumnFrame {
    const T* src;
    int32_t srcStep;
    T* dst;
    int32_t dstStep;
    int32_t width;
    int32_t channels;
    int32_t maskW;
    int32_t anchorX;
    MinMaxRowKernel<T> rowKernel;
    OZK_INLINE const T* S(int32_t r) const { return byteOffset(src, std::ptrdiff_t(r) * srcStep); }
    OZK_INLINE T* D(int32_t y) const { return byteOffset(dst, std::ptrdiff_t(y) * dstStep); }
    int32_t height;
    // 32f: every row-kernel result is held to the finite range (+-infinity to +-FLT_MAX, NaN and
    // -0 kept) while it is in the cache. Every destination row of a column kernel is made from
    // these rows alone, and the clamp commutes with max and min, so the destination is exactly
    // the plain filter's held to that range (flat morphology's rectangle path).
    bool finite = false;
    // Runs the row kernel on source row r after asking for row r + 1 ahead of its turn.
    OZK_INLINE void filter(int32_t r, T* out) const {
        if (r + 1 < height) {
            const char* next = reinterpret_cast<const char*>(S(r + 1));
            const int32_t bytes = width * int32_t(sizeof(T)) * channels;
            for (int32_t i = 0; i < bytes; i += 64) _mm_prefetch(next + i, _MM_HINT_T0);
        }
        rowKernel(S(r), out, width, maskW, anchorX);
        if constexpr (std::is_same_v<T, float>)
            if (finite) simd::finiteRow(out, width * channels);
    }
};

// Height-1 kernel: every source row straight through the row kernel into its destination row.
// Finite (32f): the destination held to the finite range (ColumnFrame::finite), likewise below.
template <class T, bool Finite = false>
void colCopy(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height,
             int32_t channels, int32_t maskW, int32_t /*maskH*/, int32_t anchorX, int32_t /*anchorY*/,
             MinMaxRowKernel<T> rowKernel, T** /*rowPtrs*/) {
    const int32_t mask = ~int32_t(sizeof(T) - 1);
    const ColumnFrame<T> f{pSrc, srcStep & mask, pDst, dstStep & mask, width, channels,
                           maskW, anchorX, rowKernel, height, Finite};
    for (int32_t y = 0; y < height; ++y) f.filter(y, f.D(y));
}

// Bottom rows y = H - 1 down to G, whose windows reach below the last row: each grows upward by
// one ring row. ring(r) gives the buffer of source row r.
template <class Op, class T, class Ring>
OZK_INLINE void colBottomRows(const ColumnFrame<T>& f, Ring ring, int32_t H, int32_t a, int32_t G, int32_t E) {
    if (G >= H) return;
    T* last = f.D(H - 1);
    rowsCopy(ring(H - 1), last, E);
    for (int32_t r = H - 2; r >= H - 1 - a; --r) rowsOpPlain<Op, T>(ring(r), last, last, E);
    for (int32_t y = H - 2; y >= G; --y) rowsOpPlain<Op, T>(ring(y - a), f.D(y + 1), f.D(y), E);
}

// Top rows 0 .. a of the pair kernels of height h, whose windows are cut at the first row.
// row(r) filters source row r into the ring (once) and gives its buffer.
template <class Op, class T, class Row>
OZK_INLINE void colPairTopRows(const ColumnFrame<T>& f, Row row, int32_t h, int32_t a, int32_t E) {
    rowsCopy(row(0), f.D(0), E);
    for (int32_t r = 1; r <= h - a - 1; ++r) rowsOpPlain<Op, T>(row(r), f.D(0), f.D(0), E);
    for (int32_t y = 1; y <= a; ++y) rowsOpPlain<Op, T>(f.D(y - 1), row(h - a - 1 + y), f.D(y), E);
}

// Generic kernel for any window height: blocks of n + 1 destination rows from 2n ring rows
// (suffix extremes of the first n, prefix extremes of the next n), about three operations per
// element and row whatever the height.
template <class Op, class T, bool Finite = false>
void colGeneric(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height,
                int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX, int32_t anchorY,
                MinMaxRowKernel<T> rowKernel, T** rowPtrs) {
    const int32_t mask = ~int32_t(sizeof(T) - 1);
    const ColumnFrame<T> f{pSrc, srcStep & mask, pDst, dstStep & mask, width, channels,
                           maskW, anchorX, rowKernel, height, Finite};
    const int32_t H = height;
    if (maskH == 1) {
        for (int32_t y = 0; y < H; ++y) f.filter(y, f.D(y));
        return;
    }
    const int32_t E = width * channels;
    int32_t n = maskH, a = anchorY, b = maskH - anchorY - 1;
    if (n > H) {
        n = H;
        a = a < H - 1 ? a : H - 1;
        b = b < H - 1 ? b : H - 1;
    }
    const int32_t N = 2 * n;
    // Source row r >= 1 lives in ring position (r - 1) mod N; row 0 goes straight to row 0.
    auto ring = [&](int32_t r) { return rowPtrs[(r - 1) % N]; };
    int32_t next = 1;  // first source row not yet filtered
    auto filterUpTo = [&](int32_t last) {
        for (; next <= last; ++next) f.filter(next, ring(next));
    };

    // Top row.
    f.filter(0, f.D(0));
    for (int32_t r = 1; r <= b; ++r) {
        filterUpTo(r);
        rowsOpPlain<Op, T>(ring(r), f.D(0), f.D(0), E);
    }
    // Top-truncated rows: destination row G adds source row b + G (the rows up to b are filtered).
    int32_t G = 1;
    for (int32_t r = b + 1; r <= n - 1; ++r, ++G) {
        filterUpTo(r);
        rowsOpPlain<Op, T>(f.D(G - 1), ring(r), f.D(G), E);
    }
    // Rows whose window covers the whole column.
    if (n == H && a >= G) {
        for (; G <= a; ++G) rowsCopy(f.D(G - 1), f.D(G), E);
    }

    const bool large = largePlane<T>(E, H);
    const bool streamAll = large && kStreamEveryBlockRow<T>;
    int32_t r0 = G - a;
    auto suffix = [&]() {
        for (int32_t j = n - 2; j >= 1; --j) rowsOp<Op, T>(ring(r0 + j), ring(r0 + j + 1), ring(r0 + j), E, false);
    };
    // Full blocks.
    while (r0 + 2 * n - 1 <= H - 1) {
        filterUpTo(r0 + 2 * n - 1);
        suffix();
        rowsOp<Op, T>(ring(r0), ring(r0 + 1), f.D(G), E, large);
        T* pre = ring(r0 + n);
        rowsOp<Op, T>(ring(r0 + 1), pre, f.D(G + 1), E, large);
        for (int32_t i = 1; i <= n - 2; ++i) {
            rowsOp<Op, T>(pre, ring(r0 + n + i), pre, E, false);
            rowsOp<Op, T>(pre, ring(r0 + i + 1), f.D(G + 1 + i), E, streamAll);
        }
        rowsOp<Op, T>(pre, ring(r0 + 2 * n - 1), f.D(G + n), E, streamAll);
        G += n + 1;
        r0 += n + 1;
    }
    filterUpTo(H - 1);
    // Partial block.
    if (r0 + n - 1 <= H - 1 && G < H) {
        suffix();
        rowsOp<Op, T>(ring(r0), ring(r0 + 1), f.D(G), E, streamAll);
        ++G;
        if (G < H && r0 + n <= H - 1) {
            T* pre = ring(r0 + n);
            rowsOp<Op, T>(ring(r0 + 1), pre, f.D(G), E, streamAll);
            ++G;
            for (int32_t i = 1; i <= n - 2 && G < H && r0 + n + i <= H - 1; ++i, ++G) {
                rowsOp<Op, T>(pre, ring(r0 + n + i), pre, E, false);
                rowsOp<Op, T>(pre, ring(r0 + i + 1), f.D(G), E, streamAll);
            }
        }
    }
    simd::fence();
    colBottomRows<Op, T>(f, ring, H, a, G, E);
}

// Pair kernels for window heights 3 and 5 (H >= 2h): two destination rows per step share the
// extreme of their common rows; height 5 also carries a two-row extreme from step to step.
template <class Op, class T, int h, bool Finite = false>
void colPair(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height,
             int32_t channels, int32_t maskW, int32_t /*maskH*/, int32_t anchorX, int32_t anchorY,
             MinMaxRowKernel<T> rowKernel, T** rowPtrs) {
    static_assert(h == 3 || h == 5);
    using VO = OpLanes<Op, T>;
    constexpr int32_t nl = VO::kLanes;
    const int32_t mask = ~int32_t(sizeof(T) - 1);
    const ColumnFrame<T> f{pSrc, srcStep & mask, pDst, dstStep & mask, width, channels,
                           maskW, anchorX, rowKernel, height, Finite};
    const int32_t H = height, E = width * channels, a = anchorY;
    auto ring = [&](int32_t r) { return rowPtrs[r % (h + 1)]; };
    int32_t next = 0;
    auto filterUpTo = [&](int32_t last) {
        for (; next <= last; ++next) f.filter(next, ring(next));
    };

    colPairTopRows<Op, T>(f, [&](int32_t r) { filterUpTo(r); return ring(r); }, h, a, E);
    const int32_t G0 = a + 1;
    const int32_t pairs = (((H + 1) & ~1) - h) / 2;
    const bool large = largePlane<T>(E, H);
    T* carry = rowPtrs[2 * (h + 1)];
    if constexpr (h == 5) rowsOp<Op, T>(ring(2), ring(3), carry, E, false);
    for (int32_t k = 0; k < pairs; ++k) {
        filterUpTo(2 * k + h + 1 <= H - 1 ? 2 * k + h + 1 : H - 1);
        T* d0 = f.D(G0 + 2 * k);
        T* d1 = f.D(G0 + 2 * k + 1);
        const T* top = ring(2 * k + 1);
        const T* bottom = ring(2 * k + h + 1);
        const bool stream = large && ((addressOf(d0) | addressOf(d1)) & 15) == 0;
        auto storePair = [&](int32_t at, typename VO::V o0, typename VO::V o1) {
            if (stream) {
                VO::stream(d0 + at, o0);
                VO::stream(d1 + at, o1);
            } else {
                VO::store(d0 + at, o0);
                VO::store(d1 + at, o1);
            }
        };
        int32_t i = 0;
        if constexpr (h == 3) {
            const T* m0 = ring(2 * k + 2);
            const T* m1 = ring(2 * k + 3);
            if constexpr (std::is_same_v<T, float>) {
                if (!stream) {  // the same operations in the same order, eight lanes at a time
                    for (; i + 8 <= E; i += 8) {
                        const __m256 m = op8<Op>(simd::loadu8f(m0 + i), simd::loadu8f(m1 + i));
                        simd::storeu8f(d0 + i, op8<Op>(simd::loadu8f(top + i), m));
                        simd::storeu8f(d1 + i, op8<Op>(simd::loadu8f(bottom + i), m));
                    }
                }
            }
            for (; i + nl <= E; i += nl) {
                const auto m = VO::op(VO::load(m0 + i), VO::load(m1 + i));
                storePair(i, VO::op(VO::load(top + i), m), VO::op(VO::load(bottom + i), m));
            }
            for (; i < E; ++i) {
                const T m = Op::apply(m0[i], m1[i]);
                storeElement(d0 + i, Op::apply(top[i], m));
                storeElement(d1 + i, Op::apply(bottom[i], m));
            }
        } else {
            const T* p0 = ring(2 * k + 4);
            const T* p1 = ring(2 * k + 5);
            if constexpr (std::is_same_v<T, float>) {
                if (!stream) {
                    for (; i + 8 <= E; i += 8) {
                        const __m256 m2 = op8<Op>(simd::loadu8f(p0 + i), simd::loadu8f(p1 + i));
                        const __m256 m = op8<Op>(simd::loadu8f(carry + i), m2);
                        simd::storeu8f(d0 + i, op8<Op>(simd::loadu8f(top + i), m));
                        simd::storeu8f(d1 + i, op8<Op>(simd::loadu8f(bottom + i), m));
                        simd::storeu8f(carry + i, m2);
                    }
                }
            }
            for (; i + nl <= E; i += nl) {
                const auto m2 = VO::op(VO::load(p0 + i), VO::load(p1 + i));
                const auto m = VO::op(VO::load(carry + i), m2);
                storePair(i, VO::op(VO::load(top + i), m), VO::op(VO::load(bottom + i), m));
                VO::store(carry + i, m2);
            }
            for (; i < E; ++i) {
                const T m2 = Op::apply(p0[i], p1[i]);
                const T m = Op::apply(carry[i], m2);
                storeElement(d0 + i, Op::apply(top[i], m));
                storeElement(d1 + i, Op::apply(bottom[i], m));
                carry[i] = m2;
            }
        }
    }
    simd::fence();
    filterUpTo(H - 1);
    colBottomRows<Op, T>(f, ring, H, a, G0 + 2 * pairs, E);
}

}  // namespace ozk
