// Scalar models of the corner filters, written from their definitions: the extended image (ROI
// plus border pixels), the three derivative stencils, the window means of the gradient products and
// the Harris and line-suppression measures.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "support/border_model.h"
#include "support/guarded.h"
#include "ozkcv.h"

namespace cornertest {

constexpr int kFar = 1 << 20;

// Where coordinate p of an axis of n pixels comes from, for a border kind and two flags.
inline std::optional<int> axisSource(int p, int n, int code, bool memLow, bool memHigh) {
    const int mode = code & 0xF;
    const bool all = mode == ozkEdgeFromMemory;
    return ozktest::borderSource(p, n, all ? ozkEdgeReplicate : mode, (all || memLow) ? kFar : 0,
                                 (all || memHigh) ? kFar : 0);
}

// The extended image of an ROI inside a GuardedImage (outside pixels come from the padding when
// read from memory).
template <class T>
struct Extended {
    const ozktest::GuardedImage<T>& img;
    int code;
    T value;

    std::optional<int> sx(int x) const {
        return axisSource(x, img.width(), code, code & ozkEdgeMemLeft, code & ozkEdgeMemRight);
    }
    std::optional<int> sy(int y) const {
        return axisSource(y, img.height(), code, code & ozkEdgeMemAbove, code & ozkEdgeMemBelow);
    }
    T operator()(int x, int y) const {
        const auto X = sx(x), Y = sy(y);
        if (!X || !Y) return value;
        return img.at(*X, *Y);
    }
};

enum class Stencil { Scharr, Sobel3, Sobel5 };

// gx and gy at (x, y) in the element arithmetic of the filters: float for float sources (the
// stencil table's grouping), exact integers for bytes.
template <class V, class Src>
void derivative(Stencil st, const Src& s, int x, int y, V& gx, V& gy) {
    auto S = [&](int dx, int dy) { return V(s(x + dx, y + dy)); };
    if (st == Stencil::Scharr) {
        auto v = [&](int c) { return V(10) * S(c, 0) + V(3) * (S(c, -1) + S(c, 1)); };
        auto d = [&](int c) { return S(c, 1) - S(c, -1); };
        gx = v(1) - v(-1);
        gy = V(10) * d(0) + V(3) * (d(-1) + d(1));
    } else if (st == Stencil::Sobel3) {
        auto v = [&](int c) { return (S(c, -1) + S(c, 0)) + (S(c, 0) + S(c, 1)); };
        auto d = [&](int c) { return S(c, 1) - S(c, -1); };
        gx = v(-1) - v(1);
        gy = (d(-1) + d(0)) + (d(0) + d(1));
    } else {
        auto v = [&](int c) { return V(4) * (S(c, -1) + S(c, 1)) + ((S(c, -2) + S(c, 2)) + V(6) * S(c, 0)); };
        auto d = [&](int c) { return (S(c, 2) - S(c, -2)) + ((S(c, 1) - S(c, -1)) + (S(c, 1) - S(c, -1))); };
        gx = (v(-2) - v(2)) + ((v(-1) - v(1)) + (v(-1) - v(1)));
        gy = ((d(-2) + d(2)) + V(6) * d(0)) + V(4) * (d(-1) + d(1));
    }
}

// Filter code of the corner functions (2 Sobel, 5 Scharr, 8 central) and mask to a stencil.
inline Stencil stencilOf(int filter, int mask) {
    if (filter == ozkDerivFilterScharr) return Stencil::Scharr;
    return mask == ozkFixedMask5x5 ? Stencil::Sobel5 : Stencil::Sobel3;
}

// The structure-tensor window sums of one pixel, in double (exact for byte sources).
struct Sums {
    double xx, yy, xy;
};

template <class T>
struct TensorModel {
    Extended<T> src;
    int filter, mask, a;

    // The derivatives at an extended position (u, v) of the ROI.
    void grad(int u, int v, double& gx, double& gy) const {
        if (filter == ozkDerivFilterCentral) {
            gx = double(src(u + 1, v)) - double(src(u - 1, v));
            gy = double(src(u, v - 1)) - double(src(u, v + 1));
            return;
        }
        if constexpr (sizeof(T) == 1) {
            int64_t ix, iy;
            derivative<int64_t>(stencilOf(filter, mask), src, u, v, ix, iy);
            gx = double(ix);
            gy = double(iy);
        } else {
            float fx, fy;
            derivative<float>(stencilOf(filter, mask), src, u, v, fx, fy);
            gx = fx;
            gy = fy;
        }
    }
    // Window sums of the products at (x, y): beyond the image, kind 0 counts 0 and kind 1 repeats
    // the edge products; memory sides give the products of the pixels there.
    Sums sums(int x, int y) const {
        const int before = (a - 1) / 2, after = a / 2;
        Sums s{0, 0, 0};
        for (int v = y - before; v <= y + after; ++v)
            for (int u = x - before; u <= x + after; ++u) {
                const auto U = src.sx(u), V = src.sy(v);
                if (!U || !V) continue;
                double gx, gy;
                grad(*U, *V, gx, gy);
                s.xx += gx * gx;
                s.yy += gy * gy;
                s.xy += gx * gy;
            }
        return s;
    }
    // The window means as the filters form them when every sum is exact: recip * sum.
    void means(int x, int y, float& A, float& B, float& C) const {
        const Sums s = sums(x, y);
        if (a == 1) {
            A = float(s.xx), B = float(s.yy), C = float(s.xy);
            return;
        }
        const float recip = 1.0f / float(a * a);
        A = recip * float(s.xx), B = recip * float(s.yy), C = recip * float(s.xy);
    }
    float harris(int x, int y, float k, float scale) const {
        float A, B, C;
        means(x, y, A, B, C);
        const float s = float(std::pow(double(a), 4) * double(scale));
        const float t = A + B;
        return s * ((A * B - C * C) - t * (k * t));
    }
    // The response in double from the window sums (for tolerance comparisons).
    double harrisExact(int x, int y, double k, double scale) const {
        const Sums s = sums(x, y);
        const double t = s.xx + s.yy;
        return scale * (s.xx * s.yy - s.xy * s.xy - k * t * t);
    }
};

}  // namespace cornertest
