// Square 3 x 3 and 5 x 5 max/min windows in one pass over the source: each pair of destination
// rows takes the column extremes of its h + 1 source rows straight from the source into registers
// and finishes the row windows there with shifted vectors, so no row of running extremes goes
// through memory. The results equal those of the row and column kernels bit for bit: integer
// extremes do not depend on the grouping, and a 32f pair whose source rows hold a NaN or -0 (the
// only values whose result depends on the operand order) runs through the row kernel and the
// pair kernel's own order instead. The top and bottom rows, whose windows are cut, always take
// that route.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "frame/common.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "minmax/column.h"
#include "minmax/running.h"

namespace ozk {

// Full-width lanes of the fused pass: 128-bit integer lanes, 256-bit float lanes.
template <class Op, class T>
struct FusedLanes : simd::Lanes<T> {
    using L = simd::Lanes<T>;
    using V = typename L::Vec;
    static constexpr int32_t kLanes = L::kCount;
    static OZK_INLINE V op(V a, V b) { return Op::template vec<L>(a, b); }

    // The kLanes elements that start K elements into lo and continue into hi (0 < K <= kLanes).
    template <int K>
    static OZK_INLINE V shifted(V lo, V hi) {
        static_assert(K > 0 && K <= kLanes);
        if constexpr (K == kLanes) {
            return hi;
        } else if constexpr (std::is_same_v<T, float>) {
            // Within each 128-bit half: the half itself followed by the next half of the pair.
            const __m256 mid = _mm256_permute2f128_ps(lo, hi, 0x21);
            if constexpr (K == 4) return mid;
            else if constexpr (K < 4) return halvesShifted<K>(lo, mid);
            else return halvesShifted<K - 4>(mid, hi);
        } else {
            return _mm_alignr_epi8(hi, lo, K * int(sizeof(T)));
        }
    }

    // Per 128-bit half: elements K .. K + 3 of (a, b), K = 1, 2 or 3.
    template <int K>
    static OZK_INLINE __m256 halvesShifted(__m256 a, __m256 b) {
        if constexpr (K == 2) {
            return _mm256_shuffle_ps(a, b, _MM_SHUFFLE(1, 0, 3, 2));
        } else {
            const __m256 u = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 3, 3));  // a3 a3 b0 b0
            if constexpr (K == 1) return _mm256_shuffle_ps(a, u, _MM_SHUFFLE(2, 0, 2, 1));  // a1 a2 a3 b0
            else return _mm256_shuffle_ps(u, b, _MM_SHUFFLE(2, 1, 2, 0));  // a3 b0 b1 b2
        }
    }
};

// A result on its way to the destination: with Finite (32f) held to the finite range as
// ColumnFrame::finite holds the ring rows (+-infinity to +-FLT_MAX; NaN and -0 kept).
template <bool Finite>
OZK_INLINE __m256 finiteIf(__m256 v) {
    if constexpr (Finite) return simd::finite8f(v);
    else return v;
}
template <bool Finite>
OZK_INLINE float finiteIf(float v) {
    if constexpr (Finite) return finiteOrNaN(v);
    else return v;
}
// Integer lanes and elements pass (Finite is 32f only).
template <bool Finite>
OZK_INLINE __m128i finiteIf(__m128i v) {
    static_assert(!Finite);
    return v;
}
template <bool Finite, class S>
    requires std::is_integral_v<S>
OZK_INLINE S finiteIf(S v) {
    static_assert(!Finite);
    return v;
}

// Vectors past the current one that the widest shift of an h x h window reaches (one or two).
template <class T, int Ch, int h>
constexpr int32_t kFusedAhead = ((h - 1) * Ch + simd::Lanes<T>::kCount - 1) / simd::Lanes<T>::kCount;

// Whether the fused pass serves an h x h window on rows of `width` pixels: the row must hold
// two whole vectors of interior windows and the vectors the widest shift reaches.
template <class T, int Ch, int h>
OZK_INLINE bool fusedRowFits(int32_t width) {
    constexpr int64_t n = simd::Lanes<T>::kCount;
    const int64_t interior = int64_t(width - h + 1) * Ch;
    return interior >= 2 * n && int64_t(width) * Ch >= (kFusedAhead<T, Ch, h> + 2) * n;
}

