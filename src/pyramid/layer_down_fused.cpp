// The fused 8u one-channel layer-down at a fractional rate: each source row is filtered once into
// a short ring of 16-bit rows, smoothed rows are made from the ring and resampled along the row
// at once, and each destination row comes from the last two resampled rows. Nothing of the
// source size is written, and every value is the one of the separate passes (smoothing kernel,
// then resampleWork): where the taps keep every sum exact, integer sums give the very floats the
// kernel forms; elsewhere the kernel's own float grouping runs on the ring's values.
#include <immintrin.h>

#include <cmath>
#include <cstdint>

#include "frame/saturate.h"
#include "frame/simd.h"
#include "pyramid/layer_state.h"
#include "pyramid/resample.h"
#include "pyramid_kernels/down_frame.h"
#include "pyramid_kernels/pyramid_down.h"

namespace ozk::pyr {
namespace {

constexpr int32_t kFusedMaxRadius = 8;
constexpr int32_t kRowShift = 8;  // the 8u horizontal shift of the smoothing kernels

// Taps (centre first) and which form of the passes they allow.
struct FusedTaps {
    int16_t t[kFusedMaxRadius + 1];   // the normalised taps
    int16_t tz[kFusedMaxRadius + 1];  // the same over 2^z, their common power of two
    float f[kFusedMaxRadius + 1];     // the taps as floats (the smoothing kernel's vertical taps)
    int32_t z;
    bool nonNegative;  // every tap >= 0: every smoothed and resampled value is >= 0
    bool exact;        // the integer form below holds; else the kernel's float grouping runs
};

int32_t trailingZeros(int32_t v) {
    int32_t n = 0;
    while (n < 15 && (v & 1) == 0) {
        v >>= 1;
        ++n;
    }
    return n;
}

// Every form: the horizontal sum S of a row is exact in 32 bits and its value h = S >> 8 lies
// within +-bound, whose pair sums fit 16 bits (the ring holds 16-bit values). The exact form
// also needs: every partial sum of the vertical taps times those a multiple of 2^z below
// 2^(24 + z), so single precision holds each exactly whatever the grouping; the work values
// inside 16 bits before any clamp; and the row sum over 2^z inside 16-bit lanes.
bool planTaps(const PyramidDownKernelState* ks, int32_t r, int32_t shift, FusedTaps& T) {
    if (r < 1 || r > kFusedMaxRadius || shift < 1 || shift > 30) return false;
    int64_t A = 0;
    int32_t z = 15;
    T.nonNegative = true;
    for (int32_t d = 0; d <= r; ++d) {
        const int32_t t = pyrdown::laneTap16(ks, d);
        T.t[d] = int16_t(t);
        T.f[d] = ks->auxTaps[4 * d];
        T.nonNegative &= t >= 0;
        A += (d ? 2 : 1) * int64_t(t < 0 ? -t : t);
        if (t != 0) {
            const int32_t tzs = trailingZeros(t);
            z = tzs < z ? tzs : z;
        }
    }
    const int64_t bound = (255 * A + 255) / 256;
    if (2 * bound > 32767) return false;
    T.z = z;
    T.exact = A * bound < (int64_t(1) << 31) && A * bound < (int64_t(1) << (24 + z)) &&
              A * bound < (int64_t(32767) << shift) && 255 * (A >> z) <= 32767;
    for (int32_t d = 0; d <= r; ++d) {
        T.tz[d] = int16_t(T.t[d] >> z);
        T.exact &= T.tz[d] >= -128 && T.tz[d] <= 127;  // not with the bound above; kept as a guard
    }
    return true;
}

// ---- Row pass: h[x] = (t0 p[x] + sum t_d (p[x - d] + p[x + d])) >> 8, mirrored at the ends ----

// Channel c of pixel x of an NC-channel row.
template <int R, int NC>
OZK_INLINE int16_t rowValue(const uint8_t* p, int32_t x, int32_t c, int32_t w, const FusedTaps& T) {
    auto at = [&](int32_t q) { return int32_t(p[pyrdown::mirror(q, w) * NC + c]); };
    int32_t s = int32_t(T.t[0]) * at(x);
    for (int32_t d = 1; d <= R; ++d) s += int32_t(T.t[d]) * (at(x - d) + at(x + d));
    return int16_t(s >> kRowShift);
}

// Sixteen interior elements (from element x; the pixels NC elements apart) at a time in 16-bit
// lanes: the sum over 2^z is exact there (its bound keeps every partial sum inside 16 bits), and
// (sum 2^z) >> 8 is that sum shifted by z - 8. The taps over 2^z fit a signed byte (their
// magnitudes add up to at most 128), so neighbouring byte pairs at offsets (-R, -R + 1),
// (-R + 2, -R + 3), ... take one multiply-add each; a pair's sum stays under the same bound and
// does not saturate.
template <int R, int NC>
OZK_INLINE void rowInteriorExact(const uint8_t* p, int16_t* h, int32_t& x, int32_t n, const FusedTaps& T) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i up = _mm_cvtsi32_si128(T.z >= kRowShift ? T.z - kRowShift : 0);
    const __m128i down = _mm_cvtsi32_si128(T.z >= kRowShift ? 0 : kRowShift - T.z);
    auto tzAt = [&](int32_t k) { return int32_t(T.tz[k < 0 ? -k : k]); };
    __m128i tap[R + 1];
    for (int32_t q = 0; q <= R; ++q) {
        const int32_t k = -R + 2 * q;  // pair (k, k + 1); the last pair's second tap is 0
        const int32_t a = tzAt(k), b = k + 1 <= R ? tzAt(k + 1) : 0;
        tap[q] = _mm_set1_epi16(int16_t((a & 0xFF) | ((b & 0xFF) << 8)));
    }
    for (; x + 16 + R * NC <= n; x += 16) {
        __m128i lo = zero, hi = zero;
        for (int32_t q = 0; q <= R; ++q) {
            const int32_t k = -R + 2 * q;
            const __m128i a = simd::loadu(p + x + k * NC);
            const __m128i b = k + 1 <= R ? simd::loadu(p + x + (k + 1) * NC) : zero;
            lo = _mm_add_epi16(lo, _mm_maddubs_epi16(_mm_unpacklo_epi8(a, b), tap[q]));
            hi = _mm_add_epi16(hi, _mm_maddubs_epi16(_mm_unpackhi_epi8(a, b), tap[q]));
        }
        lo = _mm_sra_epi16(_mm_sll_epi16(lo, up), down);
        hi = _mm_sra_epi16(_mm_sll_epi16(hi, up), down);
        simd::storeu(h + x, lo);
        simd::storeu(h + x + 8, hi);
    }
}

// Other taps: the pair sums of samples (16 bits) times two taps at a time in one multiply-add on
// 32-bit sums, as the smoothing kernel's eight-lane rows; h fits 16 bits.
template <int R, int NC>
OZK_INLINE void rowInteriorWide(const uint8_t* p, int16_t* h, int32_t& x, int32_t n, const FusedTaps& T) {
    constexpr int32_t P = R / 2 + 1;
    __m128i taps[P];
    for (int32_t q = 0; q < P; ++q) taps[q] = simd::splatPair16(T.t[2 * q], 2 * q + 1 <= R ? T.t[2 * q + 1] : int16_t(0));
    for (; x + 8 + R * NC <= n; x += 8) {
        auto at = [&](int32_t k) { return simd::load8As16(p + x + k * NC); };
        auto pairSum = [&](int32_t d) {
            if (d > R) return _mm_setzero_si128();
            return d == 0 ? at(0) : _mm_add_epi16(at(-d), at(d));
        };
        __m128i lo = _mm_setzero_si128(), hi = _mm_setzero_si128();
        for (int32_t q = 0; q < P; ++q) {
            const __m128i u = pairSum(2 * q), v = pairSum(2 * q + 1);
            lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(u, v), taps[q]));
            hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(u, v), taps[q]));
        }
        simd::storeu(h + x, _mm_packs_epi32(_mm_srai_epi32(lo, kRowShift), _mm_srai_epi32(hi, kRowShift)));
    }
}

