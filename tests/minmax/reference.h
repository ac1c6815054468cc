// Brute-force running maximum and minimum over truncated windows, the reference of every kernel
// test in this folder.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "support/scalar.h"

namespace ozktest {

template <class T>
T pickExtreme(bool isMax, T a, T b) {
    return isMax ? (a > b ? a : b) : (a < b ? a : b);
}

// dst[x] over src pixels max(0, x - A) .. min(L - 1, x - A + W - 1), per channel.
template <class T>
std::vector<T> refRow(const T* src, int L, int ch, int W, int A, bool isMax) {
    std::vector<T> out(std::size_t(L) * ch);
    for (int x = 0; x < L; ++x) {
        const int lo = x - A < 0 ? 0 : x - A;
        const int hi = x - A + W - 1 > L - 1 ? L - 1 : x - A + W - 1;
        for (int c = 0; c < ch; ++c) {
            T r = src[lo * ch + c];
            for (int i = lo + 1; i <= hi; ++i) r = pickExtreme(isMax, r, src[i * ch + c]);
            out[std::size_t(x) * ch + c] = r;
        }
    }
    return out;
}

// Rectangle over a W x H plane (elements per row E = W x ch, packed rows).
template <class T>
std::vector<T> refRect(const std::vector<T>& src, int W, int H, int ch, int mw, int mh, int ax, int ay, bool isMax) {
    std::vector<T> rows(src.size());
    for (int y = 0; y < H; ++y) {
        const auto r = refRow(src.data() + std::size_t(y) * W * ch, W, ch, mw, ax, isMax);
        std::copy(r.begin(), r.end(), rows.begin() + std::ptrdiff_t(y) * W * ch);
    }
    std::vector<T> out(src.size());
    const int E = W * ch;
    for (int y = 0; y < H; ++y) {
        const int lo = y - ay < 0 ? 0 : y - ay;
        const int hi = y - ay + mh - 1 > H - 1 ? H - 1 : y - ay + mh - 1;
        for (int e = 0; e < E; ++e) {
            T r = rows[std::size_t(lo) * E + e];
            for (int i = lo + 1; i <= hi; ++i) r = pickExtreme(isMax, r, rows[std::size_t(i) * E + e]);
            out[std::size_t(y) * E + e] = r;
        }
    }
    return out;
}

// Random values from a small set (ties and runs) mixed with the type's extremes.
template <class T>
T sample(Rng& rng) {
    const int k = rng.uniformInt(0, 15);
    if constexpr (std::is_floating_point_v<T>) {
        if (k == 0) return T(-1e30);
        if (k == 1) return T(1e30);
        return T(rng.uniformInt(-50, 50)) * T(0.25);
    } else {
        if (k == 0) return std::numeric_limits<T>::min();
        if (k == 1) return std::numeric_limits<T>::max();
        if (k == 2 && sizeof(T) == 2) return T(0x8000);
        return T(std::numeric_limits<T>::min() / 2 + rng.uniformInt(0, 40) * (std::numeric_limits<T>::max() / 40));
    }
}

template <class T>
std::vector<T> sampleVector(Rng& rng, std::size_t n) {
    std::vector<T> v(n);
    for (auto& x : v) x = sample<T>(rng);
    return v;
}

// Bitwise equality (NaN-aware for floats).
template <class T>
bool sameBits(const T* a, const T* b, std::size_t n) {
    return std::memcmp(a, b, n * sizeof(T)) == 0;
}

}  // namespace ozktest
