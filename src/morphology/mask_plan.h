// Shared column maxima for the member-only general-mask rows. A structuring element whose mask
// columns repeat the same set of rows (an ellipse, a disc, a cross with a thick bar) folds each
// such set once per position instead of once per column:
//
//   pass 1  for every row set used by two or more columns (and worth it), the element-wise
//           extreme of those window rows, over the chunk's window bytes, into a chunk buffer;
//           a set that contains a smaller buffered set starts from that buffer;
//   pass 2  every output block folds one load per term: a buffer at the column's offset, or a
//           window row at the column's offset for the columns that are not buffered.
//
// The row is taken in chunks of kChunk output bytes (the last chunk takes up to 1.5 kChunk), so
// the buffers stay in the first-level cache. Loads read exactly the bytes of the window that the
// chunk needs: window row bytes c0 .. c0 + n + (maskWidth - 1) x pixelBytes - 1 for output bytes
// c0 .. c0 + n - 1. The extreme is taken over the members in another order than the definition's,
// which integer extremes do not notice; the float rows check their windows first.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <utility>

#include "frame/common.h"

namespace ozk::maskplan {

constexpr int32_t kMaxRows = 64;
constexpr int32_t kMaxColumns = 64;
constexpr int32_t kMaxBuffers = 8;
constexpr int32_t kMaxTerms = 192;
// Output bytes per chunk: a multiple of every pixel size (1, 2, 3, 4, 12, 16 bytes) and of 32.
constexpr int32_t kChunk = 1152;
constexpr int32_t kLongestChunk = kChunk + kChunk / 2;

struct Plan {
    int32_t buffers = 0;
    int32_t from[kMaxBuffers];          // the buffer this one extends, or -1
    int32_t rowBegin[kMaxBuffers + 1];  // rows added by buffer b: rows[rowBegin[b] .. rowBegin[b + 1])
    int16_t rows[kMaxBuffers * kMaxRows];
    int32_t terms = 0;
    int16_t termBuffer[kMaxTerms];  // the buffer of a term, or -1 for a window row
    int16_t termRow[kMaxTerms];
    int16_t termColumn[kMaxTerms];
};

// Members as mask columns from the 16-byte mask vectors: bit i of column[j] set when the vector
// of mask row i, column j is `pass` in every byte; false when a vector is neither `pass` nor
// `none`, or the mask is larger than a plan takes.
inline bool memberColumns(const void* vectors, int32_t maskWidth, int32_t maskHeight, __m128i pass, __m128i none,
                          uint64_t* column) {
    if (maskWidth > kMaxColumns || maskHeight > kMaxRows) return false;
    const std::ptrdiff_t rowBytes = std::ptrdiff_t(maskWidth) * 16;
    int bad = 0;
    for (int32_t j = 0; j < maskWidth; ++j) {
        const uint8_t* v = static_cast<const uint8_t*>(vectors) + std::ptrdiff_t(j) * 16;
        uint64_t bits = 0;
        for (int32_t i = 0; i < maskHeight; ++i, v += rowBytes) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
            const int isPass = _mm_movemask_epi8(_mm_cmpeq_epi8(x, pass)) == 0xFFFF;
            const int isNone = _mm_movemask_epi8(_mm_cmpeq_epi8(x, none)) == 0xFFFF;
            bad |= (isPass | isNone) ^ 1;
            bits |= uint64_t(isPass) << i;
        }
        column[j] = bits;
    }
    return bad == 0;
}

