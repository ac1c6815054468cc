// Scalar reference of the row filter pipeline: the border rule and the filtered rows of every
// element type, written plainly from the definitions (positions, periodic mirrors, exact sums).
#pragma once

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "ozkcv.h"
#include "support/border_model.h"
#include "support/scalar.h"

namespace rowref {

// Which pixel makes outside position x of a row of width w (kernel length k, anchor a): the
// tests' shared border model.
inline std::optional<int> sourcePosition(int x, int w, int k, int a, int code) {
    return ozktest::rowBorderSource(x, w, k, a, code);
}

// The row extended to positions -a .. w+k-2-a, C elements a pixel.
template <class T>
std::vector<T> extendedRow(const T* row, int w, int C, int k, int a, int code, const T* value) {
    // Element (x + a) * C + c of the result is channel c of position x, so output pixel x starts
    // its window at ext[x * C] and tap j falls on position x - a + j.
    std::vector<T> ext;
    for (int x = -a; x <= w + k - 2 - a; ++x) {
        std::optional<int> p = (x >= 0 && x < w) ? std::optional<int>(x) : sourcePosition(x, w, k, a, code);
        // value is read only where sourcePosition gives no pixel, so it must then hold C elements.
        for (int c = 0; c < C; ++c) ext.push_back(p ? row[*p * C + c] : value[c]);
    }
    return ext;
}

// The work row a builder must produce (same layout, element by element).
template <class T>
std::vector<T> workRow(const T* row, int w, int C, int k, int a, int code, const T* value) {
    if (k <= 1) return {};
    const std::vector<T> ext = extendedRow(row, w, C, k, a, code, value);
    // A row shorter than the kernel is kept whole. Otherwise two pieces are joined: for w = 10, k
    // = 3, a = 1, positions -1..1 and then 8..10, which is 3 * (k - 1) = 6 pixels. When w < 2 * (k
    // - 1) the pieces overlap and the shared pixels appear twice.
    if (w < k) return ext;
    std::vector<T> out(ext.begin(), ext.begin() + (a + k - 1) * C);  // left border, first k-1
    const int lastStart = a + w - k + 1;                              // ext index of pixel w-k+1
    out.insert(out.end(), ext.begin() + lastStart * C, ext.end());   // last k-1, right border
    return out;
}

// Element offset, not pixel offset: where the second piece of workRow starts, or where pixel 0
// sits when the row is shorter than the kernel. With C = 3, k = 5, a = 2, w = 10 gives 18 and w =
// 4 gives 6.
inline int expectedIndex(int w, int C, int k, int a) { return k <= 1 ? 0 : (w >= k ? a + k - 1 : a) * C; }

// ---- Filtered rows ---------------------------------------------------------------------------

// 8u -> 16s: exact sum; divisor 1 saturates, others scale by the single-precision 1/divisor,
// round half to even and saturate.
inline int16_t convert8u16s(int64_t sum, int divisor) {
    // Only the low 32 bits survive, so a larger sum wraps before it is scaled or saturated.
    const int32_t s = int32_t(uint32_t(sum));
    if (divisor == 1) return ozktest::saturateTo<int16_t>(s);
    // The reciprocal and the product are each rounded to float, so the result can differ from a
    // direct division by divisor. The later widening to double is exact.
    const float r = 1.0f / float(divisor);
    const float v = float(s) * r;
    return ozktest::saturateRoundHalfEven<int16_t>(double(v));
}

inline std::vector<int16_t> filter8u16s(const uint8_t* row, int w, int C, const int16_t* taps, int k, int a,
                                        int code, const uint8_t* value, int divisor) {
    const std::vector<uint8_t> ext = extendedRow(row, w, C, k, a, code, value);
    std::vector<int16_t> out;
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < C; ++c) {
            int64_t s = 0;
            for (int j = 0; j < k; ++j) s += int64_t(taps[j]) * ext[(x + j) * C + c];
            out.push_back(convert8u16s(s, divisor));
        }
    return out;
}

// 32f: how an output's sum is formed.
enum class Sum32f { Single, Double, Partials };

inline float sum32f(const float* win, int C, const float* taps, int k, Sum32f how) {
    if (how == Sum32f::Double) {
        // Accumulates in double and rounds to float once, at the end.
        double s = 0;
        for (int j = 0; j < k; ++j) s += double(taps[j]) * double(win[j * C]);
        return float(s);
    }
    // Below 16 taps Partials gives the same left-to-right sum as Single.
    if (how == Sum32f::Single || k < 16) {
        float s = taps[0] * win[0];
        for (int j = 1; j < k; ++j) s += taps[j] * win[j * C];
        return s;
    }
    // Partial m collects taps m, m + 8 and so on up to the last multiple of 16. For k = 21 the
    // partials take taps 0..15, are added in order 0..7, and taps 16..20 follow one by one. Float
    // addition is not associative, so this order is part of the expected value.
    float part[8];
    for (int m = 0; m < 8; ++m) part[m] = taps[m] * win[m * C];
    const int blocked = k / 16 * 16;
    for (int j = 8; j < blocked; ++j) part[j % 8] += taps[j] * win[j * C];
    float s = part[0];
    for (int m = 1; m < 8; ++m) s += part[m];
    for (int j = blocked; j < k; ++j) s += taps[j] * win[j * C];
    return s;
}

