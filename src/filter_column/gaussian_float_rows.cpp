// The 8u Gaussian filters on float intermediate rows.
//
// Why the results are those of the 16-bit rows: with divisor 2^shift, each scaled tap
// t / 2^shift is exact, and with A = sum(|t|):
//   - row pass: every product and partial sum of 8u pixels is an integer times 2^-shift of
//     magnitude at most 255 A <= 2^24, so it is exact in any order, equal to float(S) / 2^shift
//     for the exact integer sum S; with 255 A / 2^shift below 32767 the row core's clamp never
//     acts, and rounding it with the current mode gives the row core's 16-bit value;
//   - column pass: every intermediate value (and the constant border value) is an integer of
//     magnitude at most E, and A E <= 2^24 makes every product, pair sum and partial sum exact
//     again, so the column kernels' sums (in whatever order they take them) are this one.
#include "filter_column/gaussian_float_rows.h"

#include <immintrin.h>

#include <bit>

#include "filter_column/gaussian_strips.h"
#include "frame/border.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/vector.h"

namespace ozk {

namespace {

// Longer kernels keep the 16-bit rows.
constexpr int32_t kMaxFloatTaps = 64;
constexpr int64_t kExactBound = int64_t(1) << 24;

struct FloatTaps {
    __m256 v[kMaxFloatTaps];
    float s[kMaxFloatTaps];
    int32_t k;
    bool symmetric;
    FloatTaps(const int16_t* taps, int32_t kRun, int32_t shift) : k(kRun), symmetric(true) {
        const float scale = 1.0f / float(int64_t(1) << shift);
        for (int32_t j = 0; j < k; ++j) {
            s[j] = float(taps[j]) * scale;
            v[j] = _mm256_set1_ps(s[j]);
            symmetric = symmetric && taps[j] == taps[k - 1 - j];
        }
    }
};

// The tap vectors a kernel works with: copied into locals for the fixed lengths (so they stay in
// registers: stores through float pointers may alias any __m256 in memory), read from the record
// for the others.
template <int K>
struct TapRegs {
    __m256 v[K];
    int32_t k = K;
    explicit TapRegs(const FloatTaps& t) {
        for (int j = 0; j < K; ++j) v[j] = t.v[j];
    }
};
template <>
struct TapRegs<0> {
    const __m256* v;
    int32_t k;
    explicit TapRegs(const FloatTaps& t) : v(t.v), k(t.k) {}
};

// sum over j of tap j x at(j) on eight lanes; symmetric taps add the two values of a pair first.
// Exact, so the order is free.
template <int K, bool Sym, class At>
OZK_INLINE __m256 tapSum8(const TapRegs<K>& t, At&& at) {
    const int32_t k = K != 0 ? K : t.k;
    if constexpr (Sym) {
        const int32_t r = k / 2;
        __m256 acc = _mm256_mul_ps(t.v[r], at(r));
        for (int32_t j = 0; j < r; ++j) acc = _mm256_add_ps(acc, _mm256_mul_ps(t.v[j], _mm256_add_ps(at(j), at(k - 1 - j))));
        return acc;
    } else {
        __m256 acc = _mm256_mul_ps(t.v[0], at(0));
        for (int32_t j = 1; j < k; ++j) acc = _mm256_add_ps(acc, _mm256_mul_ps(t.v[j], at(j)));
        return acc;
    }
}

template <class At>
OZK_INLINE float tapSum1(const FloatTaps& t, At&& at) {
    float acc = t.s[0] * at(0);
    for (int32_t j = 1; j < t.k; ++j) acc += t.s[j] * at(j);
    return acc;
}

// n pixels of a source row to floats: the first eight unaligned, the rest on aligned addresses.
OZK_INLINE void widenRow(const uint8_t* s, float* d, int32_t n) {
    // Widening loads of four bytes.
    int32_t x = alignedSteps<8>(d, n, [&](int32_t e) { simd::storeu8f(d + e, simd::load8f(s + e)); });
    for (; x < n; ++x) d[x] = float(s[x]);
}

// The row pass over a work row of n + (k-1) C floats (the pixels a row's windows reach), in place:
// output element e replaces work element e, which no later output reads.
template <int K, int C, bool Sym>
void filterRowInPlace(float* row, int32_t n, const FloatTaps& t) {
    const TapRegs<K> regs(t);
    auto sum8 = [&](int32_t e) { return tapSum8<K, Sym>(regs, [&](int32_t j) { return simd::loadu8f(row + e + C * j); }); };
    int32_t e = 0;
    for (; e + 16 <= n; e += 16) {
        const __m256 a = simd::roundInFloat8(sum8(e)), b = simd::roundInFloat8(sum8(e + 8));
        simd::storeu8f(row + e, a);
        simd::storeu8f(row + e + 8, b);
    }
    if (e + 8 <= n) {
        simd::storeu8f(row + e, simd::roundInFloat8(sum8(e)));
        e += 8;
    }
    for (; e < n; ++e) row[e] = float(roundCurrent(tapSum1(t, [&](int32_t j) { return row[e + C * j]; })));
}

// Sixteen sums rounded with the current mode and saturated to 8u.
OZK_INLINE void store16(uint8_t* d, __m256 lo, __m256 hi) {
    simd::storeSat16(d, simd::roundToInt8(lo), simd::roundToInt8(hi));
}

// Destination rows from k float rows each: rounded with the current mode, saturated to 8u.
template <int K, bool Sym>
void columnTo8u(float* const* rows, uint8_t* dst, int32_t dstStep, int32_t n, int32_t count, const FloatTaps& t) {
    const TapRegs<K> regs(t);
    constexpr int32_t kHeld = K != 0 ? K : 1;
    for (int32_t y = 0; y < count; ++y) {
        // The row addresses in locals: the byte stores may alias the pointer array.
        const bool pair = K != 0 && y + 1 < count;
        const float* held[kHeld + 1];
        for (int32_t j = 0; j < kHeld + (pair ? 1 : 0); ++j) held[j] = rows[y + j];
        const float* const* e = K != 0 ? held : rows + y;
        uint8_t* d = imageRow(dst, dstStep, y);
        auto sum8 = [&](int32_t x) { return tapSum8<K, Sym>(regs, [&](int32_t j) { return simd::loadu8f(e[j] + x); }); };
        int32_t x = 0;
        if (pair) {
            // Two rows at once: the second row's window is the first one's moved down by one, so
            // k + 1 rows serve both.
            uint8_t* d1 = imageRow(d, dstStep, 1);
            auto sum8b = [&](int32_t xx) {
                return tapSum8<K, Sym>(regs, [&](int32_t j) { return simd::loadu8f(held[j + 1] + xx); });
            };
            for (; x + 16 <= n; x += 16) {
                store16(d + x, sum8(x), sum8(x + 8));
                store16(d1 + x, sum8b(x), sum8b(x + 8));
            }
            if (x + 8 <= n) {
                simd::storeSat8(d + x, simd::roundToInt8(sum8(x)));
                simd::storeSat8(d1 + x, simd::roundToInt8(sum8b(x)));
                x += 8;
            }
            for (int32_t xx = x; xx < n; ++xx) {
                d[xx] = saturateRound<uint8_t>(tapSum1(t, [&](int32_t j) { return rows[y + j][xx]; }));
                d1[xx] = saturateRound<uint8_t>(tapSum1(t, [&](int32_t j) { return rows[y + 1 + j][xx]; }));
            }
            ++y;
            continue;
        }
        for (; x + 16 <= n; x += 16) store16(d + x, sum8(x), sum8(x + 8));
        if (x + 8 <= n) {
            simd::storeSat8(d + x, simd::roundToInt8(sum8(x)));
            x += 8;
        }
        for (; x < n; ++x) d[x] = saturateRound<uint8_t>(tapSum1(t, [&](int32_t j) { return rows[y + j][x]; }));
    }
}

// Runs f.template operator()<K, Sym>() with K the kernel length for the common ones (0: read at
// run time).
template <class F>
OZK_INLINE void withLength(const FloatTaps& t, F&& f) {
    auto sym = [&]<int K>() {
        if (t.symmetric)
            f.template operator()<K, true>();
        else
            f.template operator()<K, false>();
    };
    switch (t.k) {
        case 3: sym.template operator()<3>(); break;
        case 5: sym.template operator()<5>(); break;
        case 7: sym.template operator()<7>(); break;
        case 9: sym.template operator()<9>(); break;
        case 11: sym.template operator()<11>(); break;
        case 13: sym.template operator()<13>(); break;
        default: sym.template operator()<0>(); break;
    }
}

template <int C>
struct FloatRowPass {
    using Row = float*;
    const uint8_t* src;
    int32_t srcStep;
    uint8_t* dst;
    int32_t dstStep;
    float** rows;
    int32_t w, n, k;
    border::Axis axis;
    const uint8_t* value;
    const FloatTaps& taps;