// One row of w pixels of NC channels: the first and last R pixels mirrored, the elements between
// them in lanes, element by element where the lanes do not reach.
template <int R, int NC>
void fusedRow(const uint8_t* p, int16_t* h, int32_t w, const FusedTaps& T) {
    const int32_t n = w * NC;
    for (int32_t e = 0; e < R * NC; ++e) h[e] = rowValue<R, NC>(p, e / NC, e % NC, w, T);
    int32_t e = R * NC;
    if (T.exact)
        rowInteriorExact<R, NC>(p, h, e, n, T);
    else
        rowInteriorWide<R, NC>(p, h, e, n, T);
    for (; e < n; ++e) h[e] = rowValue<R, NC>(p, e / NC, e % NC, w, T);
}

// ---- Column pass: the kernel's work values from the ring window (K rows, centre R) ----------------
// Elements of the first 8 floor(w / 8) round s 2^-shift in the current mode, the others round
// half up; both saturate to 16 bits. The exact form takes s as the integer sum X (the float sum
// is X exactly); the other forms the smoothing kernel's float grouping of its tap count (3:
// f1 D1 + f0 C; 5: f0 C + (f1 D1 + f2 D2); any: f0 C then + f_d D_d outward), whose half-up tail
// comes from the float sum (3, 5 taps) or from the exact sum (any length).

