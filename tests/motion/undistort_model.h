// Scalar models of radial undistortion and of the camera maps, written from the documented
// arithmetic: constants in the caller's rounding mode, undistortion kernels rounding toward zero.
#pragma once

#include <xmmintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "support/scalar.h"

namespace camtest {

// Computes reference pixels for radial undistortion, and camera maps, with float operations in a
// fixed order because regrouping them changes the last bits. radialConsts runs first, in the
// caller's rounding mode; modelUndistort takes its result, switches to rounding toward zero, finds
// a source position for each output pixel and blends four neighbours. The enum selects the
// grouping used there. modelMaps stands alone, deriving its own constants and leaving the rounding
// mode as it is.
enum class RadialOrder { Plain, BufInt, Buf32f };

// The centre is stored negated, to be added. lastColumn and lastRow are exclusive limits: with w =
// 640 a position must be below 639, so its right neighbour is at most column 639.
struct RadialConsts {
    float negCx, negCy, ifx2, ify2, k1, k2, twoK2, lastColumn, lastRow;
};

// Derived in the current (caller's) mode. Kept out of line and out of interprocedural constant
// folding (which would round in the compiler's mode), so nothing moves across a mode change.
__attribute__((noipa)) inline RadialConsts radialConsts(int w, int h, float fx, float fy, float cx, float cy,
                                                          float k1, float k2) {
    RadialConsts c;
    c.ify2 = 1.0f / (fy * fy);
    c.ifx2 = 1.0f / (fx * fx);
    c.negCx = -cx;
    c.negCy = -cy;
    c.twoK2 = k2 + k2;
    c.k1 = k1;
    c.k2 = k2;
    c.lastColumn = float(w - 1);
    c.lastRow = float(h - 1);
    return c;
}

// Element (x, y, c) of an interleaved image with a byte step.
template <class T>
T& px(T* base, int step, int x, int y, int c, int channels) {
    // step counts bytes, hence the uint8_t pointer; widening before the multiplication keeps large
    // offsets from overflowing int.
    return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(base) + std::ptrdiff_t(y) * step +
                                 (std::ptrdiff_t(x) * channels + c) * std::ptrdiff_t(sizeof(T)));
}