// `how(x)` names the sum of output pixel x.
template <class How>
std::vector<float> filter32f(const float* row, int w, int C, const float* taps, int k, int a, int code,
                             const float* value, How how) {
    const std::vector<float> ext = extendedRow(row, w, C, k, a, code, value);
    std::vector<float> out;
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < C; ++c) out.push_back(sum32f(&ext[x * C + c], C, taps, k, how(x)));
    return out;
}


// ---- 16s -----------------------------------------------------------------------------------------
// Which sum forms each output is fixed per kernel; these follow it position by position.

inline int16_t clampRound16s(float v) {
    // Limits are applied before rounding, which keeps the cast to int16_t within range.
    if (v > 32767.0f) return 32767;
    if (v < -32768.0f) return -32768;
    return int16_t(ozktest::roundHalfEven(double(v)));
}

// Products tap * pixel in single precision, tap order, then times r.
inline float productSum16s(const int16_t* p, int C, const int16_t* t, int k, float r) {
    float s = float(t[0]) * float(p[0]);
    for (int j = 1; j < k; ++j) s += float(t[j]) * float(p[j * C]);
    return s * r;
}
// Exact products converted one at a time, tap order, then times r.
inline float exactProductSum16s(const int16_t* p, int C, const int16_t* t, int k, float r) {
    // The product of two 16-bit values fits in int32_t, so rounding first happens in the
    // conversion to float.
    float s = 0;
    for (int j = 0; j < k; ++j) s += float(int32_t(t[j]) * p[j * C]);
    return s * r;
}
// Pixels times the scaled taps r * t, tap order.
inline float scaledSum16s(const int16_t* p, int C, const float* f, int k) {
    // The scale is already inside f, so each scaled tap carries its own rounding and no
    // multiplication by r follows.
    float s = float(p[0]) * f[0];
    for (int j = 1; j < k; ++j) s += float(p[j * C]) * f[j];
    return s;
}

// Tells whether the 32-bit sums in filter16s cannot overflow. Pixels reach 32768 in magnitude and
// 65535 * 32768 = 2147450880 is still below 2^31.
inline bool integerPath16s(const int16_t* t, int k) {
    if (k == 3 || k == 5) {
        float s = 0;
        for (int j = 0; j < k; ++j) s += std::fabs(float(t[j]));
        return s < 65535.0f;
    }
    for (int j = 0; j < k; ++j)
        if (t[j] == -32768) return false;
    // Only full groups of four are bounded, since filter16s converts the products of leftover taps
    // to float one at a time.
    for (int g = 0; g + 4 <= k; g += 4)
        if (std::abs(t[g]) + std::abs(t[g + 1]) + std::abs(t[g + 2]) + std::abs(t[g + 3]) > 65535) return false;
    return true;
}

