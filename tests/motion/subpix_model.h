// Scalar models of the sub-pixel copies, written from the weight and row rules directly, and
// guarded source and window buffers.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/guarded.h"

namespace ozktest {

inline float fraction(float d) {
    const float t = float(int32_t(d));
    const float f = d - t;
    return f < 0.0f ? f + 1.0f : f;
}
inline float fractionQ14(float d) {
    const float t = float(int32_t(d));
    const float f = d - t;
    return f < 0.0f ? (d + 1.0f) - t : f;
}

// Corrected Q14 corner weights {tl, tr, bl, br}.
struct Q14 {
    uint32_t w[4];
    uint32_t qx, qy;
};
inline Q14 q14Weights(float fx, float fy) {
    Q14 q;
    q.qx = uint16_t(int32_t(0.5f + 16384.0f * fx));
    q.qy = uint16_t(int32_t(0.5f + 16384.0f * fy));
    const uint32_t ux = 16384 - q.qx, uy = 16384 - q.qy;
    q.w[0] = (ux * uy + 0x4000) >> 14;
    q.w[1] = (q.qx * uy + 0x4000) >> 14;
    q.w[2] = (ux * q.qy + 0x4000) >> 14;
    q.w[3] = (q.qx * q.qy + 0x4000) >> 14;
    const uint32_t sum = q.w[0] + q.w[1] + q.w[2] + q.w[3];
    const int order[4] = {0, 2, 1, 3};  // tl, bl, tr, br
    for (int k : order) {
        bool largest = true;
        for (int o = 0; o < 4; ++o) largest = largest && q.w[k] >= q.w[o];
        if (largest) {
            q.w[k] -= sum - 0x4000;
            break;
        }
    }
    return q;
}

// A source plane of (w x h) elements with step `step` bytes, placed so that the first element (Guard::Before) or
// the byte after the last element (Guard::After) touches a no-access page.
template <class T>
struct GuardedPlane {
    GuardedPlane(int w, int h, int step, Guard g)
        : width(w), height(h), step(step),
          buf(std::size_t(h - 1) * step + std::size_t(w) * sizeof(T), g) {}
    T* data() { return buf.as<T>(); }
    T& at(int x, int y) { return *reinterpret_cast<T*>(buf.data() + std::size_t(y) * step + x * sizeof(T)); }
    template <class F>
    void fill(F f) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) at(x, y) = f(x, y);
    }
    int width, height, step;
    GuardedBuffer buf;
};

template <class T>
T randomValue(std::mt19937& rng) {
    if constexpr (std::is_same_v<T, float>)
        return std::uniform_real_distribution<float>(-300.0f, 300.0f)(rng);
    else
        return T(std::uniform_int_distribution<int>(0, std::is_same_v<T, uint8_t> ? 255 : 65535)(rng));
}

}  // namespace ozktest