// The whole undistortion of one call into dst (only pixels whose position is inside are written).
template <class T, int C>
__attribute__((noipa)) void modelUndistort(const T* src, int srcStep, T* dst, int dstStep, int w, int h,
                                              const RadialConsts& k, bool buffered) {
    constexpr bool kFloat = std::is_same_v<T, float>;
    const RadialOrder order = !buffered ? RadialOrder::Plain : kFloat ? RadialOrder::Buf32f : RadialOrder::BufInt;
    // 0x6000 is the rounding control field of MXCSR; both bits set mean toward zero. The memory
    // barriers keep loads and stores from being moved out of this stretch.
    ozktest::MxcsrScope rz((_mm_getcsr() & ~0x6000u) | 0x6000u);
    asm volatile("" ::: "memory");
    const int tailStart = w - w % 4;
    for (int y = 0; y < h; ++y) {
        const float yf = float(y);
        const float dy = yf + k.negCy;
        // BufInt groups the row term like Plain but the column term like Buf32f, so the two tests
        // on order cannot be merged.
        const float ry2 = order == RadialOrder::Buf32f ? (dy * dy) * k.ify2 : (k.ify2 * dy) * dy;
        const float c = k.twoK2 * ry2;
        const float Ry = (k.k2 * ry2 + k.k1) * ry2;
        for (int x = 0; x < w; ++x) {
            const float xf = float(x);
            const float dx = xf + k.negCx;
            const float rx2 = order == RadialOrder::Plain ? (k.ifx2 * dx) * dx : (dx * dx) * k.ifx2;
            const float qx = (k.k2 * rx2 + k.k1) * rx2;
            // This is k1 * r2 + k2 * r2 * r2 with r2 = rx2 + ry2, split into column, row and cross
            // terms. For k1 = 0.1, k2 = 0.01, rx2 = 1, ry2 = 2: 0.11 + 0.24 + 0.04 = 0.39.
            const float t = order == RadialOrder::Buf32f ? c * rx2 + (qx + Ry) : qx + (c * rx2 + Ry);
            const float xs = dx * t + xf, ys = dy * t + yf;
            // Written as a negated test so that a NaN position is skipped too, before the
            // conversion to int.
            if (!(xs >= 0.0f && xs < k.lastColumn && ys >= 0.0f && ys < k.lastRow)) continue;
            const int ix = int(xs), iy = int(ys);
            const float ax = xs - float(ix), ay = ys - float(iy);
            const float w00 = (1.0f - ay) * (1.0f - ax), w10 = ax * (1.0f - ay), w01 = (1.0f - ax) * ay, w11 = ay * ax;
            for (int ch = 0; ch < C; ++ch) {
                const float p00 = float(px(const_cast<T*>(src), srcStep, ix, iy, ch, C));
                const float p10 = float(px(const_cast<T*>(src), srcStep, ix + 1, iy, ch, C));
                const float p01 = float(px(const_cast<T*>(src), srcStep, ix, iy + 1, ch, C));
                const float p11 = float(px(const_cast<T*>(src), srcStep, ix + 1, iy + 1, ch, C));
                if constexpr (kFloat) {
                    float v = (p00 * w00 + p10 * w10) + (p01 * w01 + p11 * w11);
                    // With w = 10, columns 8 and 9 add the four products one after another instead
                    // of in pairs.
                    if (C == 3 && buffered && x >= tailStart) v = ((p00 * w00 + p10 * w10) + p01 * w01) + p11 * w11;
                    px(dst, dstStep, x, y, ch, C) = v;
                } else {
                    const float v = (p00 * w00 + p01 * w01) + (p10 * w10 + p11 * w11);
                    // Adding 0.5 and truncating rounds halves up: 99.5 gives 100, where ties to
                    // even would turn 98.5 into 98.
                    px(dst, dstStep, x, y, ch, C) = T(int(v + 0.5f));
                }
            }
        }
    }
    asm volatile("" ::: "memory");
}

// Camera maps in the current rounding mode.
__attribute__((noipa)) inline void modelMaps(float* xMap, int xStep, float* yMap, int yStep, int w, int h, float fx,
                                                float fy, float cx, float cy, float k1, float k2, float p1, float p2) {
    const bool radial = p1 == 0.0f && p2 == 0.0f;
    const float ifx2 = 1.0f / (fx * fx), ify2 = 1.0f / (fy * fy), twoK2 = k2 + k2;
    const float ifx = 1.0f / fx, ify = 1.0f / fy, twoP1 = p1 + p1, twoP2 = p2 + p2, fxP2 = fx * p2, fyP1 = fy * p1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float xf = float(x), yf = float(y);
            const float dx = xf - cx, dy = yf - cy;
            float xm, ym;
            if (radial) {
                const float rx2 = (dx * dx) * ifx2, ry2 = (dy * dy) * ify2;
                const float t = ((k2 * rx2 + k1) * rx2 + (k2 * ry2 + k1) * ry2) + rx2 * (ry2 * twoK2);
                xm = dx * t + xf;
                ym = dy * t + yf;
            } else {
                const float xn = dx * ifx, yn = dy * ify;
                const float r2 = xn * xn + yn * yn;
                const float t = (k2 * r2 + k1) * r2;
                // The tangential terms that are multiples of xn and yn join the radial factor
                // here; the remaining r2 * p2 and r2 * p1 are added below, already scaled by fx
                // and fy.
                const float T = (t + xn * twoP2) + yn * twoP1;
                xm = dx * T + (r2 * fxP2 + xf);
                ym = dy * T + (r2 * fyP1 + yf);
            }
            px(xMap, xStep, x, y, 0, 1) = xm;
            px(yMap, yStep, x, y, 0, 1) = ym;
        }
}

}  // namespace camtest
