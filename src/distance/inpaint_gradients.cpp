// Gradient planes of inpainting: signed 16-bit (gx, gy) pairs per channel, gx along a row and gy
// along a column, in box coordinates; nothing outside the box is read.
//
// Difference forms along one axis with values I[-1], I[0], I[+1]:
//   signed (flag 0):   central 2 (I[+1] - I[-1]), forward I[+1] - I[0], backward I[0] - I[-1];
//   absolute (flag 1): central |I[+1] - I[0]| + |I[0] - I[-1]|, forward 2 |I[+1] - I[0]|,
//                      backward 2 |I[0] - I[-1]|.
#include <cstdlib>

#include <immintrin.h>

#include "distance/inpaint_state.h"

namespace ozk {

namespace {

// Three stages share one gradient plane. A ring pass takes differences without asking what is
// known, a band pass then replaces components that lean on masked pixels, and a fill update
// refreshes the plane around one pixel as it is restored. The order matters: the band pass and the
// fill update leave a component alone where their conditions do not apply, so the earlier value
// stays in use. Channel count and difference form are template parameters, and the thin named
// kernels below pick the instance. A separate pass turns the distance image into scaled 16-bit
// pairs, and the reciprocal square root touches no plane.
template <bool kAbs>
struct Forms {
    // With m = 10, o = 20, p = 50 the signed form gives 2 * 40 = 80 and the absolute form 30 + 10
    // = 40. The signed form ignores o altogether. For 8-bit input either result stays within
    // -510..510.
    static int32_t central(int32_t m, int32_t o, int32_t p) {
        if constexpr (kAbs) return std::abs(p - o) + std::abs(o - m);
        else return 2 * (p - m);
    }
    // For o = 20, p = 50 this is 30 signed and 60 absolute. The absolute form doubles its single
    // step so that it weighs as much as the two steps summed by central.
    static int32_t forward(int32_t o, int32_t p) {
        if constexpr (kAbs) return 2 * std::abs(p - o);
        else return p - o;
    }
    static int32_t backward(int32_t m, int32_t o) {
        if constexpr (kAbs) return 2 * std::abs(o - m);
        else return o - m;
    }
};

// Addressing shared by the three gradient templates. It owns nothing and checks no bounds, so
// callers must test x and y against the box before using it.
template <int kCh>
struct GradView {
    const uint8_t* image;
    int32_t imageStep;
    int16_t* grad;
    int32_t gradStride;
    int32_t w, h;
    // Widened to int32_t so that differences can go negative. Channels are interleaved, and the
    // row offset is formed in ptrdiff_t so that it cannot overflow 32 bits.
    int32_t I(int32_t x, int32_t y, int32_t c) const {
        return image[std::ptrdiff_t(y) * imageStep + std::ptrdiff_t(x) * kCh + c];
    }
    // gradStride counts bytes, hence byteOffset for the row, while the rest counts 16-bit
    // elements. With three channels, x = 2 and c = 1 give element 2 * (2 * 3 + 1) = 14 for gx and
    // 15 for gy.
    int16_t* pair(int32_t x, int32_t y, int32_t c) const {
        return byteOffset(grad, std::ptrdiff_t(y) * gradStride) + 2 * (std::ptrdiff_t(x) * kCh + c);
    }
};

// Both components over the ring with the axis forms chosen by position in the box.
template <int kCh, bool kAbs>
void ringGradients(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride, const uint8_t* pRing,
                   int32_t ringStride, int32_t w, int32_t h) {
    using F = Forms<kAbs>;
    const GradView<kCh> g{pImage, imageStep, pGrad, gradStride, w, h};
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* ring = pRing + std::ptrdiff_t(y) * ringStride;
        for (int32_t x = 0; x < w; ++x) {
            // Pixels outside the ring keep whatever the plane held before; nothing here clears
            // them.
            if (ring[x] == 0) continue;
            for (int32_t c = 0; c < kCh; ++c) {
                int32_t gx = 0, gy = 0;
                // A box one pixel wide has no horizontal neighbour, so gx stays 0. Without this
                // guard x == 0 would pick the forward form and read column 1, outside the box. The
                // height test below does the same for gy.
                if (w > 1) {
                    if (x == 0) gx = F::forward(g.I(x, y, c), g.I(x + 1, y, c));
                    else if (x == w - 1) gx = F::backward(g.I(x - 1, y, c), g.I(x, y, c));
                    else gx = F::central(g.I(x - 1, y, c), g.I(x, y, c), g.I(x + 1, y, c));
                }
                if (h > 1) {
                    if (y == 0) gy = F::forward(g.I(x, y, c), g.I(x, y + 1, c));
                    else if (y == h - 1) gy = F::backward(g.I(x, y - 1, c), g.I(x, y, c));
                    else gy = F::central(g.I(x, y - 1, c), g.I(x, y, c), g.I(x, y + 1, c));
                }
                int16_t* p = g.pair(x, y, c);
                // The narrowing loses nothing, since every form stays within -510..510 for 8-bit
                // samples.
                p[0] = int16_t(gx);
                p[1] = int16_t(gy);
            }
        }
    }
}

// One component of a band pixel toward its known neighbours on that axis; a neighbour outside
// the box counts as the pixel itself (known). Returns false where the ring value stays.
template <bool kAbs>
bool bandComponent(int32_t m, int32_t o, int32_t p, bool prevUnknown, bool nextUnknown, bool hasPrev, bool hasNext,
                   int32_t& out) {
    using F = Forms<kAbs>;
    // The unknown flags are already false for neighbours outside the box, so two true flags mean
    // two masked pixels inside it. The axis then has no usable difference and gets 0.
    if (prevUnknown && nextUnknown) out = 0;
    else if (nextUnknown) out = hasPrev ? F::backward(m, o) : 0;
    else if (prevUnknown) out = hasNext ? F::forward(o, p) : 0;
    else return false;
    // Reaching this point means out was set. On the false return it is untouched, so the caller
    // must not read it.
    return true;
}

// Reads two planes with separate strides: the band selects the pixels to visit and the mask tells
// which of their neighbours are unknown. Neither is written, so the result does not depend on the
// scan order.
template <int kCh, bool kAbs>
void bandGradients(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride, const uint8_t* pBand,
                   int32_t bandStride, const uint8_t* pMask, int32_t maskStride, int32_t w, int32_t h) {
    const GradView<kCh> g{pImage, imageStep, pGrad, gradStride, w, h};
    auto unknown = [&](int32_t x, int32_t y) { return pMask[std::ptrdiff_t(y) * maskStride + x] != 0; };
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* band = pBand + std::ptrdiff_t(y) * bandStride;
        for (int32_t x = 0; x < w; ++x) {
            if (band[x] == 0) continue;
            const bool hasL = x > 0, hasR = x + 1 < w, hasU = y > 0, hasD = y + 1 < h;
            // The has flag comes first so that short-circuiting keeps the mask lookup inside the
            // box. The same flags guard the image reads further down.
            const bool uL = hasL && unknown(x - 1, y), uR = hasR && unknown(x + 1, y);
            const bool uU = hasU && unknown(x, y - 1), uD = hasD && unknown(x, y + 1);
            for (int32_t c = 0; c < kCh; ++c) {
                int16_t* p = g.pair(x, y, c);
                const int32_t o = g.I(x, y, c);
                int32_t v;
                // A missing neighbour is replaced by o, which avoids a read outside the box.
                // Example: at x = 0 with a masked right neighbour, hasL is false and uR true, so
                // gx becomes 0. With no masked neighbour on the axis, v is not assigned and p[0]
                // keeps its value.
                if (bandComponent<kAbs>(hasL ? g.I(x - 1, y, c) : o, o, hasR ? g.I(x + 1, y, c) : o, uL, uR, hasL, hasR, v))
                    p[0] = int16_t(v);
                if (bandComponent<kAbs>(hasU ? g.I(x, y - 1, c) : o, o, hasD ? g.I(x, y + 1, c) : o, uU, uD, hasU, hasD, v))
                    p[1] = int16_t(v);
            }
        }
    }
}

