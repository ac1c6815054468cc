// The one frame of every smoothing kernel: the source-row table with mirrored rows, the ring of
// horizontally filtered rows and the order in which output rows are made. A policy supplies the
// two passes: row(srcRow, ringRow, slotState, tableIndex) and column(windowRows, workRow).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "frame/saturate.h"
#include "frame/simd.h"
#include "pyramid_kernels/pyramid_down.h"

namespace ozk::pyrdown {

// Index q of a line of n samples mirrored at both ends without repeating the edge (n > reach).
// One fold only: the kernels call this per tap in their rows, where the general rule's loop costs
// more than the fold (border::outsideIndex gives the same index under this bound).
OZK_INLINE int32_t mirror(int32_t q, int32_t n) {
    if (q < 0) return -q;
    if (q > n - 1) return 2 * (n - 1) - q;
    return q;
}

// An integer work value (three fraction bits) as a sample of D: (v + 4) >> 3 limited to D, the
// addition wrapping in 32 bits as the lanes' does.
template <class D>
OZK_INLINE D workToSample(int32_t v) {
    return saturate<D>(int32_t(uint32_t(v) + 4u) >> 3);
}
// (v + 4) >> 3 on four 32-bit work values, before the caller's saturating pack.
OZK_INLINE __m128i workToSample4(__m128i v) { return _mm_srai_epi32(_mm_add_epi32(v, _mm_set1_epi32(4)), 3); }

// Tap d of the 16-bit lane groups (first copy) and of the float groups.
OZK_INLINE int16_t laneTap16(const PyramidDownKernelState* ks, int32_t d) {
    return static_cast<const int16_t*>(ks->laneTaps)[8 * d];
}
OZK_INLINE float laneTap32f(const PyramidDownKernelState* ks, int32_t d) {
    return static_cast<const float*>(ks->laneTaps)[4 * d];
}

// Edge buffers of the any-length kernels: 3r pixels of nc elements each. Left position i holds
// pixel i - r, right position i pixel width - 2r + i, both mirrored.
template <class S, int NC>
OZK_INLINE void fillEdgeBuffers(const S* row, S* left, S* right, int32_t width, int32_t r) {
    for (int32_t i = 0; i < 3 * r; ++i) {
        const int32_t l = mirror(i - r, width), q = mirror(width - 2 * r + i, width);
        for (int c = 0; c < NC; ++c) {
            left[i * NC + c] = row[l * NC + c];
            right[i * NC + c] = row[q * NC + c];
        }
    }
}

template <class P>
void runFrame(P& pol, const typename P::Src* src, int32_t srcStep, typename P::Work* work,
              PyramidDownKernelState* ks, int32_t workStep, int32_t height, int32_t kernelSize,
              int32_t stripFlags, int32_t slot) {
    using S = typename P::Src;
    using R = typename P::Ring;
    const int32_t K = kernelSize, r = K / 2;
    int32_t E = ks->extraRowCount;
    if (E < 0 || !(K + E < height)) E = 0;
    const int32_t n = E + 1;
    PyramidDownKernelState* st = ks->slotTable[slot];
    const void** rows = st->srcRowTable;
    R** ring = reinterpret_cast<R**>(st->filteredRowTable);
    auto rowAt = [&](int32_t y) -> const void* { return src + std::ptrdiff_t(y) * srcStep; };
    auto filter = [&](int32_t j) { pol.row(static_cast<const S*>(rows[j]), ring[j], st, j); };
    auto produce = [&](int32_t y, int32_t first) { pol.column(ring + first, work + std::ptrdiff_t(y) * workStep); };
    auto shiftBy = [&](int32_t s) {
        for (int32_t j = 0; j <= K - 2; ++j) {
            rows[j] = rows[j + s];
            std::swap(ring[j], ring[j + s]);
        }
    };

    if (stripFlags & 1) {
        rows[r] = rowAt(0);
        for (int32_t k = 1; k <= r; ++k) rows[r - k] = rows[r + k] = rowAt(k);
        for (int32_t j = 0; j < E; ++j) rows[K + j] = rowAt(r + 1 + j);
    } else {
        for (int32_t j = 0; j < K + E; ++j) rows[j] = rowAt(j - r);
    }
    for (int32_t j = 0; j < K + E; ++j) filter(j);
    for (int32_t i = 0; i <= E; ++i) produce(i, i);

    int32_t u = n;
    const int32_t limit = (stripFlags & 2) ? height - r - E : height;
    while (u < limit) {
        shiftBy(n);
        for (int32_t j = 0; j <= E; ++j) {
            rows[K - 1 + j] = rowAt(u + r + j);
            filter(K - 1 + j);
        }
        for (int32_t i = 0; i <= E && u + i < height; ++i) produce(u + i, i);
        u += n;
    }
    if (stripFlags & 2) {
        int32_t s = n;  // the first bottom step leaves the last group, later ones one row
        for (int32_t y = u; y < height; ++y) {
            shiftBy(s);
            s = 1;
            const int32_t q = y + r < height ? y + r : 2 * (height - 1) - (y + r);
            rows[K - 1] = rowAt(q);
            filter(K - 1);
            produce(y, 0);
        }
    }
}

// ---- Integer kernels (16u and 8u) ----------------------------------------------------------------
// Horizontal: exact sum of t_d x (pair), shifted right arithmetically by HShift (10 for 16u, 8 for
// 8u), in 64 bits so no tap set can wrap it. Vertical: the float sum in the grouping of the tap
// count (3: f1 D1 + f0 C; 5: f0 C + (f1 D1 + f2 D2); any: f0 C then + f_d D_d outward); block
// elements (the first 8 floor(n / 8)) round s 2^-shift in the current mode, tail elements round
// half up, from the float sum (3, 5 taps) or from the exact integer sum (any length). Both
// saturate to the work type the same way.

// The vertical float grouping of a tap count (3: f1 D1 + f0 C; 5: f0 C + (f1 D1 + f2 D2); any:
// f0 C then + f_d D_d outward) on eight lanes: C() the centre, D(d) the pair sums at distance d,
// f(d) the float taps.
template <int Taps, class CF, class DF, class TF>
OZK_INLINE __m256 verticalSum8(int32_t r, CF C, DF D, TF f) {
    auto mul = [&](int32_t d, __m256 v) { return _mm256_mul_ps(_mm256_set1_ps(f(d)), v); };
    if constexpr (Taps == 3) {
        return _mm256_add_ps(mul(1, D(1)), mul(0, C()));
    } else if constexpr (Taps == 5) {
        return _mm256_add_ps(mul(0, C()), _mm256_add_ps(mul(1, D(1)), mul(2, D(2))));
    } else {
        __m256 s = mul(0, C());
        for (int32_t d = 1; d <= r; ++d) s = _mm256_add_ps(s, mul(d, D(d)));
        return s;
    }
}

template <class S, class W, int NC, int Taps, int HShift>
struct IntPolicy {
    using Src = S;
    using Ring = int32_t;
    using Work = W;
    int32_t width, r, shift;
    float sigma;
    int16_t t[64];
    float f[64];
    const int16_t* tapsAll;
    const float* fAll;
    bool narrow, narrowRing;  // 32-bit horizontal sums; ring values below 2^30