// The pixels of destination rows d0 and d1 (source rows s[0] .. s[hh - 1] and s[1] .. s[hh])
// whose row window of hw pixels with anchor ax is cut at either row end.
template <class Op, class T, int Ch, int hh, bool Finite>
OZK_INLINE void fusedCutPixels(const T* const* s, T* d0, T* d1, int32_t width, int32_t hw, int32_t ax) {
    auto pixel = [&](int32_t x) {
        const int32_t lo = x - ax > 0 ? x - ax : 0;
        const int32_t hi = x - ax + hw - 1 < width - 1 ? x - ax + hw - 1 : width - 1;
        for (int32_t c = 0; c < Ch; ++c) {
            T r0{}, r1{};
            for (int32_t i = lo; i <= hi; ++i) {
                const int32_t e = i * Ch + c;
                T m = loadElement(s[1] + e);
                for (int r = 2; r < hh; ++r) m = Op::apply(m, loadElement(s[r] + e));
                const T v0 = Op::apply(loadElement(s[0] + e), m), v1 = Op::apply(loadElement(s[hh] + e), m);
                r0 = i == lo ? v0 : Op::apply(r0, v0);
                r1 = i == lo ? v1 : Op::apply(r1, v1);
            }
            storeElement(d0 + x * Ch + c, finiteIf<Finite>(r0));
            storeElement(d1 + x * Ch + c, finiteIf<Finite>(r1));
        }
    };
    for (int32_t x = 0; x < ax; ++x) pixel(x);
    for (int32_t x = width - hw + 1 + ax; x < width; ++x) pixel(x);
}

// Destination rows d0 and d1 from source rows s[0] .. s[h]: d0 takes rows 0 .. h - 1, d1 rows
// 1 .. h, every row window of h pixels with anchor ax cut at the row ends. With `stream` the
// whole vectors go out with non-temporal stores. Finite: see finiteIf.
template <class Op, class T, int Ch, int h, bool Finite>
void fusedPair(const T* const* rows, T* d0, T* d1, int32_t width, int32_t ax, bool stream) {
    using F = FusedLanes<Op, T>;
    using V = typename F::V;
    constexpr int32_t n = F::kLanes;
    constexpr int32_t A = kFusedAhead<T, Ch, h>;
    // Local copies: the stores below cannot change them.
    const T* s[h + 1];
    for (int i = 0; i <= h; ++i) s[i] = rows[i];
    const int32_t E = width * Ch;
    const int32_t P = E - (h - 1) * Ch;  // interior windows start at elements 0 .. P - 1
    T* o0 = d0 + ax * Ch;
    T* o1 = d1 + ax * Ch;

    auto column = [&](int32_t q, V& v0, V& v1) {
        V m = F::load(s[1] + q);
        for (int r = 2; r < h; ++r) m = F::op(m, F::load(s[r] + q));
        v0 = F::op(F::load(s[0] + q), m);
        v1 = F::op(F::load(s[h] + q), m);
    };
    // The window vector from columns c[0] .. c[A]: the shift by K elements.
    auto at = [](const V* c, auto k) {
        constexpr int K = decltype(k)::value;
        if constexpr (K <= n) return F::template shifted<K>(c[0], c[1]);
        else return F::template shifted<K - n>(c[1], c[2]);
    };
    auto window = [&](const V* c) {
        V r = F::op(c[0], at(c, std::integral_constant<int, Ch>{}));
        r = F::op(r, at(c, std::integral_constant<int, 2 * Ch>{}));
        if constexpr (h == 5) {
            r = F::op(r, at(c, std::integral_constant<int, 3 * Ch>{}));
            r = F::op(r, at(c, std::integral_constant<int, 4 * Ch>{}));
        }
        return r;
    };
    // One vector of windows from loads at every shift (any q from 0 to P - n).
    auto direct = [&](int32_t q) {
        V r0, r1;
        column(q, r0, r1);
        for (int k = 1; k < h; ++k) {
            V a0, a1;
            column(q + k * Ch, a0, a1);
            r0 = F::op(r0, a0);
            r1 = F::op(r1, a1);
        }
        F::store(o0 + q, finiteIf<Finite>(r0));
        F::store(o1 + q, finiteIf<Finite>(r1));
    };

    // The whole vectors go out to aligned addresses of the first row from its first aligned
    // vector on. Both rows have the same offset within the vector width when their step keeps
    // it; streaming needs that.
    constexpr int32_t kBytes = n * int32_t(sizeof(T));
    const int32_t p0 = elementsToAligned<kBytes>(o0);
    if ((addressOf(o0) & (sizeof(T) - 1)) != 0 || ((addressOf(o0) ^ addressOf(o1)) & uintptr_t(kBytes - 1)) != 0)
        stream = false;
    int32_t p = 0;
    if (p0 != 0) {
        direct(0);
        p = p0;
    }
    V c0[A + 1], c1[A + 1];
    for (int i = 0; i < A; ++i) column(p + i * n, c0[i], c1[i]);
    for (; p + n <= P && p + (A + 1) * n <= E; p += n) {
        column(p + A * n, c0[A], c1[A]);
        if (stream) {
            F::stream(o0 + p, finiteIf<Finite>(window(c0)));
            F::stream(o1 + p, finiteIf<Finite>(window(c1)));
        } else {
            F::store(o0 + p, finiteIf<Finite>(window(c0)));
            F::store(o1 + p, finiteIf<Finite>(window(c1)));
        }
        for (int i = 0; i < A; ++i) {
            c0[i] = c0[i + 1];
            c1[i] = c1[i + 1];
        }
    }
    // The last vectors of windows, the very last moved back to end at the last window.
    for (; p < P; p += n) direct(p + n <= P ? p : P - n);

    fusedCutPixels<Op, T, Ch, h, Finite>(s, d0, d1, width, h, ax);
}