template <int R, bool Exact>
OZK_INLINE __m128i columnBlock(const __m128i* v, const __m128i* pairTaps, const FusedTaps& T, __m128 sigma) {
    if constexpr (Exact) {
        constexpr int32_t P = R / 2 + 1;  // tap pairs (C, D1), (D2, D3), ...
        auto D = [&](int32_t d) {
            if (d > R) return _mm_setzero_si128();
            if (d == 0) return v[R];
            return _mm_add_epi16(v[R - d], v[R + d]);
        };
        __m128i lo = _mm_setzero_si128(), hi = _mm_setzero_si128();
        for (int32_t q = 0; q < P; ++q) {
            const __m128i u = D(2 * q), t = D(2 * q + 1);
            lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(u, t), pairTaps[q]));
            hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(u, t), pairTaps[q]));
        }
        // clampRound8 without the clamp, which leaves these values as they are, in two halves
        lo = _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(lo), sigma));
        hi = _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(hi), sigma));
        return simd::packSat32s16s(lo, hi);
    } else {
        auto lanes = [](__m128i x) { return simd::toFloat8(simd::widenLo16s32(x), simd::widenHi16s32(x)); };
        auto C = [&]() { return lanes(v[R]); };
        auto D = [&](int32_t d) { return lanes(_mm_add_epi16(v[R - d], v[R + d])); };
        constexpr int32_t Taps = R == 1 ? 3 : R == 2 ? 5 : 0;  // the kernel the state's length picks
        const __m256 sum = pyrdown::verticalSum8<Taps>(R, C, D, [&](int32_t d) { return T.f[d]; });
        const __m256i q = clampRound8<int16_t>(_mm256_mul_ps(sum, _mm256_set_m128(sigma, sigma)));
        return simd::packSat32s16s(simd::lo128(q), simd::hi128(q));
    }
}

// The half-up tail element e of the window c.
template <int R, bool Exact>
OZK_INLINE int16_t columnTail(const int16_t* const* c, int32_t e, const FusedTaps& T, int32_t shift) {
    if constexpr (!Exact && R <= 2) {
        const float C = float(c[R][e]);
        auto D = [&](int32_t d) { return float(int64_t(c[R - d][e]) + int64_t(c[R + d][e])); };
        const float sum = R == 1 ? T.f[1] * D(1) + T.f[0] * C : T.f[0] * C + (T.f[1] * D(1) + T.f[2] * D(2));
        const double q = std::floor((double(sum) + double(int64_t(1) << (shift - 1))) / double(int64_t(1) << shift));
        return q >= 32767.0 ? int16_t(32767) : q <= -32768.0 ? int16_t(-32768) : int16_t(int64_t(q));
    } else {
        int64_t X = int64_t(T.t[0]) * c[R][e];
        for (int32_t d = 1; d <= R; ++d) X += int64_t(T.t[d]) * (int64_t(c[R - d][e]) + int64_t(c[R + d][e]));
        return saturate<int16_t>((X + (int64_t(1) << (shift - 1))) >> shift);
    }
}

// N (1 or 2) consecutive smoothed rows of count elements from the ring rows window[0 .. 2R + N - 1]:
// row n from window[n .. n + 2R]; the rows they share are loaded once.
template <int R, int N, bool Exact>
void fusedColumn(const int16_t* const* window, int16_t* const* out, int32_t count, const FusedTaps& T, int32_t shift) {
    constexpr int32_t K = 2 * R + 1, P = R / 2 + 1;
    const int32_t nb = count & ~7;
    const __m128 sigma = _mm_set1_ps(pow2Neg_32f(shift));
    const int16_t* win[K + N - 1];  // local copies: the stores below cannot change them
    for (int32_t j = 0; j < K + N - 1; ++j) win[j] = window[j];
    __m128i pairTaps[P];
    for (int32_t q = 0; q < P; ++q)
        pairTaps[q] = simd::splatPair16(T.t[2 * q], 2 * q + 1 <= R ? T.t[2 * q + 1] : int16_t(0));
    for (int32_t e = 0; e < nb; e += 8) {
        __m128i v[K + N - 1];
        for (int32_t j = 0; j < K + N - 1; ++j) v[j] = simd::loadu(win[j] + e);
        for (int32_t n = 0; n < N; ++n) simd::storeu(out[n] + e, columnBlock<R, Exact>(v + n, pairTaps, T, sigma));
    }
    for (int32_t n = 0; n < N; ++n)
        for (int32_t e = nb; e < count; ++e) out[n][e] = columnTail<R, Exact>(win + n, e, T, shift);
}