    IntPolicy(const PyramidDownKernelState* ks, int32_t width_, int32_t kernelSize, int32_t shift_)
        : width(width_), r(kernelSize / 2), shift(shift_), sigma(pow2Neg_32f(shift_)) {
        tapsAll = static_cast<const int16_t*>(ks->laneTaps);
        fAll = ks->auxTaps;
        for (int32_t d = 0; d <= r && d < 64; ++d) {
            t[d] = tapsAll[8 * d];
            f[d] = fAll[4 * d];
        }
        const double sums = tapMagnitude() * double(std::numeric_limits<S>::max());
        narrow = sums < 2147483648.0;
        narrowRing = sums / double(1 << HShift) < 1073741824.0;
    }
    OZK_INLINE int32_t tap(int32_t d) const { return d < 64 ? t[d] : tapsAll[8 * d]; }
    OZK_INLINE float ftap(int32_t d) const { return d < 64 ? f[d] : fAll[4 * d]; }

    // Radius, a constant for three and five taps.
    OZK_INLINE int32_t radius() const { return Taps ? Taps / 2 : r; }

    // g(k): the sample k pixels from the centre, in the centre's channel. Acc is int32_t when the
    // tap magnitudes keep every sum inside 32 bits (exact32), else int64_t.
    template <class Acc, class G>
    OZK_INLINE int32_t hsum(G g) const {
        Acc s = Acc(tap(0)) * Acc(g(0));
        for (int32_t d = 1; d <= radius(); ++d) s += Acc(tap(d)) * (Acc(g(-d)) + Acc(g(d)));
        if constexpr (sizeof(Acc) == 4)
            return s >> HShift;
        else
            return saturate<int32_t>(s >> HShift);
    }
    double tapMagnitude() const {
        double total = 0;
        for (int32_t d = 0; d <= r; ++d) total += (d ? 2.0 : 1.0) * std::fabs(double(tap(d)));
        return total;
    }