// Bytes from .. to - 1 of the rows that are not null, asked for ahead of their turn.
template <class T>
OZK_INLINE void prefetchSpan(const T* const* rows, int32_t from, int32_t to) {
    for (int32_t r = 0; r < 2; ++r) {
        if (rows[r] == nullptr || from >= to) continue;
        const char* p = reinterpret_cast<const char*>(rows[r]);
        for (int32_t i = from; i < to; i += 64) _mm_prefetch(p + i, _MM_HINT_T0);
        _mm_prefetch(p + to - 1, _MM_HINT_T0);
    }
}

// Whether the buffered pass serves a 32f window hw pixels wide on rows of `width` pixels: two
// whole vectors of interior windows.
template <int Ch>
OZK_INLINE bool fusedBufferedRowFits(int32_t width, int32_t hw) {
    return int64_t(width - hw + 1) * Ch >= 16;
}

// Destination rows d0 and d1 of an hw x hh window on 32f rows (source rows s[0] .. s[hh]) in
// chunks of the row. The column extremes of a chunk go to a stack row per destination row;
// doubling passes between two stack rows make the extremes of runs of d pixels, d the largest
// power of two with 2d <= hw; each window is then the extreme of the four runs at pixels 0, d,
// hw - 2d and hw - d. Only for rows without NaN and -0, whose extremes do not depend on the
// grouping. The next pair's new rows `ahead` are asked for a line at a time along the way.
template <class Op, int Ch, int hh, bool Finite>
void fusedPairBuffered(const float* const* rows, const float* const* ahead, float* d0, float* d1, int32_t width,
                       int32_t hw, int32_t ax, bool stream) {
    using L = simd::Lanes<float>;
    auto op = [](__m256 a, __m256 b) { return Op::template vec<L>(a, b); };
    const float* s[hh + 1];
    for (int i = 0; i <= hh; ++i) s[i] = rows[i];
    const int32_t E = width * Ch;
    const int32_t span = (hw - 1) * Ch;  // elements a window reaches past its first
    const int32_t P = E - span;          // interior windows start at elements 0 .. P - 1
    float* o0 = d0 + ax * Ch;
    float* o1 = d1 + ax * Ch;
    int32_t d = 1;
    while (4 * d <= hw) d *= 2;
    const int32_t run2 = d * Ch, run3 = (hw - 2 * d) * Ch, run4 = (hw - d) * Ch;  // the runs after the first
    constexpr int32_t kChunk = 1024;
    constexpr int32_t kRow = kChunk + 64;  // with the first chunk's lead and the widest span (14 x 4)
    alignas(32) float a0[kRow], a1[kRow], b0[kRow], b1[kRow];
    // f(i) for i = 0, 8, ... and a last vector moved back to end at count (count >= 8).
    auto eights = [](int32_t count, auto&& f) {
        int32_t i = 0;
        for (; i + 8 <= count; i += 8) f(i);
        if (i < count) f(count - 8);
    };
    auto put = [&](float* p, __m256 v) {
        v = finiteIf<Finite>(v);
        if (stream && isAligned(p, 32))
            L::stream(p, v);
        else
            L::store(p, v);
    };
    const char* next0 = reinterpret_cast<const char*>(ahead[0]);
    const char* next1 = reinterpret_cast<const char*>(ahead[1]);
    // The first chunk ends where a chunk of the first row starts on a 32-byte boundary, so only
    // the first and the last vector of a row go out unaligned.
    const int32_t lead = elementsToAligned<32>(o0);
    for (int32_t q0 = 0; q0 < P;) {
        const int32_t end = q0 + kChunk + (q0 == 0 ? lead : 0) < P ? q0 + kChunk + (q0 == 0 ? lead : 0) : P;
        int32_t base = q0, n = end - q0;
        if (n < 8) {  // a short last chunk moves back (its windows are written again)
            base = P - 8;
            n = 8;
        }
        eights(n + span, [&](int32_t i) {
            const int32_t e = base + i;
            if ((i & 15) == 0) {
                if (next0 != nullptr) _mm_prefetch(next0 + 4 * e, _MM_HINT_T1);
                if (next1 != nullptr) _mm_prefetch(next1 + 4 * e, _MM_HINT_T1);
            }
            __m256 m = L::load(s[1] + e);
            for (int r = 2; r < hh; ++r) m = op(m, L::load(s[r] + e));
            L::store(a0 + i, op(L::load(s[0] + e), m));
            L::store(a1 + i, op(L::load(s[hh] + e), m));
        });
        float* c0 = a0;
        float* c1 = a1;
        float* t0 = b0;
        float* t1 = b1;
        int32_t valid = n + span;  // extremes in the current rows
        for (int32_t k = 1; k < d; k *= 2) {  // runs of 2k pixels from runs of k
            const int32_t o = k * Ch;
            valid -= o;
            eights(valid, [&](int32_t i) {
                L::store(t0 + i, op(L::load(c0 + i), L::load(c0 + i + o)));
                L::store(t1 + i, op(L::load(c1 + i), L::load(c1 + i + o)));
            });
            std::swap(c0, t0);
            std::swap(c1, t1);
        }
        auto window = [&](const float* c, int32_t i) {
            return op(op(L::load(c + i), L::load(c + i + run2)), op(L::load(c + i + run3), L::load(c + i + run4)));
        };
        auto out = [&](int32_t i) {
            put(o0 + base + i, window(c0, i));
            put(o1 + base + i, window(c1, i));
        };
        int32_t i = 0;
        if (q0 == 0) {
            out(0);
            i = lead != 0 ? lead : 8;
        }
        for (; i + 8 <= n; i += 8) out(i);
        if (i < n) out(n - 8);
        q0 = end;
    }
    for (const char* p : {next0, next1})
        if (p != nullptr) _mm_prefetch(p + 4 * E - 1, _MM_HINT_T0);
    fusedCutPixels<Op, float, Ch, hh, Finite>(s, d0, d1, width, hw, ax);
}