// The plan of the member columns (bit i of column[j]: mask row i, column j is a member); false
// when it needs more terms than a plan holds.
inline bool build(int32_t maskWidth, const uint64_t* column, Plan& p) {
    // Distinct row sets and how many columns use each.
    uint64_t sets[kMaxColumns];
    int32_t uses[kMaxColumns];
    int32_t distinct = 0;
    for (int32_t j = 0; j < maskWidth; ++j) {
        if (column[j] == 0) continue;
        int32_t k = 0;
        while (k < distinct && sets[k] != column[j]) ++k;
        if (k == distinct) sets[distinct] = column[j], uses[distinct++] = 0;
        ++uses[k];
    }
    // Buffered sets: a buffer of r rows used by c columns costs r + 2c (loads, folds and the store)
    // against 2rc in place; the smallest sets first, so larger ones can start from them.
    uint64_t buffered[kMaxBuffers];
    int32_t nb = 0;
    for (;;) {
        int32_t best = -1, bestRows = 0;
        for (int32_t k = 0; k < distinct; ++k) {
            const int32_t r = __builtin_popcountll(sets[k]), c = uses[k];
            if (c < 2 || r < 2 || (r == 2 && c == 2)) continue;
            bool taken = false;
            for (int32_t b = 0; b < nb; ++b) taken = taken || buffered[b] == sets[k];
            if (!taken && (best < 0 || r < bestRows)) best = k, bestRows = r;
        }
        if (best < 0 || nb == kMaxBuffers) break;
        buffered[nb++] = sets[best];
    }
    // The largest buffered proper subset of a row set, or -1.
    auto largestSubset = [&](uint64_t set, int32_t below) {
        int32_t q = -1, qRows = 0;
        for (int32_t b = 0; b < below; ++b)
            if (buffered[b] != set && (buffered[b] & ~set) == 0 && __builtin_popcountll(buffered[b]) > qRows)
                q = b, qRows = __builtin_popcountll(buffered[b]);
        return q;
    };
    auto rowsOf = [](uint64_t set, auto&& add) {
        for (; set != 0; set &= set - 1) add(int16_t(__builtin_ctzll(set)));
    };
    int32_t nr = 0;
    p.buffers = nb;
    for (int32_t b = 0; b < nb; ++b) {
        const int32_t q = largestSubset(buffered[b], b);
        p.from[b] = q;
        p.rowBegin[b] = nr;
        rowsOf(q < 0 ? buffered[b] : buffered[b] & ~buffered[q], [&](int16_t i) { p.rows[nr++] = i; });
    }
    p.rowBegin[nb] = nr;

    int32_t nt = 0;
    bool fits = true;
    auto term = [&](int32_t buffer, int16_t row, int32_t j) {
        if (nt == kMaxTerms) {
            fits = false;
            return;
        }
        p.termBuffer[nt] = int16_t(buffer);
        p.termRow[nt] = row;
        p.termColumn[nt++] = int16_t(j);
    };
    for (int32_t j = 0; j < maskWidth; ++j) {
        if (column[j] == 0) continue;
        int32_t own = -1;
        for (int32_t b = 0; b < nb; ++b)
            if (buffered[b] == column[j]) own = b;
        if (own >= 0) {
            term(own, 0, j);
            continue;
        }
        const int32_t q = largestSubset(column[j], nb);
        if (q >= 0) term(q, 0, j);
        rowsOf(q < 0 ? column[j] : column[j] & ~buffered[q], [&](int16_t i) { term(-1, i, j); });
    }
    p.terms = nt;
    return fits;
}