// ---- Resampling tables ------------------------------------------------------------------------------

// A fraction f that is a multiple of 1/256: interpolate() on 16-bit values is then exact in single
// precision and equals (128 + b F + a (256 - F)) / 256 truncated toward zero, F = 256 f.
OZK_INLINE bool inSteps256(float f) { return float(int32_t(f * 256.0f)) == f * 256.0f; }

template <bool NonNegative>
OZK_INLINE __m128i truncDiv256(__m128i n) {
    if constexpr (NonNegative) return _mm_srai_epi32(n, 8);
    return _mm_srai_epi32(_mm_add_epi32(n, _mm_and_si128(_mm_srai_epi32(n, 31), _mm_set1_epi32(255))), 8);
}

// Four outputs of a row from one 16-byte load at base: the shuffle puts (b, a) pairs side by side
// and the multiply-add forms b F + a G.
struct ColumnGroup {
    __m128i order, weights;
};

struct ColumnPlan {
    const int32_t* base;
    const ColumnGroup* groups;
    int32_t count;  // outputs served by the groups (a multiple of 4); 0 when the rule does not fit
    int32_t stride;  // > 0: every group is the first one, stride samples further on
};

// Rates whose positions repeat after four outputs (1.5, 1.25, ...) give every group the same
// shuffle and weights at a constant stride.
ColumnPlan periodic(ColumnPlan p) {
    const int32_t n = p.count / 4;
    if (n < 2) return p;
    const int32_t stride = p.base[1] - p.base[0];
    for (int32_t g = 1; g < n; ++g) {
        const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(p.groups[g].order, p.groups[0].order),
                                           _mm_cmpeq_epi32(p.groups[g].weights, p.groups[0].weights));
        if (p.base[g] != p.base[0] + int64_t(g) * stride || _mm_movemask_epi8(same) != 0xFFFF) return p;
    }
    p.stride = stride;
    return p;
}

ColumnPlan planColumns(int32_t w, int32_t dstW, float rate, int32_t* base, ColumnGroup* groups) {
    int32_t g = 0;
    for (; 4 * g + 3 < dstW; ++g) {
        int32_t at[4], F[4];
        for (int k = 0; k < 4; ++k) {
            const float pos = rate * float(4 * g + k);
            at[k] = truncate(pos);
            const float f = pos - float(at[k]);
            if (at[k] + 1 >= w) return periodic({base, groups, 4 * g, 0});  // the scalar rule takes the row's end
            if (!inSteps256(f)) return {base, groups, 0, 0};
            F[k] = int32_t(f * 256.0f);
        }
        if (at[3] + 1 - at[0] > 7) return {base, groups, 0, 0};
        alignas(16) int8_t order[16];
        alignas(16) int16_t weights[8];
        for (int k = 0; k < 4; ++k) {
            const int32_t b = at[k] + 1 - at[0], a = at[k] - at[0];
            order[4 * k] = int8_t(2 * b);
            order[4 * k + 1] = int8_t(2 * b + 1);
            order[4 * k + 2] = int8_t(2 * a);
            order[4 * k + 3] = int8_t(2 * a + 1);
            weights[2 * k] = int16_t(F[k]);
            weights[2 * k + 1] = int16_t(256 - F[k]);
        }
        base[g] = at[0];
        groups[g].order = simd::loadu(order);
        groups[g].weights = simd::loadu(weights);
    }
    return periodic({base, groups, 4 * g, 0});
}

template <bool NonNegative>
OZK_INLINE __m128i groupValues(const int16_t* row, const ColumnPlan& plan, int32_t g) {
    const __m128i v = _mm_shuffle_epi8(simd::loadu(row + plan.base[g]), plan.groups[g].order);
    return truncDiv256<NonNegative>(_mm_add_epi32(_mm_madd_epi16(v, plan.groups[g].weights), _mm_set1_epi32(128)));
}