    void row(const S* p, int32_t* h, PyramidDownKernelState* st, int32_t j) const {
        if (narrow)
            rowWith<int32_t>(p, h, st, j);
        else
            rowWith<int64_t>(p, h, st, j);
    }

    template <class Acc>
    void rowWith(const S* p, int32_t* h, PyramidDownKernelState* st, int32_t j) const {
        const int32_t n = width * NC;
        if constexpr (Taps == 0) {
            S* left = static_cast<S*>(st->leftEdgeTable[j]);
            S* right = static_cast<S*>(st->rightEdgeTable[j]);
            fillEdgeBuffers<S, NC>(p, left, right, width, r);
            for (int32_t x = 0; x < r; ++x)
                for (int c = 0; c < NC; ++c) {
                    const S* lc = left + (x + r) * NC + c;
                    const S* rc = right + (x + r) * NC + c;
                    h[x * NC + c] = hsum<Acc>([&](int32_t k) { return lc[k * NC]; });
                    h[(width - r + x) * NC + c] = hsum<Acc>([&](int32_t k) { return rc[k * NC]; });
                }
        } else {
            for (int32_t i = 0; i < 2 * r; ++i) {
                const int32_t x = i < r ? i : width - 2 * r + i;
                for (int c = 0; c < NC; ++c)
                    h[x * NC + c] = hsum<Acc>([&](int32_t k) { return p[mirror(x + k, width) * NC + c]; });
            }
        }
        int32_t e = r * NC;
        if constexpr (sizeof(S) == 1 && sizeof(Acc) == 4)
            if (r < 64)
                for (; e + 8 <= n - r * NC; e += 8) hsum8(p + e, h + e);
        if constexpr (sizeof(S) == 2 && sizeof(Acc) == 4)
            for (; e + 4 <= n - r * NC; e += 4) hsum4(p + e, h + e);
        for (; e < n - r * NC; ++e) {
            const S* pc = p + e;
            h[e] = hsum<Acc>([&](int32_t k) { return pc[k * NC]; });
        }
    }