// The row from a plan over `bytes` output bytes (at least one vector), pixelBytes bytes a mask
// column. V supplies the vector: Vec, kBytes, load, store, fold (the extreme), init (the
// starting value, for a plan without terms) and finish (applied before the store).
// chunk(c0, n) runs before each chunk of output bytes c0 .. c0 + n - 1 and returns false when it
// has made that chunk itself.
template <class V, class Chunk>
void runPlan(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t bytes, int32_t pixelBytes,
             int32_t maskWidth, const Plan& p, Chunk&& chunk) {
    using Vec = typename V::Vec;
    constexpr int32_t K = V::kBytes;
    constexpr int32_t kBufferBytes = kLongestChunk + (kMaxColumns - 1) * 16 + 32;
    alignas(32) uint8_t buffer[kMaxBuffers][kBufferBytes];
    const std::ptrdiff_t tail = std::ptrdiff_t(maskWidth - 1) * pixelBytes;
    const uint8_t* terms[kMaxTerms];

    for (int32_t c0 = 0; c0 < bytes;) {
        const int32_t n = bytes - c0 <= kLongestChunk ? bytes - c0 : kChunk;
        if (chunk(c0, n)) {
            const uint8_t* window = src + c0;
            const int32_t R = int32_t(n + tail);
            // Pass 1: the buffered row sets over the chunk's window bytes (last block moved back).
            for (int32_t b = 0; b < p.buffers; ++b) {
                const int16_t* rows = p.rows + p.rowBegin[b];
                const int32_t nr = p.rowBegin[b + 1] - p.rowBegin[b];
                const uint8_t* start = p.from[b] >= 0 ? buffer[p.from[b]] : nullptr;
                uint8_t* out = buffer[b];
                auto at = [&](int32_t x) {
                    Vec a;
                    int32_t k = 0;
                    if (start) a = V::load(start + x);
                    else a = V::load(window + std::ptrdiff_t(rows[k++]) * srcStep + x);
                    for (; k < nr; ++k) a = V::fold(a, V::load(window + std::ptrdiff_t(rows[k]) * srcStep + x));
                    V::store(out + x, a);
                };
                int32_t x = 0;
                for (; R - x >= 2 * K; x += 2 * K) {
                    Vec a0, a1;
                    int32_t k = 0;
                    if (start) {
                        a0 = V::load(start + x);
                        a1 = V::load(start + x + K);
                    } else {
                        const uint8_t* r = window + std::ptrdiff_t(rows[k++]) * srcStep + x;
                        a0 = V::load(r);
                        a1 = V::load(r + K);
                    }
                    for (; k < nr; ++k) {
                        const uint8_t* r = window + std::ptrdiff_t(rows[k]) * srcStep + x;
                        a0 = V::fold(a0, V::load(r));
                        a1 = V::fold(a1, V::load(r + K));
                    }
                    V::store(out + x, a0);
                    V::store(out + x + K, a1);
                }
                if (x < R) at(R - x >= K ? x : R - K);
                if (R - x > K) at(R - K);
            }
            // Pass 2: one load per term.
            for (int32_t k = 0; k < p.terms; ++k) {
                const uint8_t* base = p.termBuffer[k] >= 0 ? buffer[p.termBuffer[k]]
                                                           : window + std::ptrdiff_t(p.termRow[k]) * srcStep;
                terms[k] = base + std::ptrdiff_t(p.termColumn[k]) * pixelBytes;
            }
            uint8_t* out = dst + c0;
            const int32_t nt = p.terms;
            auto block = [&](int32_t b) {
                Vec a = nt > 0 ? V::load(terms[0] + b) : V::init();
                for (int32_t k = 1; k < nt; ++k) a = V::fold(a, V::load(terms[k] + b));
                V::store(out + b, V::finish(a));
            };
            int32_t b = 0;
            if (nt > 0)
                for (; n - b >= 4 * K; b += 4 * K) {
                    const uint8_t* t = terms[0] + b;
                    Vec a0 = V::load(t), a1 = V::load(t + K), a2 = V::load(t + 2 * K), a3 = V::load(t + 3 * K);
                    for (int32_t k = 1; k < nt; ++k) {
                        t = terms[k] + b;
                        a0 = V::fold(a0, V::load(t));
                        a1 = V::fold(a1, V::load(t + K));
                        a2 = V::fold(a2, V::load(t + 2 * K));
                        a3 = V::fold(a3, V::load(t + 3 * K));
                    }
                    V::store(out + b, V::finish(a0));
                    V::store(out + b + K, V::finish(a1));
                    V::store(out + b + 2 * K, V::finish(a2));
                    V::store(out + b + 3 * K, V::finish(a3));
                }
            for (; n - b >= K; b += K) block(b);
            if (b < n) block(n - K);
        }
        c0 += n;
    }
}

}  // namespace ozk::maskplan

namespace ozk::maskplan {

// The row (bytes output bytes, pixelBytes a mask column) through a plan when every vector is
// `pass` (member) or `none` (non-member) in every byte and the mask and row suit a plan; false,
// with nothing written, otherwise. V and chunk as for runPlan.
template <class V, class Chunk>
bool planRow(const uint8_t* src, int32_t srcStep, uint8_t* dst, int64_t bytes, int32_t pixelBytes,
             const void* vectors, int32_t maskWidth, int32_t maskHeight, __m128i pass, __m128i none, Chunk&& chunk) {
    if (bytes < V::kBytes || bytes > INT32_MAX) return false;
    uint64_t column[kMaxColumns];
    Plan plan;
    if (!memberColumns(vectors, maskWidth, maskHeight, pass, none, column) || !build(maskWidth, column, plan))
        return false;
    runPlan<V>(src, srcStep, dst, int32_t(bytes), pixelBytes, maskWidth, plan, chunk);
    return true;
}

}  // namespace ozk::maskplan