// Three-channel rows: four output elements (channel c of pixel j from elements 3i + c and
// 3i + 3 + c) in 32-bit lanes, two lanes from each of two 16-byte loads (two neighbouring
// elements reach at most eight apart up to rate 2), one multiply-add by (F, 256 - F) pairs. Only
// rates whose groups repeat after at most kMaxPeriod groups at a constant stride take it (1.5,
// 1.25, 1.75, 1.125, ...): the groups of one period stay in registers or the first cache line.
constexpr int32_t kMaxPeriod = 8;
struct PairGroup {
    __m128i orderLo, orderHi, weights;
    int32_t baseLo, baseHi;
};
struct PixelPlan {
    PairGroup group[kMaxPeriod];
    int32_t period;  // groups per period, 0: no plan
    int32_t stride;  // elements from one period to the next
    int32_t count;   // output elements served (a multiple of 4)
};

// Group g of the three-channel rule; false where a lane's fraction is not a multiple of 1/256 or
// its two elements lie too far from the others of its half. end: set where a lane's pixel has no
// right neighbour (the scalar rule takes the row's end).
bool pixelGroup(int32_t g, int32_t w, float rate, PairGroup& out, bool& end) {
    int32_t a[4], b[4], F[4];
    end = false;
    for (int l = 0; l < 4; ++l) {
        const int32_t E = 4 * g + l, j = E / 3, c = E % 3;
        const float pos = rate * float(j);
        const int32_t i = truncate(pos);
        const float f = pos - float(i);
        if (i + 1 >= w) {
            end = true;
            return true;
        }
        if (!inSteps256(f)) return false;
        a[l] = 3 * i + c;
        b[l] = 3 * i + 3 + c;
        F[l] = int32_t(f * 256.0f);
    }
    alignas(16) int8_t order[2][16] = {};
    alignas(16) int16_t weights[8];
    int32_t base[2];
    for (int half = 0; half < 2; ++half) {
        const int l0 = 2 * half;
        base[half] = a[l0] < a[l0 + 1] ? a[l0] : a[l0 + 1];
        for (int k = 0; k < 2; ++k) {
            const int32_t bb = b[l0 + k] - base[half], aa = a[l0 + k] - base[half];
            if (bb > 7 || aa > 7) return false;
            order[half][4 * k] = int8_t(2 * bb);
            order[half][4 * k + 1] = int8_t(2 * bb + 1);
            order[half][4 * k + 2] = int8_t(2 * aa);
            order[half][4 * k + 3] = int8_t(2 * aa + 1);
        }
    }
    for (int l = 0; l < 4; ++l) {
        weights[2 * l] = int16_t(F[l]);
        weights[2 * l + 1] = int16_t(256 - F[l]);
    }
    out.orderLo = simd::loadu(order[0]);
    out.orderHi = simd::loadu(order[1]);
    out.weights = simd::loadu(weights);
    out.baseLo = base[0];
    out.baseHi = base[1];
    return true;
}

OZK_INLINE bool sameGroup(const PairGroup& x, const PairGroup& y, int32_t shift) {
    const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(x.orderLo, y.orderLo), _mm_cmpeq_epi32(x.orderHi, y.orderHi)),
                                       _mm_cmpeq_epi32(x.weights, y.weights));
    return _mm_movemask_epi8(same) == 0xFFFF && x.baseLo + shift == y.baseLo && x.baseHi + shift == y.baseHi;
}

PixelPlan planPixels(int32_t w, int32_t dstW, float rate) {
    PixelPlan plan{};
    const int32_t groups = 3 * dstW / 4;
    int32_t n = 0;  // groups inside the row
    PairGroup first[2 * kMaxPeriod];
    for (; n < groups && n < 2 * kMaxPeriod; ++n) {
        bool end;
        if (!pixelGroup(n, w, rate, first[n], end)) return plan;
        if (end) break;
    }
    // The smallest period the first groups show.
    int32_t P = 1;
    for (; P <= kMaxPeriod; ++P) {
        if (P >= n) break;
        const int32_t stride = first[P].baseLo - first[0].baseLo;
        bool ok = true;
        for (int32_t g = P; g < n && ok; ++g) ok = sameGroup(first[g - P], first[g], stride);
        if (ok) break;
    }
    if (P > kMaxPeriod || n == 0) return plan;
    plan.period = P;
    plan.stride = P < n ? first[P].baseLo - first[0].baseLo : 0;
    for (int32_t q = 0; q < P && q < n; ++q) plan.group[q] = first[q];
    // Check the rest of the row against the period.
    int32_t g = n;
    if (n == 2 * kMaxPeriod) {
        for (; g < groups; ++g) {
            PairGroup x;
            bool end;
            if (!pixelGroup(g, w, rate, x, end)) return PixelPlan{};
            if (end) break;
            if (!sameGroup(plan.group[g % P], x, (g / P) * plan.stride)) return PixelPlan{};
        }
    }
    plan.count = 4 * g;
    return plan;
}