inline std::vector<int16_t> filter16s(const int16_t* row, int w, int C, const int16_t* t, int k, int a, int code,
                                      const int16_t* value, int divisor) {
    const std::vector<int16_t> ext = extendedRow(row, w, C, k, a, code, value);
    const float r = 1.0f / float(divisor);
    std::vector<float> f(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j) f[j] = float(t[j]) * r;
    // Count of outputs whose whole window lies inside the row; zero or less when w < k, and then
    // all outputs take the edge formulas. For w = 20, k = 5, a = 2 it is 16, covering x = 2..17.
    const int n = w - k + 1;
    const bool integer = C == 1 && integerPath16s(t, k);
    std::vector<int16_t> out;
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < C; ++c) {
            const int16_t* p = &ext[x * C + c];
            const int i = x - a;  // interior index
            const bool interior = n >= 1 && i >= 0 && i < n;
            float v;
            if (C == 3) {
                // Leaves one to four interior pixels to the other formula: n = 12 gives 8, n = 13
                // gives 12.
                const int grouped = n >= 5 ? 4 * ((n - 1) / 4) : 0;
                if (interior && i < grouped)
                    v = scaledSum16s(p, 3, f.data(), k);
                else
                    v = (k == 3 || k == 5) ? productSum16s(p, 3, t, k, r) : exactProductSum16s(p, 3, t, k, r);
            } else if (k == 3 || k == 5) {
                if (!interior) {
                    v = productSum16s(p, 1, t, k, r);
                } else if (integer) {
                    // integerPath16s bounds this sum, so it is exact; rounding starts at the
                    // conversion to float.
                    int32_t s = 0;
                    for (int j = 0; j < k; ++j) s += int32_t(t[j]) * p[j];
                    v = float(s) * r;
                } else {
                    const bool sym = k == 3 ? t[0] == t[2] : (t[0] == t[4] && t[1] == t[3]);
                    // Outputs from vec on use the plain scaled sum even for symmetric taps. n = 8
                    // gives 4 and n = 15 gives 8, so four to seven interior pixels remain.
                    const int vec = n >= 8 ? 4 * ((n - 4) / 4) : 0;
                    if (sym && i < vec)
                        v = k == 3 ? (float(p[0]) + float(p[2])) * f[0] + float(p[1]) * f[1]
                                   : (float(p[0]) + float(p[4])) * f[4] +
                                         ((float(p[1]) + float(p[3])) * f[3] + float(p[2]) * f[2]);
                    else
                        v = scaledSum16s(p, 1, f.data(), k);
                }
            } else if (!interior || w - k <= 15) {
                v = scaledSum16s(p, 1, f.data(), k);
            } else if (integer) {
                // The last 8 to 15 interior pixels convert each product separately: n = 17 gives
                // 8, n = 24 gives 16.
                const int vec = n >= 16 ? 8 * ((n - 8) / 8) : 0;
                if (i < vec) {
                    float s = 0;
                    int j = 0;
                    for (; j + 4 <= k; j += 4) {
                        // Four products are summed exactly before one conversion, so rounding
                        // differs from exactProductSum16s once sums pass 24 bits.
                        int32_t run = 0;
                        for (int q = j; q < j + 4; ++q) run += int32_t(t[q]) * p[q];
                        s += float(run);
                    }
                    for (; j < k; ++j) s += float(int32_t(t[j]) * p[j]);
                    v = s * r;
                } else {
                    v = exactProductSum16s(p, 1, t, k, r);
                }
            } else {
                float s = 0;
                int j = 0;
                // The parentheses fix the rounding order: the first product joins s, the other two
                // are added to each other first. For k = 7 this runs twice and one tap is left for
                // the next loop.
                for (; j + 3 <= k; j += 3) s = (s + float(p[j]) * f[j]) + (float(p[j + 1]) * f[j + 1] + float(p[j + 2]) * f[j + 2]);
                for (; j < k; ++j) s += float(p[j]) * f[j];
                v = s;
            }
            out.push_back(clampRound16s(v));
        }
    return out;
}


// ---- 16u -----------------------------------------------------------------------------------------

inline std::vector<uint16_t> filter16u(const uint16_t* row, int w, int C, const uint16_t* t, int k, int a, int code,
                                       const uint16_t* value, int divisor) {
    const std::vector<uint16_t> ext = extendedRow(row, w, C, k, a, code, value);
    const float r = 1.0f / float(divisor);
    std::vector<uint16_t> out;
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < C; ++c) {
            float s = float(t[0]) * float(ext[x * C + c]);
            for (int j = 1; j < k; ++j) s += float(t[j]) * float(ext[(x + j) * C + c]);
            const float v = s * r;
            // Taps and pixels are unsigned, so v falls below zero only with a negative divisor.
            out.push_back(v > 65535.0f ? 65535 : v < 0.0f ? 0 : uint16_t(ozktest::roundHalfEven(double(v))));
        }
    return out;
}


// ---- Low_16s -------------------------------------------------------------------------------------
// The sum wraps to 16 bits; other divisors scale it by e = trunc(16384 / divisor): (s * e) >> 14,
// saturated.

inline int16_t q14(int divisor) { return int16_t(std::trunc(16384.0f / float(divisor))); }

inline std::vector<int16_t> filterLow16s(const int16_t* row, int w, int C, const int16_t* t, int k, int a, int code,
                                         const int16_t* value, int divisor) {
    const std::vector<int16_t> ext = extendedRow(row, w, C, k, a, code, value);
    const int e = q14(divisor);
    std::vector<int16_t> out;
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < C; ++c) {
            int64_t s = 0;
            for (int j = 0; j < k; ++j) s += int64_t(t[j]) * ext[(x + j) * C + c];
            // A sum of 40000 becomes -25536 here, and the scaling below works on that wrapped
            // value.
            const int16_t wrapped = int16_t(uint16_t(uint64_t(s) & 0xFFFF));
            if (divisor == 1)
                out.push_back(wrapped);
            else
                out.push_back(ozktest::saturateTo<int16_t>((int64_t(wrapped) * e) >> 14));
        }
    // The shift rounds down, not to nearest: divisor 3 has e = 5461, so a sum of 300 gives 99 and
    // -300 gives -100. Saturation matters for divisor -1, where -32768 scales to 32768.
    return out;
}

}  // namespace rowref