// A window of maskW x h pixels (h = 3 or 5, height >= 2h) with the ring laid out for the pair
// kernel of height h: the same destination rows as that kernel with `rowKernel` of width maskW.
// pair(s, ahead, d0, d1, large) writes two destination rows from the h + 1 source rows s (rows
// without NaN and -0 for 32f); the next pair's new rows `ahead` are asked for before the pair
// unless PairAsksAhead (the pair asks for them along the way). Every other row goes through the
// ring.
template <class Op, class T, int Ch, int h, bool PairAsksAhead, bool Finite, class Pair>
void fusedPairs(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height,
                int32_t maskW, int32_t anchorX, int32_t anchorY, MinMaxRowKernel<T> rowKernel, T** rowPtrs,
                Pair&& pair) {
    static_assert(h == 3 || h == 5);
    constexpr int32_t N = h + 1;
    const int32_t mask = ~int32_t(sizeof(T) - 1);
    const ColumnFrame<T> f{pSrc, srcStep & mask, pDst, dstStep & mask, width, Ch,
                           maskW, anchorX, rowKernel, height, Finite};
    const int32_t H = height, E = width * Ch, a = anchorY;
    auto ring = [&](int32_t r) { return rowPtrs[r % N]; };

    // Row-kernel results in the ring, each source row filtered at most once per stay.
    int32_t held[N];
    for (int32_t& r : held) r = -1;
    auto ringRow = [&](int32_t r) {
        if (held[r % N] != r) {
            f.filter(r, ring(r));
            held[r % N] = r;
        }
        return ring(r);
    };

    // 32f rows whose extremes do not depend on the operand order, found once per row.
    constexpr int32_t kFlags = 16;
    static_assert(kFlags >= 2 * N);
    bool orderFree[kFlags];
    int32_t checked = -1;
    auto rowsOrderFree = [&](int32_t first, int32_t last) {
        if constexpr (!std::is_same_v<T, float>) {
            return true;
        } else {
            for (; checked < last; ++checked)
                orderFree[(checked + 1) % kFlags] = rowHasNoNaNOrNegativeZero(f.S(checked + 1), E);
            for (int32_t r = first; r <= last; ++r)
                if (!orderFree[r % kFlags]) return false;
            return true;
        }
    };

    // Top rows 0 .. a, as the pair kernel writes them.
    colPairTopRows<Op, T>(f, ringRow, h, a, E);

    // Large planes stream the pair rows past the cache, as the pair kernel does.
    const bool large = largePlane<T>(E, H);

    // Pairs: destination rows G0 + 2k and G0 + 2k + 1 from source rows 2k + 1 .. 2k + h + 1.
    const int32_t G0 = a + 1;
    const int32_t pairs = (((H + 1) & ~1) - h) / 2;
    for (int32_t k = 0; k < pairs; ++k) {
        const int32_t r0 = 2 * k + 1;
        T* d0 = f.D(G0 + 2 * k);
        T* d1 = f.D(G0 + 2 * k + 1);
        // The next pair's two new rows (null past the last row), asked for ahead of their turn.
        const T* ahead[2];
        for (int32_t i = 0; i < 2; ++i) ahead[i] = r0 + h + 1 + i < H ? f.S(r0 + h + 1 + i) : nullptr;
        if constexpr (!PairAsksAhead) prefetchSpan(ahead, 0, E * int32_t(sizeof(T)));
        if (rowsOrderFree(r0, r0 + h)) {
            const T* s[h + 1];
            for (int32_t i = 0; i <= h; ++i) s[i] = f.S(r0 + i);
            pair(s, ahead, d0, d1, large);
            continue;
        }
        if constexpr (PairAsksAhead) prefetchSpan(ahead, 0, E * int32_t(sizeof(T)));
        // The pair kernel's order: m = op(row r0 + 1, row r0 + 2) (height 5: op(that, op(row
        // r0 + 3, row r0 + 4)), the carried pair first), then op(row r0, m) and op(row r0 + h, m).
        const T* top = ringRow(r0);
        const T* m0 = ringRow(r0 + 1);
        const T* m1 = ringRow(r0 + 2);
        const T* p0 = h == 5 ? ringRow(r0 + 3) : nullptr;
        const T* p1 = h == 5 ? ringRow(r0 + 4) : nullptr;
        const T* bottom = ringRow(r0 + h);
        for (int32_t i = 0; i < E; ++i) {
            T m = Op::apply(loadElement(m0 + i), loadElement(m1 + i));
            if constexpr (h == 5) m = Op::apply(m, Op::apply(loadElement(p0 + i), loadElement(p1 + i)));
            storeElement(d0 + i, Op::apply(loadElement(top + i), m));
            storeElement(d1 + i, Op::apply(loadElement(bottom + i), m));
        }
    }

    simd::fence();

    // Bottom rows, as the pair kernel writes them.
    const int32_t G = G0 + 2 * pairs;
    for (int32_t r = G - a; r <= H - 1; ++r) ringRow(r);
    colBottomRows<Op, T>(f, ring, H, a, G, E);
}

