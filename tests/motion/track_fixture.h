// Pyramids for the tracker tests: a pyramid record from ozkiPyramidInitAlloc whose level images
// are made here (2x2 means of the level below, sampled at the record's sizes), warped copies of a
// real image, and points on its textured parts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ozkcv.h"
#include "pyramid/pyramid_record.h"
#include "support/netpbm.h"

namespace ozktest {

// A gray image of floats in 0..255.
struct FloatImage {
    int w = 0, h = 0;
    std::vector<float> px;
    float at(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return px[std::size_t(y) * w + x];
    }
    float sample(double x, double y) const {
        const int ix = int(std::floor(x)), iy = int(std::floor(y));
        const float fx = float(x - ix), fy = float(y - iy);
        return (1 - fy) * ((1 - fx) * at(ix, iy) + fx * at(ix + 1, iy)) +
               fy * ((1 - fx) * at(ix, iy + 1) + fx * at(ix + 1, iy + 1));
    }
};

inline FloatImage loadGray(const char* name) {
    const NetpbmImage img = readNetpbm(testDataPath(name));
    FloatImage f;
    f.w = img.width;
    f.h = img.height;
    f.px.assign(img.pixels.begin(), img.pixels.end());
    return f;
}

// The second frame: J(A p + t) = I(p), sampled bilinearly (A = identity for a shift).
struct Warp {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // p' = (a x + b y + tx, c x + d y + ty)
    OzkSubpixelPos apply(OzkSubpixelPos p) const {
        return {float(a * p.x + b * p.y + tx), float(c * p.x + d * p.y + ty)};
    }
};
inline FloatImage warped(const FloatImage& src, const Warp& w) {
    const double det = w.a * w.d - w.b * w.c;
    FloatImage out = src;
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            const double u = x - w.tx, v = y - w.ty;
            out.px[std::size_t(y) * src.w + x] = src.sample((w.d * u - w.b * v) / det, (-w.c * u + w.a * v) / det);
        }
    return out;
}

// A pyramid of element type T with `levels` levels above the base and rate 2.
template <class T>
class Pyramid {
public:
    Pyramid(const FloatImage& base, int levels, int rowPad = 3) {
        EXPECT_EQ(ozkResultNoError, ozkiPyramidInitAlloc(&rec_, levels, {base.w, base.h}, 2.0f));
        auto* r = record();
        images_.resize(std::size_t(r->levelCount) + 1);
        FloatImage cur = base;
        for (int l = 0; l <= r->levelCount; ++l) {
            const OzkRoiSize s = r->levelRois[l];
            if (l > 0) {
                FloatImage next;
                next.w = s.width;
                next.h = s.height;
                next.px.resize(std::size_t(s.width) * s.height);
                const double kx = double(cur.w) / s.width, ky = double(cur.h) / s.height;
                for (int y = 0; y < s.height; ++y)
                    for (int x = 0; x < s.width; ++x) {
                        const double cx = (x + 0.5) * kx - 0.5, cy = (y + 0.5) * ky - 0.5;
                        next.px[std::size_t(y) * s.width + x] =
                            0.25f * (cur.sample(cx - 0.5, cy - 0.5) + cur.sample(cx + 0.5, cy - 0.5) +
                                     cur.sample(cx - 0.5, cy + 0.5) + cur.sample(cx + 0.5, cy + 0.5));
                    }
                cur = next;
            }
            const int stepElems = s.width + rowPad;
            images_[l].assign(std::size_t(stepElems) * s.height, T(0));
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x) images_[l][std::size_t(y) * stepElems + x] = convert(cur.at(x, y));
            r->levelImages[l] = images_[l].data();
            r->levelSteps[l] = stepElems * int32_t(sizeof(T));
        }
    }
    ~Pyramid() { ozkiPyramidFree(rec_); }
    Pyramid(const Pyramid&) = delete;
    Pyramid& operator=(const Pyramid&) = delete;
    ozk::PyramidRecord* record() { return static_cast<ozk::PyramidRecord*>(rec_); }
    void* get() { return rec_; }

    static T convert(float v) {
        if constexpr (sizeof(T) == 1) return T(std::lround(std::clamp(v, 0.0f, 255.0f)));
        else if constexpr (sizeof(T) == 2) return T(std::lround(std::clamp(v, 0.0f, 255.0f) * 257.0f));
        else return v;
    }

private:
    void* rec_ = nullptr;
    std::vector<std::vector<T>> images_;
};

// Grid points whose gradient structure (central differences over a 9x9 block) has a minimum
// eigenvalue above minEig, at least `border` pixels inside.
inline std::vector<OzkSubpixelPos> texturedPoints(const FloatImage& img, int spacing, int border, double minEig) {
    std::vector<OzkSubpixelPos> pts;
    for (int y = border; y < img.h - border; y += spacing)
        for (int x = border; x < img.w - border; x += spacing) {
            double xx = 0, xy = 0, yy = 0;
            for (int v = -4; v <= 4; ++v)
                for (int u = -4; u <= 4; ++u) {
                    const double gx = 0.5 * (img.at(x + u + 1, y + v) - img.at(x + u - 1, y + v));
                    const double gy = 0.5 * (img.at(x + u, y + v + 1) - img.at(x + u, y + v - 1));
                    xx += gx * gx;
                    xy += gx * gy;
                    yy += gy * gy;
                }
            const double tr = 0.5 * (xx + yy), e = tr - std::sqrt(0.25 * (xx - yy) * (xx - yy) + xy * xy);
            if (e / 81.0 > minEig) pts.push_back({x + 0.37f, y - 0.21f});
        }
    return pts;
}

}  // namespace ozktest