    // hsum of eight 8u interior elements at pc with 32-bit sums: each pair sum of samples fits 16
    // bits, so two taps at a time come from one multiply-add on 16-bit lanes; the products and
    // their sums are exact, hence the same as hsum's.
    OZK_INLINE void hsum8(const uint8_t* pc, int32_t* h) const {
        const int32_t R = radius();
        auto at = [&](int32_t k) { return simd::load8As16(pc + k * NC); };
        auto pairSum = [&](int32_t d) { return d == 0 ? at(0) : _mm_add_epi16(at(-d), at(d)); };
        __m128i lo = _mm_setzero_si128(), hi = _mm_setzero_si128();
        for (int32_t d = 0; d <= R; d += 2) {
            const __m128i u = pairSum(d);
            const __m128i v = d + 1 <= R ? pairSum(d + 1) : _mm_setzero_si128();
            const __m128i taps = simd::splatPair16(tap(d), d + 1 <= R ? tap(d + 1) : 0);
            lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(u, v), taps));
            hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(u, v), taps));
        }
        simd::storeu(h, _mm_srai_epi32(lo, HShift));
        simd::storeu(h + 4, _mm_srai_epi32(hi, HShift));
    }

    // hsum of four 16u interior elements at pc with 32-bit sums: the pair sums and products in
    // 32-bit lanes, exact (every sum stays inside 32 bits), so the same as hsum's.
    OZK_INLINE void hsum4(const uint16_t* pc, int32_t* h) const {
        const int32_t R = radius();
        auto at = [&](int32_t k) { return simd::load4i32(pc + k * NC); };
        __m128i s = _mm_mullo_epi32(at(0), _mm_set1_epi32(tap(0)));
        for (int32_t d = 1; d <= R; ++d)
            s = _mm_add_epi32(s, _mm_mullo_epi32(_mm_add_epi32(at(-d), at(d)), _mm_set1_epi32(tap(d))));
        simd::storeu(h, _mm_srai_epi32(s, HShift));
    }

    OZK_INLINE float floatSum(int32_t* const* F, int32_t e) const {
        const int32_t C = F[r][e];
        auto D = [&](int32_t d) { return float(int64_t(F[r - d][e]) + int64_t(F[r + d][e])); };
        if constexpr (Taps == 3) return f[1] * D(1) + f[0] * float(C);
        if constexpr (Taps == 5) return f[0] * float(C) + (f[1] * D(1) + f[2] * D(2));
        float s = f[0] * float(C);
        for (int32_t d = 1; d <= r; ++d) s = s + ftap(d) * D(d);
        return s;
    }

    OZK_INLINE W blockValue(float s) const {
        float v = s * sigma;
        if constexpr (sizeof(W) == 2) {
            return W(clampRoundHighFirst<int16_t>(v));
        } else {
            if (v >= 2147483648.0f) return INT32_MAX;
            if (v < -2147483648.0f) return INT32_MIN;
            return W(roundCurrent(v));
        }
    }

    // Eight block elements at e: the pair sums in 32-bit lanes (exact while the ring values stay
    // below 2^30, `narrowRing`), the float grouping of floatSum, then blockValue's rounding before
    // the narrowing to W (32-bit lanes; INT32_MAX where the value reaches 2^31).
    OZK_INLINE __m256i blockLanes(int32_t* const* F, int32_t e) const {
        auto ld = [&](int32_t row, int32_t half) { return simd::loadu(F[row] + e + 4 * half); };
        auto C = [&]() { return simd::toFloat8(ld(r, 0), ld(r, 1)); };
        auto D = [&](int32_t d) {
            return simd::toFloat8(_mm_add_epi32(ld(r - d, 0), ld(r + d, 0)), _mm_add_epi32(ld(r - d, 1), ld(r + d, 1)));
        };
        const __m256 s = verticalSum8<Taps>(r, C, D, [&](int32_t d) { return ftap(d); });
        __m256 v = _mm256_mul_ps(s, _mm256_set1_ps(sigma));
        if constexpr (sizeof(W) == 2) {
            return clampRound8<int16_t>(v);
        } else {
            // Out of range converts to INT32_MIN: take INT32_MAX where v >= 2^31.
            const __m256i q = simd::roundToInt8(v);
            const __m256 big = _mm256_cmp_ps(v, _mm256_set1_ps(2147483648.0f), _CMP_GE_OQ);
            return _mm256_castps_si256(
                simd::select8f(big, _mm256_castsi256_ps(_mm256_set1_epi32(INT32_MAX)), _mm256_castsi256_ps(q)));
        }
    }
    OZK_INLINE void block8(int32_t* const* F, W* out, int32_t e) const {
        const __m256i q = blockLanes(F, e);
        if constexpr (sizeof(W) == 2) {
            simd::storeu(out + e, simd::packSat32s16s(simd::lo128(q), simd::hi128(q)));
        } else {
            simd::storeu(out + e, simd::lo128(q));
            simd::storeu(out + e + 4, simd::hi128(q));
        }
    }

    // A tail element: rounded half up, from the float sum (3, 5 taps) or the exact sum (any length).
    OZK_INLINE W tailValue(int32_t* const* F, int32_t e) const {
        if constexpr (Taps != 0) {
            const double half = double(int64_t(1) << (shift - 1)), scale = 1.0 / double(int64_t(1) << shift);
            const double q = std::floor((double(floatSum(F, e)) + half) * scale);
            return q >= double(std::numeric_limits<W>::max())   ? std::numeric_limits<W>::max()
                   : q <= double(std::numeric_limits<W>::min()) ? std::numeric_limits<W>::min()
                                                                 : W(int64_t(q));
        } else {
            int64_t T = int64_t(tap(0)) * F[r][e];
            for (int32_t d = 1; d <= r; ++d) T += int64_t(tap(d)) * (int64_t(F[r - d][e]) + int64_t(F[r + d][e]));
            return saturate<W>((T + (int64_t(1) << (shift - 1))) >> shift);
        }
    }

    void column(int32_t* const* F, W* out) const {
        const int32_t n = width * NC, nb = n & ~7;
        int32_t e = 0;
        if (narrowRing)
            for (; e < nb; e += 8) block8(F, out, e);
        for (; e < nb; ++e) out[e] = blockValue(floatSum(F, e));
        for (; e < n; ++e) out[e] = tailValue(F, e);
    }
};

// Runs a policy through the frame with the kernel's eleven arguments.
template <class P>
OZK_INLINE void runKernel(const typename P::Src* src, int32_t srcStep, typename P::Work* work,
                          PyramidDownKernelState* ks, int32_t workStep, int32_t width, int32_t height,
                          int32_t kernelSize, int32_t shift, int32_t stripFlags, int32_t slot) {
    P pol(ks, width, kernelSize, shift);
    runFrame(pol, src, srcStep, work, ks, workStep, height, kernelSize, stripFlags, slot);
}

}  // namespace ozk::pyrdown