template <bool NonNegative>
OZK_INLINE __m128i pixelGroupValues(const int16_t* row, const PairGroup& q) {
    const __m128i lo = _mm_shuffle_epi8(simd::loadu(row + q.baseLo), q.orderLo);
    const __m128i hi = _mm_shuffle_epi8(simd::loadu(row + q.baseHi), q.orderHi);
    const __m128i pairs = _mm_unpacklo_epi64(lo, hi);
    return truncDiv256<NonNegative>(_mm_add_epi32(_mm_madd_epi16(pairs, q.weights), _mm_set1_epi32(128)));
}

// Output elements 0 .. plan.count - 1 of a three-channel row by the plan; returns the count.
template <bool NonNegative>
int32_t resamplePixels(const int16_t* row, int16_t* out, const PixelPlan& plan) {
    const int32_t P = plan.period, groups = plan.count / 4;
    int32_t g = 0;
    const int16_t* p = row;
    for (; g + P <= groups; g += P, p += plan.stride) {
        int32_t q = 0;
        for (; q + 2 <= P; q += 2)
            simd::storeu(out + 4 * (g + q), _mm_packs_epi32(pixelGroupValues<NonNegative>(p, plan.group[q]),
                                                            pixelGroupValues<NonNegative>(p, plan.group[q + 1])));
        if (q < P) {
            const __m128i v = pixelGroupValues<NonNegative>(p, plan.group[q]);
            simd::storeLow64(out + 4 * (g + q), _mm_packs_epi32(v, v));
        }
    }
    for (int32_t q = 0; g < groups; ++g, ++q) {
        const __m128i v = pixelGroupValues<NonNegative>(p, plan.group[q]);
        simd::storeLow64(out + 4 * g, _mm_packs_epi32(v, v));
    }
    return plan.count;
}

// One smoothed row (w pixels, readable 8 values past its end) resampled into out (dstW pixels).
// Three-channel rows take the three-channel lanes of the separate pass (the plan serves one
// channel only).
template <bool NonNegative, int NC>
void resampleRowFused(const int16_t* row, int16_t* out, int32_t w, int32_t dstW, float rate, const ColumnPlan& plan,
                      const PixelPlan& pixels) {
    int32_t j = 0;
    if constexpr (NC == 3) {
        int32_t e = 0;
        if (pixels.count > 0)
            e = resamplePixels<NonNegative>(row, out, pixels);
        else
            e = 3 * resampleRow8C3<int16_t>(row, out, w, dstW, rate);
        for (; e < 3 * dstW; ++e) out[e] = resampledElement<3>(row, w, rate, e);
        return;
    }
    if (plan.stride > 0) {
        const __m128i order = plan.groups[0].order, weights = plan.groups[0].weights, half = _mm_set1_epi32(128);
        const int16_t* p = row + plan.base[0];
        auto four = [&](const int16_t* q) {
            const __m128i v = _mm_shuffle_epi8(simd::loadu(q), order);
            return truncDiv256<NonNegative>(_mm_add_epi32(_mm_madd_epi16(v, weights), half));
        };
        for (; j + 8 <= plan.count; j += 8, p += 2 * plan.stride)
            simd::storeu(out + j, _mm_packs_epi32(four(p), four(p + plan.stride)));
        for (; j < plan.count; j += 4, p += plan.stride) {
            const __m128i v = four(p);
            simd::storeLow64(out + j, _mm_packs_epi32(v, v));
        }
    } else if (plan.count > 0) {
        for (; j + 8 <= plan.count; j += 8)
            simd::storeu(out + j, _mm_packs_epi32(groupValues<NonNegative>(row, plan, j / 4), groupValues<NonNegative>(row, plan, j / 4 + 1)));
        for (; j < plan.count; j += 4) {
            const __m128i v = groupValues<NonNegative>(row, plan, j / 4);
            simd::storeLow64(out + j, _mm_packs_epi32(v, v));
        }
    } else {
        j = resampleRow8<int16_t>(row, out, w, dstW, rate);
    }
    for (; j < dstW; ++j) out[j] = resampledElement<1>(row, w, rate, j);
}