// The fill update around a restored pixel (its working-mask byte already 0).
template <int kCh, bool kAbs>
void fillUpdate(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride, const uint8_t* pWork,
                int32_t maskStride, int32_t w, int32_t h, int32_t y, int32_t x) {
    using F = Forms<kAbs>;
    // The image must already hold the restored value at (x, y), because every difference below
    // that involves this pixel reads it from there.
    const GradView<kCh> g{pImage, imageStep, pGrad, gradStride, w, h};
    auto known = [&](int32_t px, int32_t py) { return pWork[std::ptrdiff_t(py) * maskStride + px] == 0; };
    for (int32_t c = 0; c < kCh; ++c) {
        auto I = [&](int32_t px, int32_t py) { return g.I(px, py, c); };
        int16_t* own = g.pair(x, y, c);
        // The pixel's own components from the neighbours that exist and are known.
        {
            // The bounds test precedes known, so the mask is not read outside the box. If neither
            // vertical neighbour is known, no branch below runs and own[1] keeps its old value;
            // the horizontal axis works the same way.
            const bool up = y > 0 && known(x, y - 1), down = y + 1 < h && known(x, y + 1);
            if (up && down) own[1] = int16_t(F::central(I(x, y - 1), I(x, y), I(x, y + 1)));
            else if (down) own[1] = int16_t(F::forward(I(x, y), I(x, y + 1)));
            else if (up) own[1] = int16_t(F::backward(I(x, y - 1), I(x, y)));
            const bool left = x > 0 && known(x - 1, y), right = x + 1 < w && known(x + 1, y);
            if (left && right) own[0] = int16_t(F::central(I(x - 1, y), I(x, y), I(x + 1, y)));
            else if (right) own[0] = int16_t(F::forward(I(x, y), I(x + 1, y)));
            else if (left) own[0] = int16_t(F::backward(I(x - 1, y), I(x, y)));
        }
        // The four neighbours follow, each refreshed on the one axis whose difference reaches (x,
        // y): gy for the pixels above and below, gx for those left and right.
        if (y >= 1) {
            int16_t* p = g.pair(x, y - 1, c);
            // The restored pixel is the next value here, so a known pixel two rows up allows the
            // central form. That branch does not test (x, y - 1) itself; only the one-sided
            // fallback does. If neither holds, the component stays.
            if (y >= 2 && known(x, y - 2)) p[1] = int16_t(F::central(I(x, y - 2), I(x, y - 1), I(x, y)));
            else if (known(x, y - 1)) p[1] = int16_t(F::forward(I(x, y - 1), I(x, y)));
        }
        // Mirror of the case above: the restored pixel is now the previous value, so the one-sided
        // fallback is backward instead of forward.
        if (y + 1 < h) {
            int16_t* p = g.pair(x, y + 1, c);
            if (y + 2 < h && known(x, y + 2)) p[1] = int16_t(F::central(I(x, y), I(x, y + 1), I(x, y + 2)));
            else if (known(x, y + 1)) p[1] = int16_t(F::backward(I(x, y), I(x, y + 1)));
        }
        if (x >= 1) {
            int16_t* p = g.pair(x - 1, y, c);
            if (x >= 2 && known(x - 2, y)) p[0] = int16_t(F::central(I(x - 2, y), I(x - 1, y), I(x, y)));
            else if (known(x - 1, y)) p[0] = int16_t(F::forward(I(x - 1, y), I(x, y)));
        }
        if (x + 1 < w) {
            int16_t* p = g.pair(x + 1, y, c);
            if (x + 2 < w && known(x + 2, y)) p[0] = int16_t(F::central(I(x, y), I(x + 1, y), I(x + 2, y)));
            else if (known(x + 1, y)) p[0] = int16_t(F::backward(I(x, y), I(x + 1, y)));
        }
    }
}