    void filter(int32_t y, int32_t count, int32_t entry) {
        const int32_t r = k / 2;
        for (int32_t i = 0; i < count; ++i) {
            const uint8_t* s = imageRow(src, srcStep, y + i);
            float* p = rows[entry + i];
            auto outside = [&](int32_t x) {
                const border::Source at = axis.resolve(x);
                for (int c = 0; c < C; ++c) *p++ = float(at.constant ? value[c] : s[std::ptrdiff_t(at.pos) * C + c]);
            };
            for (int32_t x = -r; x < 0; ++x) outside(x);
            widenRow(s, p, n);
            p += n;
            for (int32_t x = w; x < w + r; ++x) outside(x);
            withLength(taps, [&]<int K, bool Sym>() { filterRowInPlace<K, C, Sym>(rows[entry + i], n, taps); });
        }
    }
    void column(int32_t y0, int32_t count, int32_t e) {
        withLength(taps, [&]<int K, bool Sym>() {
            columnTo8u<K, Sym>(rows + e, imageRow(dst, dstStep, y0), dstStep, n, count, taps);
        });
    }
    void fill(float* row) {
        if constexpr (C == 1) {
            vecSet_32s(std::bit_cast<int32_t>(float(value[0])), reinterpret_cast<int32_t*>(row), n);
        } else {
            for (int32_t x = 0; x < n; ++x) row[x] = float(value[x % C]);
        }
    }
    void copy(const float* from, float* to) {
        vecCopy_32s(reinterpret_cast<const int32_t*>(from), reinterpret_cast<int32_t*>(to), n);
    }
};

template <int C>
bool floatRows8u(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, OzkRoiSize roi, int32_t k,
                 int32_t border, const uint8_t* value, const int16_t* taps, int32_t shift, uint8_t* buffer,
                 int64_t bufferBytes) {
    const int32_t w = roi.width, h = roi.height, r = k / 2, n = C * w;
    if (k > kMaxFloatTaps || h <= k) return false;
    // Rows of the pixels a row's windows reach, 32-byte aligned, and one pointer each: as many as
    // the buffer holds, 2r of them shared between strips.
    const int64_t stride = roundUpTo(int64_t(C) * (w + k - 1), 8);
    const int64_t pointer = int64_t(sizeof(void*));
    const int64_t usable = bufferBytes - 48;  // the alignment of the pointers and of the rows
    if (usable <= 0) return false;
    const int64_t slots = usable / (4 * stride + pointer);
    int64_t strip = slots - 2 * r;
    if (strip < 1) return false;
    if (strip > h) strip = h;
    const int32_t entries = int32_t(strip) + 2 * r;
    float** rows = alignUpAs<float*>(buffer, 16);
    float* base = alignUpAs<float>(rows + entries, 32);
    for (int32_t i = 0; i < entries; ++i) rows[i] = base + stride * i;

    const uint32_t c = uint32_t(border) & ~uint32_t(0xF0);
    const bool memAbove = c == ozkEdgeFromMemory || (border & ozkEdgeMemAbove) != 0;
    const bool memBelow = c == ozkEdgeFromMemory || (border & ozkEdgeMemBelow) != 0;
    const FloatTaps t(taps, k, shift);
    FloatRowPass<C> pass{src, srcStep, dst, dstStep, rows, w, n, k, border::rowAxis(w, k, r, border), value, t};
    if (c == ozkEdgeConstant && !memAbove)
        for (int32_t i = 0; i < r; ++i) pass.fill(rows[i]);
    runGaussianStrips(pass, rows, h, k, int32_t(strip), c == ozkEdgeConstant ? OutsideRows::Constant : OutsideRows::Replicate,
                      memAbove, memBelow);
    return true;
}

}  // namespace

bool gaussianFloatRowsExact8u(const int16_t* taps, int32_t k, int32_t shift) {
    if (k > kMaxFloatTaps || shift < 0 || shift > 30) return false;
    int64_t a = 0;
    for (int32_t j = 0; j < k; ++j) a += taps[j] < 0 ? -int64_t(taps[j]) : int64_t(taps[j]);
    if (255 * a > kExactBound) return false;
    const int64_t rowMax = (255 * a) >> shift;  // floor of the largest |row sum| / 2^shift
    if (rowMax + 1 > 32767) return false;
    const int64_t e = rowMax + 1 > 255 ? rowMax + 1 : 255;
    return a * e <= kExactBound;
}

bool gaussianFloatRows8u_C1(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, OzkRoiSize roi,
                            int32_t k, int32_t border, const uint8_t* value, const int16_t* taps, int32_t shift,
                            uint8_t* buffer, int64_t bufferBytes) {
    return floatRows8u<1>(src, srcStep, dst, dstStep, roi, k, border, value, taps, shift, buffer, bufferBytes);
}
bool gaussianFloatRows8u_C3(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, OzkRoiSize roi,
                            int32_t k, int32_t border, const uint8_t* value, const int16_t* taps, int32_t shift,
                            uint8_t* buffer, int64_t bufferBytes) {
    return floatRows8u<3>(src, srcStep, dst, dstStep, roi, k, border, value, taps, shift, buffer, bufferBytes);
}

}  // namespace ozk