// The h x h filter (h = 3 or 5, fusedRowFits): the pairs in registers.
template <class Op, class T, int Ch, int h, bool Finite = false>
void fusedSquare(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height,
                 int32_t anchorX, int32_t anchorY, MinMaxRowKernel<T> rowKernel, T** rowPtrs) {
    fusedPairs<Op, T, Ch, h, false, Finite>(pSrc, srcStep, pDst, dstStep, width, height, h, anchorX, anchorY,
                                            rowKernel, rowPtrs,
                                            [&](const T* const* s, const T* const*, T* d0, T* d1, bool large) {
                                                fusedPair<Op, T, Ch, h, Finite>(s, d0, d1, width, anchorX, large);
                                            });
}

// A 32f window of maskW x h pixels (h = 3 or 5, fusedBufferedRowFits): the pairs through stack rows.
template <class Op, int Ch, int h, bool Finite = false>
void fusedRect32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width, int32_t height,
                  int32_t maskW, int32_t anchorX, int32_t anchorY, MinMaxRowKernel<float> rowKernel,
                  float** rowPtrs) {
    fusedPairs<Op, float, Ch, h, true, Finite>(
        pSrc, srcStep, pDst, dstStep, width, height, maskW, anchorX, anchorY, rowKernel, rowPtrs,
        [&](const float* const* s, const float* const* ahead, float* d0, float* d1, bool large) {
            fusedPairBuffered<Op, Ch, h, Finite>(s, ahead, d0, d1, width, maskW, anchorX, large);
        });
}

}  // namespace ozk
