// Scalar reference of the row filter pipeline: the border rule and the filtered rows of every
// element type, written plainly from the definitions (positions, periodic mirrors, exact sums).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "ozkcv.h"
#include "support/scalar.h"

namespace rowref {

// Which pixel makes outside position x of a row of width w (kernel length k, anchor a): a position
// to read relative to the row start (inside it, or in a side read from memory), or nothing for the
// border value.
inline std::optional<int> sourcePosition(int x, int w, int k, int a, int code) {
    const int t = code & 0xF;
    const bool memLeft = t == ozkEdgeFromMemory || (code & ozkEdgeMemLeft);
    const bool memRight = t == ozkEdgeFromMemory || (code & ozkEdgeMemRight);
    // The memory a side supplies: the a pixels left of the row, the k-1-a pixels right of it.
    auto inMemory = [&](int p) {
        return (p < 0 && memLeft && p >= -a) || (p >= w && memRight && p <= w + k - 2 - a);
    };
    if (inMemory(x)) return x;
    auto mod = [](int v, int m) { return ((v % m) + m) % m; };
    switch (t) {
        case ozkEdgeConstant: return std::nullopt;
        case ozkEdgeReplicate: return x < 0 ? 0 : w - 1;
        case ozkEdgeWrap: return mod(x, w);
        case ozkEdgeReflect:
        case ozkEdgeReflectWithEdge: {
            const bool edge = t == ozkEdgeReflectWithEdge;
            if (!memLeft && !memRight) {  // the periodic mirror
                if (!edge && w == 1) return 0;
                const int period = edge ? 2 * w : 2 * w - 2;
                const int q = mod(x, period);
                return q < w ? q : (edge ? period - 1 - q : period - q);
            }
            // With a side in memory, fold one end at a time; a fold into that side's memory stops.
            if (!edge && w == 1) return inMemory(-x) ? -x : 0;
            int p = x;
            while (p < 0 || p >= w) {
                p = p < 0 ? (edge ? -p - 1 : -p) : (edge ? 2 * w - 1 - p : 2 * w - 2 - p);
                if (inMemory(p)) return p;
            }
            return p;
        }
        default: return x;
    }
}

// The row extended to positions -a .. w+k-2-a, C elements a pixel.
template <class T>
std::vector<T> extendedRow(const T* row, int w, int C, int k, int a, int code, const T* value) {
    std::vector<T> ext;
    for (int x = -a; x <= w + k - 2 - a; ++x) {
        std::optional<int> p = (x >= 0 && x < w) ? std::optional<int>(x) : sourcePosition(x, w, k, a, code);
        for (int c = 0; c < C; ++c) ext.push_back(p ? row[*p * C + c] : value[c]);
    }
    return ext;
}

// The work row a builder must produce (same layout, element by element).
template <class T>
std::vector<T> workRow(const T* row, int w, int C, int k, int a, int code, const T* value) {
    if (k <= 1) return {};
    const std::vector<T> ext = extendedRow(row, w, C, k, a, code, value);
    if (w < k) return ext;
    std::vector<T> out(ext.begin(), ext.begin() + (a + k - 1) * C);  // left border, first k-1
    const int lastStart = a + w - k + 1;                              // ext index of pixel w-k+1
    out.insert(out.end(), ext.begin() + lastStart * C, ext.end());   // last k-1, right border
    return out;
}

inline int expectedIndex(int w, int C, int k, int a) { return k <= 1 ? 0 : (w >= k ? a + k - 1 : a) * C; }

// ---- Filtered rows ---------------------------------------------------------------------------

// 8u -> 16s: exact sum; divisor 1 saturates, others scale by the single-precision 1/divisor,
// round half to even and saturate.
inline int16_t convert8u16s(int64_t sum, int divisor) {
    const int32_t s = int32_t(uint32_t(sum));
    if (divisor == 1) return ozktest::saturateTo<int16_t>(s);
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
        double s = 0;
        for (int j = 0; j < k; ++j) s += double(taps[j]) * double(win[j * C]);
        return float(s);
    }
    if (how == Sum32f::Single || k < 16) {
        float s = taps[0] * win[0];
        for (int j = 1; j < k; ++j) s += taps[j] * win[j * C];
        return s;
    }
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

}  // namespace rowref