// A destination row from resampled rows a and b (b null: a alone) at fraction f.
template <bool NonNegative>
void outputRow(const int16_t* a, const int16_t* b, float f, uint8_t* d, int32_t n) {
    int32_t e = 0;
    if (b == nullptr) {
        for (; e < n; ++e) d[e] = toOutput<uint8_t>(a[e]);
        return;
    }
    if (NonNegative && f == 0.0f) {
        // trunc(0.5 + a) is a; (a + 4) >> 3 saturated in 16 bits gives the same bytes (values that
        // saturate there are above 255 either way).
        const __m128i four = _mm_set1_epi16(4);
        auto out8 = [&](__m128i v) { return _mm_srai_epi16(_mm_adds_epi16(v, four), 3); };
        for (; e + 16 <= n; e += 16)
            simd::storeu(d + e, _mm_packus_epi16(out8(simd::loadu(a + e)), out8(simd::loadu(a + e + 8))));
    } else if (inSteps256(f)) {
        const int16_t F = int16_t(f * 256.0f);
        const __m128i weights = simd::splatPair16(F, int16_t(256 - F));
        auto half = [&](__m128i pairs) {
            return pyrdown::workToSample4(
                truncDiv256<NonNegative>(_mm_add_epi32(_mm_madd_epi16(pairs, weights), _mm_set1_epi32(128))));
        };
        for (; e + 16 <= n; e += 16) {
            const __m128i a0 = simd::loadu(a + e), b0 = simd::loadu(b + e);
            const __m128i a1 = simd::loadu(a + e + 8), b1 = simd::loadu(b + e + 8);
            const __m128i lo = _mm_packs_epi32(half(_mm_unpacklo_epi16(b0, a0)), half(_mm_unpackhi_epi16(b0, a0)));
            const __m128i hi = _mm_packs_epi32(half(_mm_unpacklo_epi16(b1, a1)), half(_mm_unpackhi_epi16(b1, a1)));
            simd::storeu(d + e, _mm_packus_epi16(lo, hi));
        }
    } else {
        const __m256 fv = _mm256_set1_ps(f), gv = _mm256_set1_ps(1.0f - f);
        for (; e + 8 <= n; e += 8)
            store8<uint8_t, int16_t, true>(d + e, interpolate8<int16_t>(workLanes(a + e), workLanes(b + e), fv, gv));
    }
    for (; e < n; ++e) d[e] = toOutput<uint8_t>(interpolate(a[e], b[e], f));
}

OZK_INLINE int64_t rowsOf(int64_t n) { return roundUpTo(n + 16, 16); }

