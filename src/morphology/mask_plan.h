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
