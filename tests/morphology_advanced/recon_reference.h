// Scalar models for the reconstruction tests: the two step rules of the row recurrence, the
// change rule, the 8u flag bits, and the naive fixpoint of reconstruction.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace recontest {

enum class Op { Dilate, Erode };

template <class T>
bool nan(T v) {
    if constexpr (std::is_floating_point_v<T>) return std::isnan(v);
    else return false;
}

template <class T>
bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
bool changed(T before, T after) {
    return before != after && !(nan(before) && nan(after));
}

// Row and row-change kernels: t = p where p > x else x; new = t where t < k else k (erosion
// mirrored).
template <class T>
T exactStep(Op op, T p, T x, T k) {
    if (op == Op::Dilate) {
        const T t = p > x ? p : x;
        return t < k ? t : k;
    }
    const T t = p < x ? p : x;
    return t > k ? t : k;
}

// Merge kernels and the right-to-left loops: t = x where x > p else p (p passed over when NaN);
// new = k where k < t else t (the mask when t is NaN).
template <class T>
T skipStep(Op op, T p, T x, T k) {
    if (op == Op::Dilate) {
        const T t = nan(p) ? x : (x > p ? x : p);
        return nan(t) ? k : (k < t ? k : t);
    }
    const T t = nan(p) ? x : (x < p ? x : p);
    return nan(t) ? k : (k > t ? k : t);
}

// The recurrence over a row; returns the indices whose value changed.
template <class T>
std::vector<int> runRow(Op op, bool skip, bool reverse, const T* x, const T* k, T* out, int w) {
    std::vector<T> src(x, x + w);  // x may be out
    std::vector<int> hits;
    T p = reverse ? src[w - 1] : src[0];
    for (int n = 0; n < w; ++n) {
        const int i = reverse ? w - 1 - n : n;
        const T r = skip ? skipStep(op, p, src[i], k[i]) : exactStep(op, p, src[i], k[i]);
        if (changed(out[i], r)) hits.push_back(i);
        out[i] = r;
        p = r;
    }
    return hits;
}

// The 8u flag byte: a bit per lane of the whole blocks of 8 (counted from the start, or from the
// end for right-to-left kernels), bit 0 for the other elements.
inline uint8_t laneBits(const std::vector<int>& hits, int w, bool reverse) {
    uint8_t f = 0;
    const int rest = w % 8;
    for (int i : hits) {
        if (!reverse) f |= uint8_t(i < w - rest ? 1 << (i % 8) : 1);
        else f |= uint8_t(i >= rest ? 1 << ((i - rest) % 8) : 1);
    }
    return f;
}

// Naive reconstruction: start from min(marker, mask) (dilation) and repeat "extreme over the
// neighbourhood, then bound by the mask" over whole images until nothing changes. Floats: a NaN
// mask element bounds nothing, a NaN marker element starts at its mask value.
template <class T>
std::vector<T> naiveReconstruct(Op op, bool chessboard, std::vector<T> marker, const std::vector<T>& mask, int w,
                                int h) {
    auto bnd = [&](T v, T k) {
        if (nan(k)) return v;
        return op == Op::Dilate ? (v < k ? v : k) : (v > k ? v : k);
    };
    auto grw = [&](T a, T b) { return op == Op::Dilate ? (a > b ? a : b) : (a < b ? a : b); };
    for (int i = 0; i < w * h; ++i) marker[i] = nan(marker[i]) ? mask[i] : bnd(marker[i], mask[i]);
    for (bool again = true; again;) {
        again = false;
        std::vector<T> next(marker);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                T v = marker[y * w + x];
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (!chessboard && dx != 0 && dy != 0) continue;
                        const int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                        const T n = marker[yy * w + xx];
                        if (!nan(n)) v = nan(v) ? n : grw(v, n);
                    }
                v = bnd(v, mask[y * w + x]);
                if (changed(next[y * w + x], v)) {
                    next[y * w + x] = v;
                    again = true;
                }
            }
        marker.swap(next);
    }
    return marker;
}

}  // namespace recontest