template <int R, bool NonNegative, int NC>
bool runFused(const uint8_t* src, int32_t srcStep, int32_t w, int32_t h, uint8_t* dst, int32_t dstStep, int32_t dstW,
              int32_t dstH, float rate, int32_t shift, const FusedTaps& T, int16_t* area, int64_t areaElements) {
    constexpr int32_t K = 2 * R + 1, M = K + 1;  // the ring holds the rows of two smoothed rows
    const int64_t ring = rowsOf(int64_t(w) * NC), out = rowsOf(int64_t(dstW) * NC);
    const int64_t groups = NC == 1 ? int64_t(dstW) / 4 + 1 : 0;
    // ring rows, two smoothed rows, two resampled rows, the group bases and groups (16-byte aligned)
    const int64_t need = (M + 2) * ring + 2 * out + roundUpTo(2 * groups, 8) + 16 * groups;
    if (need > areaElements) return false;
    int16_t* slots[M];
    for (int32_t j = 0; j < M; ++j) slots[j] = area + j * ring;
    int16_t* smooth[2] = {area + M * ring, area + (M + 1) * ring};
    int16_t* resampled[2] = {area + (M + 2) * ring, area + (M + 2) * ring + out};
    auto* base = reinterpret_cast<int32_t*>(resampled[1] + out);
    auto* group = reinterpret_cast<ColumnGroup*>(reinterpret_cast<int16_t*>(base) + roundUpTo(2 * groups, 8));
    const ColumnPlan plan = NC == 1 ? planColumns(w, dstW, rate, base, group) : ColumnPlan{base, group, 0, 0};
    const PixelPlan pixels = NC == 3 ? planPixels(w, dstW, rate) : PixelPlan{};

    // Source row q (from -R) lives in slot (q + R) mod M; rows are filtered in order, the ones a
    // later row would overwrite before use skipped.
    int32_t top = -R - 1;
    auto slot = [&](int32_t q) { return slots[(q + R) % M]; };
    auto ensure = [&](int32_t q) {
        if (q - top > M) top = q - M;
        while (top < q) {
            ++top;
            fusedRow<R, NC>(src + std::ptrdiff_t(pyrdown::mirror(top, h)) * srcStep, slot(top), w, T);
        }
    };
    auto rowOf = [&](int32_t r) { return truncate(rate * float(r)); };
    int32_t next = 0;       // the first destination row not yet written
    int32_t smoothed = -1;  // the last smoothed row made
    for (int32_t y = 0; y < h && next < dstH; ++y) {
        const int32_t at = rowOf(next);
        if (at > y) continue;  // no destination row reads this one
        if (smoothed < y) {
            // Row y + 1 is read when the first unwritten row starts at y, or the one after it
            // starts at y + 1.
            const bool pair = y + 1 < h && (at == y || (next + 1 < dstH && rowOf(next + 1) <= y + 1));
            const int16_t* window[K + 1];
            ensure(y + R + (pair ? 1 : 0));
            for (int32_t j = 0; j < K + (pair ? 1 : 0); ++j) window[j] = slot(y - R + j);
            int16_t* rows[2] = {smooth[y & 1], smooth[(y + 1) & 1]};
            if (T.exact)
                (pair ? fusedColumn<R, 2, true> : fusedColumn<R, 1, true>)(window, rows, w * NC, T, shift);
            else
                (pair ? fusedColumn<R, 2, false> : fusedColumn<R, 1, false>)(window, rows, w * NC, T, shift);
            smoothed = y + (pair ? 1 : 0);
        }
        resampleRowFused<NonNegative, NC>(smooth[y & 1], resampled[y & 1], w, dstW, rate, plan, pixels);
        for (; next < dstH; ++next) {
            const float pos = rate * float(next);
            const int32_t i = truncate(pos);
            if (i + 1 < h ? i + 1 != y : i != y) break;
            uint8_t* d = byteOffset(dst, std::ptrdiff_t(next) * dstStep);
            if (i + 1 < h)
                outputRow<NonNegative>(resampled[i & 1], resampled[y & 1], pos - float(i), d, dstW * NC);
            else
                outputRow<NonNegative>(resampled[y & 1], nullptr, 0.0f, d, dstW * NC);
        }
    }
    return true;
}

template <int NC>
bool fusedLayerDown(const uint8_t* src, int32_t srcStep, int32_t w, int32_t h, uint8_t* dst, int32_t dstStep,
                    int32_t dstW, int32_t dstH, const PyramidLayerState* st, int32_t shift, int64_t areaElements) {
    const int32_t r = st->kernelSize / 2;
    FusedTaps T;
    if (!planTaps(st->kernelState, r, shift, T)) return false;
    auto* area = static_cast<int16_t*>(st->workBuffer);
#define OZK_FUSED(R)                                                                                               \
    case R:                                                                                                        \
        return T.nonNegative                                                                                       \
                   ? runFused<R, true, NC>(src, srcStep, w, h, dst, dstStep, dstW, dstH, st->rate, shift, T, area, \
                                           areaElements)                                                           \
                   : runFused<R, false, NC>(src, srcStep, w, h, dst, dstStep, dstW, dstH, st->rate, shift, T, area, \
                                            areaElements);
    switch (r) {
        OZK_FUSED(1)
        OZK_FUSED(2)
        OZK_FUSED(3)
        OZK_FUSED(4)
        OZK_FUSED(5)
        OZK_FUSED(6)
        OZK_FUSED(7)
        OZK_FUSED(8)
        default:
            return false;
    }
#undef OZK_FUSED
}

}  // namespace

#define OZK_FUSED_ARGS                                                                                          \
    const uint8_t *src, int32_t srcStep, int32_t w, int32_t h, uint8_t *dst, int32_t dstStep, int32_t dstW, \
        int32_t dstH, const PyramidLayerState *st, int32_t shift, int64_t areaElements
#define OZK_FUSED_FWD src, srcStep, w, h, dst, dstStep, dstW, dstH, st, shift, areaElements
bool fusedLayerDown_8u_C1(OZK_FUSED_ARGS) { return fusedLayerDown<1>(OZK_FUSED_FWD); }
bool fusedLayerDown_8u_C3(OZK_FUSED_ARGS) { return fusedLayerDown<3>(OZK_FUSED_FWD); }
#undef OZK_FUSED_FWD
#undef OZK_FUSED_ARGS

}  // namespace ozk::pyr