namespace ozk::maskplan {

// Member-only masks of a compiled pattern (the 3x3 cross, the 5x5 ellipse and cross, the 7x7
// disc): the pattern gives the row set of every mask column (sets numbered in order of first use)
// and how many rows each set adds to the one before it, which it contains; which rows they are is
// read from the mask. Each vector block of window positions folds the window rows of every set
// once, and the mask columns take their set's extremes at the column's byte offset by shifts of
// consecutive blocks held in registers: one load per window row and block instead of one per
// member. The shifts reach (maskWidth - 1) x pixelBytes <= two vectors ahead.

constexpr int32_t kRegMaxSets = 3;

// The sets of every column of the compiled patterns and the rows each set adds.
struct RegPatternCross3 {
    static constexpr int kWidth = 3, kSets = 2, kRows = 3;
    static constexpr int kSet[3] = {0, 1, 0};
    static constexpr int kAdds[2] = {1, 2};
};
struct RegPatternEllipse5 {
    static constexpr int kWidth = 5, kSets = 2, kRows = 5;
    static constexpr int kSet[5] = {0, 0, 1, 0, 0};
    static constexpr int kAdds[2] = {3, 2};
};
struct RegPatternDisc7 {
    static constexpr int kWidth = 7, kSets = 3, kRows = 7;
    static constexpr int kSet[7] = {0, 1, 1, 2, 1, 1, 0};
    static constexpr int kAdds[3] = {3, 2, 2};
};

// The row sets of the member columns: the set of every column, the rows each set adds to the one
// before it (which must contain it), their byte offsets in the window in that order; false when a
// column has no member, the columns use more than kRegMaxSets sets or a set does not contain the
// one before it.
struct RegSets {
    int32_t sets = 0;
    int32_t set[kMaxColumns];
    int32_t adds[kRegMaxSets];
    std::ptrdiff_t offsets[kRegMaxSets * kMaxRows];
};
inline bool regSets(const uint64_t* column, int32_t maskWidth, int32_t srcStep, RegSets& rs) {
    uint64_t sets[kRegMaxSets];
    int32_t n = 0;
    for (int32_t j = 0; j < maskWidth; ++j) {
        if (column[j] == 0) return false;
        int32_t k = 0;
        while (k < n && sets[k] != column[j]) ++k;
        if (k == n) {
            if (n == kRegMaxSets || (n > 0 && (sets[n - 1] & ~column[j]) != 0)) return false;
            sets[n++] = column[j];
        }
        rs.set[j] = k;
    }
    int32_t nr = 0;
    rs.sets = n;
    for (int32_t s = 0; s < n; ++s) {
        rs.adds[s] = 0;
        for (uint64_t b = s > 0 ? sets[s] & ~sets[s - 1] : sets[s]; b != 0; b &= b - 1, ++rs.adds[s])
            rs.offsets[nr++] = std::ptrdiff_t(__builtin_ctzll(b)) * srcStep;
    }
    return true;
}
template <class Pat>
bool regMatches(const RegSets& rs, int32_t maskWidth) {
    if (maskWidth != Pat::kWidth || rs.sets != Pat::kSets) return false;
    for (int j = 0; j < Pat::kWidth; ++j)
        if (rs.set[j] != Pat::kSet[j]) return false;
    for (int s = 0; s < Pat::kSets; ++s)
        if (rs.adds[s] != Pat::kAdds[s]) return false;
    return true;
}

template <int N, class F>
OZK_INLINE void unrolled(F&& f) {
    [&]<int... i>(std::integer_sequence<int, i...>) __attribute__((always_inline)) {
        (f.template operator()<i>(), ...);
    }(std::make_integer_sequence<int, N>{});
}

// The row (bytes output bytes, at least one vector) of pattern Pat over columns of P bytes. V
// supplies the vector as for runPlan (Vec, kBytes, load, store, fold, init, finish) and
// shift<R>(hi, lo): the vector R bytes into the pair lo, hi (R a multiple of the element size).
// Blocks start on vector boundaries of the destination where its elements allow (the first one
// where it lies); each reads only the window bytes its outputs need.
template <class V, class Pat, int P, class Elem>
void regRow(const uint8_t* src, uint8_t* dst, int32_t bytes, const RegSets& rs) {
    using Vec = typename V::Vec;
    constexpr int K = V::kBytes;
    constexpr int NS = Pat::kSets, MW = Pat::kWidth;
    constexpr int kSpan = (MW - 1) * P;
    constexpr int KB = (kSpan + K - 1) / K + 1;  // blocks of window positions held per set
    static_assert(kSpan <= 2 * K);
    std::ptrdiff_t off[Pat::kRows];
    for (int k = 0; k < Pat::kRows; ++k) off[k] = rs.offsets[k];
    // Extremes of every set over the K window bytes from p.
    auto sets = [&](const uint8_t* p, Vec (&v)[NS]) __attribute__((always_inline)) {
        unrolled<NS>([&]<int s>() __attribute__((always_inline)) {
            constexpr int first = [] {
                int b = 0;
                for (int t = 0; t < s; ++t) b += Pat::kAdds[t];
                return b;
            }();
            Vec a = s == 0 ? V::load(p + off[first]) : v[s > 0 ? s - 1 : 0];
            unrolled<Pat::kAdds[s] - (s == 0)>([&]<int k>() __attribute__((always_inline)) {
                a = V::fold(a, V::load(p + off[first + (s == 0) + k]));
            });
            v[s] = a;
        });
    };
    // One output block from window blocks w[s][0 .. KB - 1].
    auto out = [&](Vec (&w)[NS][KB]) __attribute__((always_inline)) {
        Vec acc = w[Pat::kSet[0]][0];
        unrolled<MW - 1>([&]<int i>() __attribute__((always_inline)) {
            constexpr int j = i + 1, o = j * P, set = Pat::kSet[j];
            acc = V::fold(acc, V::template shift<o % K>(w[set][o / K + (o % K != 0)], w[set][o / K]));
        });
        return V::finish(acc);
    };
    // One block at byte x straight from the window rows (the ends of the row): each column's set
    // at the column's offset.
    auto direct = [&](int32_t x) __attribute__((always_inline)) {
        Vec acc = V::init();
        unrolled<MW>([&]<int j>() __attribute__((always_inline)) {
            Vec v[NS];
            sets(src + x + j * P, v);
            acc = V::fold(acc, v[Pat::kSet[j]]);
        });
        V::store(dst + x, V::finish(acc));
    };
    // Blocks in registers while their last window block lies inside the window.
    const int32_t R = bytes + kSpan;
    int32_t x = 0;
    const int32_t skip = elementsToAligned<K>(reinterpret_cast<Elem*>(dst)) * int32_t(sizeof(Elem));
    if (skip != 0) direct(0), x = skip;
    if (x + K * KB <= R) {
        Vec w[NS][KB];
        unrolled<KB - 1>([&]<int b>() __attribute__((always_inline)) {
            Vec v[NS];
            sets(src + x + K * b, v);
            for (int s = 0; s < NS; ++s) w[s][b] = v[s];
        });
        for (; x + K * KB <= R; x += K) {
            Vec v[NS];
            sets(src + x + K * (KB - 1), v);
            for (int s = 0; s < NS; ++s) w[s][KB - 1] = v[s];
            V::store(dst + x, out(w));
            for (int s = 0; s < NS; ++s)
                for (int b = 0; b + 1 < KB; ++b) w[s][b] = w[s][b + 1];
        }
    }
    for (; bytes - x >= K; x += K) direct(x);
    if (x < bytes) direct(bytes - K);
}

// The row sets of a member-only mask (vectors `pass` or `none` in every byte) of a width some
// pattern has; false otherwise.
inline bool regSetsOf(const void* vectors, int32_t srcStep, int32_t maskWidth, int32_t maskHeight, __m128i pass,
                      __m128i none, RegSets& rs) {
    if (maskWidth != 3 && maskWidth != 5 && maskWidth != 7) return false;
    uint64_t column[kMaxColumns];
    return memberColumns(vectors, maskWidth, maskHeight, pass, none, column) && regSets(column, maskWidth, srcStep, rs);
}

// Runs the row through the compiled pattern the sets match, columns of P bytes, when the shifts
// reach at most two vectors; false, with nothing written, otherwise.
template <class V, int P, class Elem>
OZK_INLINE bool regPatternRow(const uint8_t* src, uint8_t* dst, int32_t bytes, int32_t maskWidth, const RegSets& rs) {
    if (regMatches<RegPatternCross3>(rs, maskWidth)) return regRow<V, RegPatternCross3, P, Elem>(src, dst, bytes, rs), true;
    if constexpr (4 * P <= 2 * V::kBytes)
        if (regMatches<RegPatternEllipse5>(rs, maskWidth))
            return regRow<V, RegPatternEllipse5, P, Elem>(src, dst, bytes, rs), true;
    if constexpr (6 * P <= 2 * V::kBytes)
        if (regMatches<RegPatternDisc7>(rs, maskWidth))
            return regRow<V, RegPatternDisc7, P, Elem>(src, dst, bytes, rs), true;
    return false;
}

}  // namespace ozk::maskplan