// Truncation toward zero with the processor's out-of-range answer (INT32_MIN) for values that do
// not fit, so any float gives a defined result; the low 16 bits are kept.
OZK_INLINE int16_t truncLow16(float v) { return int16_t(uint16_t(uint32_t(_mm_cvtt_ss2si(_mm_set_ss(v))))); }

}  // namespace

// The usual step e * (3 - z * e * e) / 2 with both signs flipped. For z = 4 and an estimate of
// 0.49, z * e * e is 0.9604 and the result is 0.245 * 2.0396, about 0.4997. z must be positive:
// for 0 the estimate is infinite and 0 * infinity makes the result NaN.
float inpaintRsqrt(float z) {
    const float e = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(z)));
    return (e * -0.5f) * ((z * e) * e - 3.0f);
}

// The C1 and C3 kernels differ only in how many interleaved samples, and so gradient pairs, each
// pixel has; the Abs names select the absolute forms.
void ringGradientKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                              const uint8_t* pRing, int32_t ringStride, int32_t width, int32_t height) {
    ringGradients<1, false>(pImage, imageStep, pGrad, gradStride, pRing, ringStride, width, height);
}
void ringAbsGradientKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                                 const uint8_t* pRing, int32_t ringStride, int32_t width, int32_t height) {
    ringGradients<1, true>(pImage, imageStep, pGrad, gradStride, pRing, ringStride, width, height);
}
void ringGradientKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                              const uint8_t* pRing, int32_t ringStride, int32_t width, int32_t height) {
    ringGradients<3, false>(pImage, imageStep, pGrad, gradStride, pRing, ringStride, width, height);
}
void ringAbsGradientKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                                 const uint8_t* pRing, int32_t ringStride, int32_t width, int32_t height) {
    ringGradients<3, true>(pImage, imageStep, pGrad, gradStride, pRing, ringStride, width, height);
}

void bandGradientKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                              const uint8_t* pBand, int32_t bandStride, const uint8_t* pMask, int32_t maskStride,
                              int32_t width, int32_t height) {
    bandGradients<1, false>(pImage, imageStep, pGrad, gradStride, pBand, bandStride, pMask, maskStride, width, height);
}
void bandAbsGradientKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                                 const uint8_t* pBand, int32_t bandStride, const uint8_t* pMask, int32_t maskStride,
                                 int32_t width, int32_t height) {
    bandGradients<1, true>(pImage, imageStep, pGrad, gradStride, pBand, bandStride, pMask, maskStride, width, height);
}
void bandGradientKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                              const uint8_t* pBand, int32_t bandStride, const uint8_t* pMask, int32_t maskStride,
                              int32_t width, int32_t height) {
    bandGradients<3, false>(pImage, imageStep, pGrad, gradStride, pBand, bandStride, pMask, maskStride, width, height);
}
void bandAbsGradientKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                                 const uint8_t* pBand, int32_t bandStride, const uint8_t* pMask, int32_t maskStride,
                                 int32_t width, int32_t height) {
    bandGradients<3, true>(pImage, imageStep, pGrad, gradStride, pBand, bandStride, pMask, maskStride, width, height);
}

// The distance gradient at the mask pixels, scaled by f = 2^-scaleExponent: one-sided at the box's
// first and last column or row, half the central difference elsewhere.
void distGradientKernel_32f16s_C1(const float* pDist, int32_t distStride, int16_t* pDistGrad, int32_t distGradStride,
                                  const uint8_t* pMask, int32_t maskStride, int32_t width, int32_t height,
                                  int32_t scaleExponent) {
    // scaleExponent must lie in -30..0, or the shift leaves the positive int range. For -3, f is 8
    // and half is 4, so a central difference of 1.5 gives 6.
    const float f = float(1 << -scaleExponent), half = f * 0.5f;
    // distStride is in bytes, while x counts floats.
    auto T = [&](int32_t x, int32_t y) { return *(byteOffset(pDist, std::ptrdiff_t(y) * distStride) + x); };
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* mask = pMask + std::ptrdiff_t(y) * maskStride;
        int16_t* out = byteOffset(pDistGrad, std::ptrdiff_t(y) * distGradStride);
        for (int32_t x = 0; x < width; ++x) {
            // Pairs outside the mask are not written.
            if (mask[x] == 0) continue;
            int16_t tx = 0, ty = 0;
            // As in the ring pass, an axis of length one has no neighbour and yields 0.
            if (width > 1) {
                if (x == 0) tx = truncLow16(f * (T(x + 1, y) - T(x, y)));
                else if (x == width - 1) tx = truncLow16(f * (T(x, y) - T(x - 1, y)));
                else tx = truncLow16(half * (T(x + 1, y) - T(x - 1, y)));
            }
            if (height > 1) {
                if (y == 0) ty = truncLow16(f * (T(x, y + 1) - T(x, y)));
                else if (y == height - 1) ty = truncLow16(f * (T(x, y) - T(x, y - 1)));
                else ty = truncLow16(half * (T(x, y + 1) - T(x, y - 1)));
            }
            // One pair per pixel whatever the image's channel count, so the index is 2 * x.
            out[2 * x] = tx;
            out[2 * x + 1] = ty;
        }
    }
}

// These four take y before x, and fillUpdate keeps that order. Both are int32_t, so a swapped call
// would still compile.
void fillUpdateKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                            const uint8_t* pWork, int32_t maskStride, int32_t width, int32_t height, int32_t y,
                            int32_t x) {
    fillUpdate<1, false>(pImage, imageStep, pGrad, gradStride, pWork, maskStride, width, height, y, x);
}
void fillUpdateAbsKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                               const uint8_t* pWork, int32_t maskStride, int32_t width, int32_t height, int32_t y,
                               int32_t x) {
    fillUpdate<1, true>(pImage, imageStep, pGrad, gradStride, pWork, maskStride, width, height, y, x);
}
void fillUpdateKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                            const uint8_t* pWork, int32_t maskStride, int32_t width, int32_t height, int32_t y,
                            int32_t x) {
    fillUpdate<3, false>(pImage, imageStep, pGrad, gradStride, pWork, maskStride, width, height, y, x);
}
void fillUpdateAbsKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                               const uint8_t* pWork, int32_t maskStride, int32_t width, int32_t height, int32_t y,
                               int32_t x) {
    fillUpdate<3, true>(pImage, imageStep, pGrad, gradStride, pWork, maskStride, width, height, y, x);
}

}  // namespace ozk
