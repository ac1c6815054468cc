// Harris response and line suppression: strips, tiles, their buffer sizes and the exports.
#include "corners/harris.h"

#include <immintrin.h>

#include <cmath>
#include <cstring>
#include <type_traits>

#include "corners/box_mean.h"
#include "corners/gradient_vector.h"
#include "corners/virtual_block.h"
#include "frame/border_copy.h"
#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// ---- Window geometry -------------------------------------------------------------------------------

struct Window {
    // The margins a piece needs around its output: before and after are the window's reach up/left
    // and down/right, r the reach of the derivative kernel. They are 64-bit so that a window near
    // INT_MAX can be measured before it is refused.
    int64_t a, before, after, r, span;
};

// For an even window the extra element falls on the right and bottom: a = 4 gives before 1 and
// after 2, a = 5 gives 2 and 2. before + after equals a - 1, so span is the sum of both margins
// including the kernel: a = 5 with a 3x3 mask gives 4 + 2 = 6.
OZK_INLINE Window windowOf(int32_t a, int32_t mask) {
    Window w;
    w.a = a;
    w.before = (int64_t(a) - 1) >> 1;  // rounded down, also for a negative window
    w.after = int64_t(a) >> 1;
    w.r = mask == ozkFixedMask5x5 ? 2 : 1;
    w.span = w.a - 1 + 2 * w.r;
    return w;
}


struct Tiling {
    int64_t tileW, tileH;
};

// Tile sides for a budget of B derivative-plane elements, clamped to an iw x ih interior.
OZK_INLINE Tiling tilingOf(int64_t B, int64_t a, int64_t iw, int64_t ih) {
    // The budget counts the derivative plane, which is a - 1 larger than the tile on each axis,
    // hence the repeated a - 1. B = 8827 and a = 5: root 93, less 4 is 89, rounded up to t0 = 96;
    // rows = 8827 / 100 - 4 = 84, so a 96 x 84 tile has a 100 x 88 plane of 8800 elements.
    const int64_t root = int64_t(std::sqrt(double(float(B))));
    const int64_t t0 = roundUpTo(root - (a - 1) > 0 ? root - (a - 1) : 0, 16);
    const int64_t rows = B / (t0 + a - 1) - (a - 1);
    // Neighbouring tiles recompute a - 1 shared rows and columns, so a side is kept at 8 windows
    // or more even when that breaks the budget. B = 8827 and a = 31 give 64 x 63, which is raised
    // to 248 x 248. The clamp to the interior comes last and may go below 8 * a.
    int64_t tw = t0 > 8 * a ? t0 : 8 * a;
    int64_t th = rows > 8 * a ? rows : 8 * a;
    if (tw > iw) tw = iw;
    if (th > ih) th = ih;
    return {tw, th};
}

// ---- Element policies --------------------------------------------------------------------------------

template <class S>
struct Source;
template <>
struct Source<float> {
    using D = float;  // derivative element
    static constexpr int32_t kElemType = ozkElem32f;
    static constexpr int32_t kBudget = kHarrisTileBudget32f;
    // Both derivative planes share the step gs. The two further plane arguments are passed as null
    // with step 0, so gx and gy are the planes the stages work from.
    static OzkResult sobel(const float* s, int32_t ss, float* gx, int32_t gs, float* gy, int32_t w, int32_t h,
                           int32_t mask, int32_t code, int32_t value, uint8_t* buf) {
        return gradientVectorSobel_32f_C1(s, ss, gx, gs, gy, gs, nullptr, 0, nullptr, 0, w, h, mask, 2, code, value,
                                          buf);
    }
    static OzkResult scharr(const float* s, int32_t ss, float* gx, int32_t gs, float* gy, int32_t w, int32_t h,
                            int32_t mask, int32_t code, int32_t value, uint8_t* buf) {
        return gradientVectorScharr_32f_C1(s, ss, gx, gs, gy, gs, nullptr, 0, nullptr, 0, w, h, mask, 2, code, value,
                                           buf);
    }
    // The gradient functions take the border value as an int32_t, so a float travels as its bit
    // pattern rather than being converted: 1.0f becomes 0x3F800000, not 1. memcpy reads the bits
    // without breaking the aliasing rules.
    static OZK_INLINE int32_t valueBits(float v) {
        int32_t b;
        std::memcpy(&b, &v, 4);
        return b;
    }
    static OZK_INLINE __m256 load8(const float* p) { return simd::loadu8f(p); }
};
// Byte sources get signed 16-bit derivatives, which halves the two derivative planes compared with
// float. The border value is passed as its plain number.
template <>
struct Source<uint8_t> {
    using D = int16_t;
    static constexpr int32_t kElemType = ozkElem8u;
    static constexpr int32_t kBudget = kHarrisTileBudget8u;
    static OzkResult sobel(const uint8_t* s, int32_t ss, int16_t* gx, int32_t gs, int16_t* gy, int32_t w, int32_t h,
                           int32_t mask, int32_t code, int32_t value, uint8_t* buf) {
        return gradientVectorSobel_8u16s_C1(s, ss, gx, gs, gy, gs, nullptr, 0, nullptr, 0, w, h, mask, 2, code, value,
                                            buf);
    }
    static OzkResult scharr(const uint8_t* s, int32_t ss, int16_t* gx, int32_t gs, int16_t* gy, int32_t w, int32_t h,
                            int32_t mask, int32_t code, int32_t value, uint8_t* buf) {
        return gradientVectorScharr_8u16s_C1(s, ss, gx, gs, gy, gs, nullptr, 0, nullptr, 0, w, h, mask, 2, code,
                                             value, buf);
    }
    static OZK_INLINE int32_t valueBits(uint8_t v) { return v; }
};


// Source pixels as the differences take them: float, or bytes widened to int.
template <class S>
using Wide = std::conditional_t<sizeof(S) == 1, int32_t, S>;

// Steps are in bytes but x is in elements, so the row offset is applied first and x afterwards.
// The row offset is computed in 64 bits, and negative y or x is allowed: the workers use it to
// step back into the margin before a piece.
template <class T>
OZK_INLINE T* at(T* base, int64_t y, int64_t stepBytes, int64_t x = 0) {
    return byteOffset(base, std::ptrdiff_t(y * stepBytes)) + x;
}

// ---- Stages shared by the workers -----------------------------------------------------------------------

// Central differences gx = I(x + 1) - I(x - 1), gy = I(y - 1) - I(y + 1) over a w x h plane; pix(x, y)
// gives the source at plane coordinates (any of -1 .. w, -1 .. h).
template <class D, class Pix>
OZK_INLINE void centralDifferences(Pix pix, D* gx, D* gy, int64_t dStep, int32_t w, int32_t h) {
    for (int32_t y = 0; y < h; ++y) {
        D* ox = at(gx, y, dStep);
        D* oy = at(gy, y, dStep);
        for (int32_t x = 0; x < w; ++x) {
            // With byte sources the subtraction is done in int and can be negative; the range -255
            // .. 255 fits the 16-bit element, for example 10 - 200 = -190.
            ox[x] = D(pix(x + 1, y) - pix(x - 1, y));
            // gy points upwards (row above minus row below). The sign does not reach the results,
            // because the stages use gy squared and the square of the mean of gx*gy.
            oy[x] = D(pix(x, y - 1) - pix(x, y + 1));
        }
    }
}

// gx^2, gx*gy and gy^2 of every plane element, after converting the derivatives to float.
template <class D>
void products(const D* gx, const D* gy, int64_t dStep, float* pxx, float* pxy, float* pyy, int64_t pStep, int32_t w,
              int32_t h) {
    // Converting before multiplying matters for 16-bit derivatives: 255 * 255 = 65025 would not
    // fit int16_t. The vector loop takes whole groups of 8 and the scalar loop the remaining w % 8
    // elements, so nothing past column w is read or written.
    for (int32_t y = 0; y < h; ++y) {
        const D* rx = at(gx, y, dStep);
        const D* ry = at(gy, y, dStep);
        float* oxx = at(pxx, y, pStep);
        float* oxy = at(pxy, y, pStep);
        float* oyy = at(pyy, y, pStep);
        int32_t x = 0;
        for (; x + 8 <= w; x += 8) {
            const __m256 fx = simd::load8AsFloat(rx + x), fy = simd::load8AsFloat(ry + x);
            simd::storeu8f(oxx + x, _mm256_mul_ps(fx, fx));
            simd::storeu8f(oxy + x, _mm256_mul_ps(fx, fy));
            simd::storeu8f(oyy + x, _mm256_mul_ps(fy, fy));
        }
        for (; x < w; ++x) {
            const float fx = float(rx[x]), fy = float(ry[x]);
            oxx[x] = fx * fx;
            oxy[x] = fx * fy;
            oyy[x] = fy * fy;
        }
    }
}

// The window means A (gx^2), B (gy^2) and C (gx*gy) of a piece, rows `step` bytes apart.
struct Means {
    // Mind the order: the product planes are laid out xx, xy, yy, while A, B, C stand for xx, yy,
    // xy. Code that fills this struct has to swap the last two.
    const float *A, *B, *C;
    int64_t step;
};

// The Harris response: scale * a^4 * ((A*B - C^2) - (A + B) * (k * (A + B))), single precision.
struct HarrisStage {
    float* dst;
    int32_t dstStep;
    float k, scale;

    // A, B and C are means, so each carries a factor 1 / a^2 and the bracket 1 / a^4. Multiplying
    // by a^4 gives the response of the window sums: for a = 5 the factor is 625. It is formed in
    // double and rounded to float once.
    void operator()(const Means& m, int32_t w, int32_t h, int64_t a) const {
        const double a2 = double(a) * double(a);
        const float s = float(a2 * a2 * double(scale));
        const __m256 vs = _mm256_set1_ps(s), vk = _mm256_set1_ps(k);
        for (int32_t y = 0; y < h; ++y) {
            const float* A = at(m.A, y, m.step);
            const float* B = at(m.B, y, m.step);
            const float* C = at(m.C, y, m.step);
            float* o = at(dst, y, dstStep);
            int32_t x = 0;
            for (; x + 8 <= w; x += 8) {
                const __m256 va = simd::loadu8f(A + x), vb = simd::loadu8f(B + x), vc = simd::loadu8f(C + x);
                const __m256 t = _mm256_add_ps(va, vb);
                const __m256 det = _mm256_sub_ps(_mm256_mul_ps(va, vb), _mm256_mul_ps(vc, vc));
                simd::storeu8f(o + x, _mm256_mul_ps(vs, _mm256_sub_ps(det, _mm256_mul_ps(t, _mm256_mul_ps(vk, t)))));
            }
            for (; x < w; ++x) {
                // The tail keeps the vector loop's order of operations, since the piece width
                // decides which loop a pixel lands in. With s = 1, k = 0.05, A = 4, B = 9, C = 2:
                // t = 13, the determinant is 36 - 4 = 32, and the result is 32 - 13 * 0.65 =
                // 23.55.
                const float t = A[x] + B[x];
                o[x] = s * ((A[x] * B[x] - C[x] * C[x]) - t * (k * t));
            }
        }
    }
};

// Line suppression: 0 where (A + B)^2 > threshold * (A*B - C^2), else the feature pixel.
struct LineStage {
    const uint8_t* feature;
    int32_t featureStep;
    uint8_t* dst;
    int32_t dstStep;
    float threshold;

    // The window size is ignored: going from means to sums would multiply both sides of the
    // comparison by a^4 and leave its outcome unchanged.
    void operator()(const Means& m, int32_t w, int32_t h, int64_t) const {
        for (int32_t y = 0; y < h; ++y) {
            const float* A = at(m.A, y, m.step);
            const float* B = at(m.B, y, m.step);
            const float* C = at(m.C, y, m.step);
            const uint8_t* f = at(feature, y, featureStep);
            uint8_t* o = at(dst, y, dstStep);
            for (int32_t x = 0; x < w; ++x) {
                const float t = A[x] + B[x];
                const float L = t * t, T = threshold * (A[x] * B[x] - C[x] * C[x]);
                // With threshold 10 and C = 0, A = B = 10 gives L = 400 against T = 1000 and keeps
                // the feature, while A = 20, B = 1 gives 441 against 200 and clears it. The
                // comparison is strict, so a flat window (all means 0) keeps its feature, and so
                // does a NaN on either side.
                o[x] = L > T ? 0 : f[x];
            }
        }
    }
};

// The planes of a piece whose derivative plane is gw x gh: x and y derivatives, three products.
template <class D>
struct Planes {
    // Pointers into the caller's work buffer; nothing here owns memory. The workers later write
    // means over these planes, so the names describe the contents only up to that point.
    D *gx, *gy;
    float *pxx, *pxy, *pyy;
    int64_t dStep, pStep;
    uint8_t* next;  // the first byte after the planes
};

// Lays the five planes out back to back from a 64-byte aligned start, each row padded to 32 bytes.
// For int16_t derivatives and a 100 x 88 plane, dStep is 224 and pStep 416, so the planes take (2
// * 224 + 3 * 416) * 88 = 149248 bytes. planeBytes repeats this sum for the size queries, and the
// two must change together.
template <class D>
OZK_INLINE Planes<D> planesOf(uint8_t* buffer, int64_t gw, int64_t gh) {
    Planes<D> p;
    uint8_t* b = alignUpAs<uint8_t>(buffer, 64);
    p.dStep = roundUpTo(int64_t(sizeof(D)) * gw, 32);
    p.pStep = roundUpTo(4 * gw, 32);
    p.gx = reinterpret_cast<D*>(b);
    p.gy = reinterpret_cast<D*>(b + p.dStep * gh);
    p.pxx = reinterpret_cast<float*>(b + 2 * p.dStep * gh);
    p.pxy = reinterpret_cast<float*>(b + 2 * p.dStep * gh + p.pStep * gh);
    p.pyy = reinterpret_cast<float*>(b + 2 * p.dStep * gh + 2 * p.pStep * gh);
    p.next = b + 2 * p.dStep * gh + 3 * p.pStep * gh;
    return p;
}

constexpr int32_t kZero = 0;

// ---- Tile and strip workers ------------------------------------------------------------------------------

template <class S, class Stage>
OzkResult tileWorker(const S* src, int32_t srcStep, int32_t w, int32_t h, int32_t filter, int32_t mask, int32_t a,
                     const Stage& stage, uint8_t* buffer) {
    using D = typename Source<S>::D;
    // A tile reads its whole surroundings from the source: before + r pixels above and to the
    // left, after + r below and to the right must be readable. decompose ensures this by keeping
    // tiles that far from ROI edges that have no pixels behind them.
    const Window win = windowOf(a, mask);
    const int32_t gW = int32_t(int64_t(w) + a - 1), gH = int32_t(int64_t(h) + a - 1);
    Planes<D> p = planesOf<D>(buffer, gW, gH);
    // The derivative plane covers the window footprint, not just the output, so its origin lies
    // before rows and columns ahead of the tile. Plane element (before, before) belongs to output
    // pixel (0, 0).
    const S* s0 = at(src, -win.before, srcStep, -win.before);
    const int32_t dStep = int32_t(p.dStep);
    if (filter == ozkDerivFilterCentral) {
        centralDifferences(
            [&](int32_t x, int32_t y) { return Wide<S>(*at(s0, y, srcStep, x)); }, p.gx, p.gy, p.dStep, gW, gH);
    } else {
        // The gradient code uses the bytes from p.next as its scratch. The box mean reuses the
        // same bytes afterwards, so the buffer needs room for the larger of the two, not their
        // sum.
        const OzkResult r = filter == ozkDerivFilterSobel
                                ? Source<S>::sobel(s0, srcStep, p.gx, dStep, p.gy, gW, gH, mask, 0xF6, 0, p.next)
                                : Source<S>::scharr(s0, srcStep, p.gx, dStep, p.gy, gW, gH, mask, 0xF6, 0, p.next);
        if (r != ozkResultNoError) return r;
    }
    products(p.gx, p.gy, p.dStep, p.pxx, p.pxy, p.pyy, p.pStep, gW, gH);
    // A 1 x 1 window has the products themselves as its means, and the plane is then exactly w x
    // h, so the averaging is skipped. The stage reads with pStep here instead of mStep.
    if (a == 1) {
        stage(Means{p.pxx, p.pyy, p.pxy, p.pStep}, w, h, a);
        return ozkResultNoError;
    }
    // The means go over areas already consumed: gx^2 over the derivative planes, gx*gy over the gx^2
    // plane, gy^2 over the gx*gy plane.
    const int32_t mStep = int32_t(roundUpTo(4 * int64_t(w), 32));
    const int32_t pStep = int32_t(p.pStep);
    // The mean of gx^2 spills from the gx plane into the gy plane when derivatives are 16-bit. It
    // fits: two derivative rows take roundUpTo(4 * gW, 64) bytes, at least one mean row of
    // roundUpTo(4 * w, 32). The products are already formed, so the derivatives are no longer
    // needed.
    float* meanXX = reinterpret_cast<float*>(p.gx);
    auto mean = [&](const float* plane, float* out) {
        // The source pointer is moved to element (before, before) so that the window of the first
        // output pixel starts at the plane's corner. The a - 1 extra rows and columns supply the
        // surroundings, which is why the from-memory mode is used.
        return boxMeanBorder_32f_C1(at(plane, win.before, pStep, win.before), pStep, out, mStep, w, h, a, a,
                                    ozkEdgeFromMemory, &kZero, p.next);
    };
    // The order of these three calls is fixed: each writes over a plane that the call before it
    // has finished reading. Running the gx*gy mean first would destroy the gx^2 products.
    if (OzkResult r = mean(p.pxx, meanXX); r != ozkResultNoError) return r;
    if (OzkResult r = mean(p.pxy, p.pxx); r != ozkResultNoError) return r;
    if (OzkResult r = mean(p.pyy, p.pxy); r != ozkResultNoError) return r;
    // After the shifted writes the pxy area holds the mean of gy^2 (B) and the pxx area the mean
    // of gx*gy (C), hence the unexpected pairing of names.
    stage(Means{meanXX, p.pxy, p.pxx, mStep}, w, h, a);
    return ozkResultNoError;
}

template <class S, class Stage>
OzkResult stripWorker(const S* src, int32_t srcStep, int32_t w, int32_t h, int32_t filter, int32_t mask, int32_t a,
                      int32_t f, S value, const Stage& stage, uint8_t* buffer) {
    using D = typename Source<S>::D;
    // A strip differs from a tile in that some of its sides may have no pixels behind them. On a
    // side flagged as in memory the derivative plane extends into real source pixels; on the
    // others it stops at the edge, and the window's missing part is filled in later on the
    // products.
    const Window win = windowOf(a, mask);
    const bool left = f & ozkEdgeMemLeft, right = f & ozkEdgeMemRight, above = f & ozkEdgeMemAbove,
               below = f & ozkEdgeMemBelow;
    const int32_t x0 = left ? int32_t(-win.before) : 0, y0 = above ? int32_t(-win.before) : 0;
    // Example with a = 5, w = 3, right side in memory and left side not: gw = 3 + 0 + 2 = 5. The
    // bordered plane below needs bw = 7 columns, and leftCols = 2 supplies the difference.
    const int32_t gw = int32_t(w + (left ? win.before : 0) + (right ? win.after : 0));
    const int32_t gh = int32_t(h + (above ? win.before : 0) + (below ? win.after : 0));
    Planes<D> p = planesOf<D>(buffer, gw, gh);
    const S* s0 = at(src, y0, srcStep, x0);
    const int32_t dStep = int32_t(p.dStep);
    if (filter == ozkDerivFilterCentral) {
        const corners::VirtualAxes ax = corners::virtualAxes(gw, gh, f);
        // Neighbours outside the plane are resolved through virtualPixel with the strip's border
        // code and value, where the tile worker can simply dereference the source.
        centralDifferences(
            [&](int32_t x, int32_t y) { return Wide<S>(corners::virtualPixel<S>(s0, srcStep, ax, x, y, value)); },
            p.gx, p.gy, p.dStep, gw, gh);
    } else {
        const int32_t bits = Source<S>::valueBits(value);
        const OzkResult r = filter == ozkDerivFilterSobel
                                ? Source<S>::sobel(s0, srcStep, p.gx, dStep, p.gy, gw, gh, mask, f, bits, p.next)
                                : Source<S>::scharr(s0, srcStep, p.gx, dStep, p.gy, gw, gh, mask, f, bits, p.next);
        if (r != ozkResultNoError) return r;
    }
    products(p.gx, p.gy, p.dStep, p.pxx, p.pxy, p.pyy, p.pStep, gw, gh);
    if (a == 1) {
        stage(Means{p.pxx, p.pyy, p.pxy, p.pStep}, w, h, a);
        return ozkResultNoError;
    }
    // Each product plane is bordered into (w + a - 1) x (h + a - 1) elements (kind 1: edge products
    // repeated; otherwise zeros) and averaged over its own area.
    const int32_t bw = int32_t(int64_t(w) + a - 1), bh = int32_t(int64_t(h) + a - 1);
    const int32_t bStep = int32_t(roundUpTo(4 * int64_t(bw), 32));
    // The bordered plane starts where the gradient scratch was, which is free by now. The box mean
    // runs while the bordered plane is still being read, so its scratch has to follow it;
    // stripBytes adds these two sizes for that reason.
    float* bordered = reinterpret_cast<float*>(p.next);
    uint8_t* scratch = p.next + int64_t(bStep) * bh;
    const int32_t top = above ? 0 : int32_t(win.before), leftCols = left ? 0 : int32_t(win.before);
    const int32_t mStep = int32_t(roundUpTo(4 * int64_t(w), 32));
    const int32_t pStep = int32_t(p.pStep);
    // In constant mode the border value affects the derivatives near the edge, but the products
    // beyond the edge count as zero. With all four sides in memory gw equals bw and both offsets
    // are 0, so the copy adds no border.
    const bool replicate = (f & 0xF) == ozkEdgeReplicate;
    for (float* plane : {p.pxx, p.pxy, p.pyy}) {
        // The zero fill goes through the 32-bit integer copy, which works for float planes because
        // integer 0 and 0.0f have the same bits.
        const OzkResult c =
            replicate ? copyExtendBorder_32f_C1(plane, pStep, gw, gh, bordered, bStep, bw, bh, top, leftCols)
                      : copyConstBorder_32s_C1(reinterpret_cast<const int32_t*>(plane), pStep, gw, gh,
                                               reinterpret_cast<int32_t*>(bordered), bStep, bw, bh, top, leftCols, 0);
        if (c != ozkResultNoError) return c;
        // The mean goes back over the plane it came from. That works because the products are read
        // from the bordered copy, and w x h rows of mStep bytes fit in a plane that is at least as
        // wide and as high.
        const OzkResult r = boxMeanBorder_32f_C1(at(bordered, win.before, bStep, win.before), bStep, plane, mStep, w,
                                                 h, a, a, ozkEdgeFromMemory, &kZero, scratch);
        if (r != ozkResultNoError) return r;
    }
    // Unlike in the tile worker each mean sits in its own plane here, now with rows mStep bytes
    // apart instead of pStep.
    stage(Means{p.pxx, p.pyy, p.pxy, mStep}, w, h, a);
    return ozkResultNoError;
}

// ---- Decomposition -----------------------------------------------------------------------------------------

// Calls strip(x, y, w, h, code) and tile(x, y, w, h) over the ROI; the first failing status ends it.
template <class Strip, class Tile>
OzkResult decompose(int32_t W, int32_t H, int32_t mask, int32_t a, int32_t border, int64_t budget, Strip strip,
                    Tile tile) {
    const Window win = windowOf(a, mask);
    // In from-memory mode all four high border bits are set, so with every side readable the
    // margins below become 0 and the tiles cover the whole ROI.
    const int32_t f = (border & 0xF) == ozkEdgeFromMemory ? (border | 0xF0) : border;
    // The opposite margins add up to at most span, so a larger ROI leaves an interior of at least
    // 1 x 1. Otherwise the entire ROI becomes a single strip with the caller's own border code.
    if (win.span >= W || win.span >= H) return strip(0, 0, W, H, f);
    // A margin is the distance at which window and kernel together no longer reach past the edge.
    // With a = 5 and a 3x3 mask it is 2 + 1 = 3 on each side, so a 640 x 480 ROI keeps a 634 x 474
    // interior.
    const int32_t leftW = f & ozkEdgeMemLeft ? 0 : int32_t(win.before + win.r);
    const int32_t topH = f & ozkEdgeMemAbove ? 0 : int32_t(win.before + win.r);
    const int32_t rightW = f & ozkEdgeMemRight ? 0 : int32_t(win.after + win.r);
    const int32_t bottomH = f & ozkEdgeMemBelow ? 0 : int32_t(win.after + win.r);
    const int32_t midH = H - topH - bottomH;
    // The top and bottom strips span the full width and own the corners; the side strips cover
    // just the middle rows, so no pixel is computed twice. Each code adds bits for the sides where
    // the strip meets more of the ROI, so real pixels are used there instead of the border rule.
    if (topH > 0)
        if (OzkResult r = strip(0, 0, W, topH, f | 0x20); r != ozkResultNoError) return r;
    if (leftW > 0)
        if (OzkResult r = strip(0, topH, leftW, midH, f | 0xB0); r != ozkResultNoError) return r;
    if (rightW > 0)
        if (OzkResult r = strip(W - rightW, topH, rightW, midH, f | 0x70); r != ozkResultNoError) return r;
    if (bottomH > 0)
        if (OzkResult r = strip(0, H - bottomH, W, bottomH, f | 0x10); r != ozkResultNoError) return r;
    const int32_t iw = W - leftW - rightW, ih = midH;
    const Tiling t = tilingOf(budget, a, iw, ih);
    const int32_t tw = int32_t(t.tileW), th = int32_t(t.tileH);
    // The last row and column of tiles take what is left: 474 rows in tiles of 84 give five full
    // tiles and one of 54. Pieces run one after another, which lets them share one work buffer.
    for (int32_t y = 0; y < ih; y += th) {
        const int32_t hh = ih - y < th ? ih - y : th;
        for (int32_t x = 0; x < iw; x += tw) {
            const int32_t ww = iw - x < tw ? iw - x : tw;
            if (OzkResult r = tile(leftW + x, topH + y, ww, hh); r != ozkResultNoError) return r;
        }
    }
    return ozkResultNoError;
}

// ---- Checks -------------------------------------------------------------------------------------------------

OzkResult harrisBufferSize(OzkRoiSize roi, int32_t mask, int32_t a, int32_t dataType, int32_t channels,
                           int32_t* pSize);

// A window of at least 1 whose work buffer the size query can express: then every plane of every
// piece has a 32-bit size. A window no buffer can serve (INT_MAX, or one whose planes pass 2 GB) is
// refused like a window of 0, before its piece sizes could overflow.
OZK_INLINE bool windowFits(OzkRoiSize roi, int32_t mask, int32_t a, int32_t dataType) {
    int32_t size = 0;
    // a >= 1 is tested first because the query's own direct test covers 0. The size itself is
    // dropped; what counts is that it could be expressed, which the later casts of margins and
    // plane sizes to int32_t rely on.
    return a >= 1 && harrisBufferSize(roi, mask, a, dataType, 1, &size) == ozkResultNoError;
}

OZK_INLINE bool badFilter(int32_t filter) {
    return filter != ozkDerivFilterSobel && filter != ozkDerivFilterScharr && filter != ozkDerivFilterCentral;
}
// The 5x5 mask is accepted with the Sobel filter alone; Scharr and central differences require
// 3x3.
OZK_INLINE bool badMask(int32_t mask, int32_t filter) {
    return !(mask == ozkFixedMask3x3 || (mask == ozkFixedMask5x5 && filter == ozkDerivFilterSobel));
}
// Just the low four bits select the mode. The higher bits say which sides are in memory and pass
// through unchecked to decompose.
OZK_INLINE bool badBorder(int32_t border) {
    const int32_t mode = border & 0xF;
    return mode != ozkEdgeConstant && mode != ozkEdgeReplicate && mode != ozkEdgeFromMemory;
}

template <class S>
OzkResult harrisEntry(const S* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roi, int32_t filter,
                      int32_t mask, int32_t a, float k, float scale, int32_t border, S value, uint8_t* pBuffer) {
    constexpr bool k32f = sizeof(S) == 4;
    // The order of the checks decides which status a call with several bad arguments gets. They
    // all come before the first write, so a refused argument leaves pDst untouched.
    if (anyNull(pSrc, pDst, pBuffer)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    // Both steps must keep float rows aligned to whole elements; for a byte source this concerns
    // the destination alone.
    if (k32f ? stepsNotMultiple(4, srcStep, dstStep) : stepsNotMultiple(4, dstStep)) return ozkResultStepNotMultiple;
    if (badFilter(filter)) return ozkResultBadFilterKind;
    if (badMask(mask, filter)) return ozkResultBadMaskSize;
    if (badBorder(border)) return ozkResultBadBorder;
    if (!windowFits(roi, mask, a, Source<S>::kElemType)) return ozkResultBadSize;
    if (checkSteps(roi.width, {{srcStep, int32_t(sizeof(S))}, {dstStep, 4}}) != ozkResultNoError)
        return ozkResultBadStep;
    // Pieces read source pixels around their own area, which an earlier piece would already have
    // overwritten with responses if both images were the same.
    if (k32f && static_cast<const void*>(pSrc) == static_cast<const void*>(pDst)) return ozkResultInPlaceNotSupported;
    // Source and destination move by the same (x, y), so a piece sees its own corner as the
    // origin. The source pointer still lies inside the full image, which is what makes the reads
    // into neighbouring pieces valid.
    auto strip = [&](int32_t x, int32_t y, int32_t w, int32_t h, int32_t code) {
        const S* s = at(pSrc, y, srcStep, x);
        float* d = at(pDst, y, dstStep, x);
        if constexpr (k32f)
            return harrisStrip_32f(s, srcStep, d, dstStep, w, h, filter, mask, a, k, scale, code, value, pBuffer);
        else
            return harrisStrip_8u32f(s, srcStep, d, dstStep, w, h, filter, mask, a, k, scale, code, value, pBuffer);
    };
    auto tile = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
        const S* s = at(pSrc, y, srcStep, x);
        float* d = at(pDst, y, dstStep, x);
        if constexpr (k32f)
            return harrisTile_32f(s, srcStep, d, dstStep, w, h, filter, mask, a, k, scale, pBuffer);
        else
            return harrisTile_8u32f(s, srcStep, d, dstStep, w, h, filter, mask, a, k, scale, pBuffer);
    };
    return decompose(roi.width, roi.height, mask, a, border, Source<S>::kBudget, strip, tile);
}

// The planes of a piece: (3 roundUpTo(4 gW, 32) + 2 roundUpTo(e gW, 32)) gH bytes.
OZK_INLINE int64_t planeBytes(int64_t gW, int64_t gH, int32_t dataType) {
    const int64_t e = dataType == ozkElem8u ? 2 : 4;
    return (3 * roundUpTo(4 * gW, 32) + 2 * roundUpTo(e * gW, 32)) * gH;
}

// The inner sizes of a w x h piece: G (gradient vectors over the footprint) then M (box mean).
OZK_INLINE OzkResult innerSizes(int32_t w, int32_t h, int32_t mask, int32_t a, int32_t dataType, int64_t& G,
                                int64_t& M) {
    // Computed in 64 bits and checked before narrowing, since w + a - 1 can pass INT_MAX for a
    // large window. The gradients are sized for this footprint, the box mean for its w x h output.
    const int64_t gW = int64_t(w) + a - 1, gH = int64_t(h) + a - 1;
    if (!fitsInt32(gW) || !fitsInt32(gH)) return ozkResultBadSize;
    int32_t g = 0, m = 0;
    if (OzkResult r = gradientVectorGetBufferSize(int32_t(gW), int32_t(gH), mask, dataType, 1, &g); r != ozkResultNoError)
        return r;
    if (OzkResult r = boxMeanGetBufferSize(w, h, a, a, ozkElem32f, 1, &m); r != ozkResultNoError) return r;
    G = g;
    M = m;
    return ozkResultNoError;
}

OZK_INLINE OzkResult tileBytes(int32_t w, int32_t h, int32_t mask, int32_t a, int32_t dataType, int64_t& size) {
    int64_t G = 0, M = 0;
    if (OzkResult r = innerSizes(w, h, mask, a, dataType, G, M); r != ozkResultNoError) return r;
    // The gradient and box mean scratch share one area, so the larger one counts. The extra 64
    // bytes cover the up to 63 lost when planesOf aligns the start.
    size = planeBytes(int64_t(w) + a - 1, int64_t(h) + a - 1, dataType) + (G > M ? G : M) + 64;
    return ozkResultNoError;
}

// Sized as if all four sides were in memory, which gives the largest derivative plane. A strip
// with missing sides has a smaller plane, and the same size still holds it.
OZK_INLINE OzkResult stripBytes(int32_t w, int32_t h, int32_t mask, int32_t a, int32_t dataType, int64_t& size) {
    int64_t G = 0, M = 0;
    if (OzkResult r = innerSizes(w, h, mask, a, dataType, G, M); r != ozkResultNoError) return r;
    const int64_t gW = int64_t(w) + a - 1, gH = int64_t(h) + a - 1;
    // For strips one pixel wide or high, the gradient scratch is raised to at least a block of
    // source elements with one extra on each side: 1 x 10 bytes give 3 * 12 = 36, the same strip
    // in float 144.
    if (w == 1 || h == 1) {
        const int64_t block = (int64_t(w) + 2) * (int64_t(h) + 2) * (dataType == ozkElem8u ? 1 : 4);
        if (block > G) G = block;
    }
    // The bordered plane and the box mean scratch are in use together, so they add up; the
    // gradient scratch is finished before either is touched and is therefore an alternative to
    // their sum.
    const int64_t bordered = roundUpTo(4 * gW, 32) * gH + M;
    size = planeBytes(gW, gH, dataType) + (G > bordered ? G : bordered) + 64;
    return ozkResultNoError;
}

OzkResult harrisBufferSize(OzkRoiSize roi, int32_t mask, int32_t a, int32_t dataType, int32_t channels,
                           int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (mask != ozkFixedMask3x3 && mask != ozkFixedMask5x5) return ozkResultBadMaskSize;
    if (dataType != ozkElem8u && dataType != ozkElem32f) return ozkResultBadDataType;
    if (channels != 1) return ozkResultBadNumChannels;
    if (a == 0) return ozkResultBadSize;
    const int32_t W = roi.width, H = roi.height;
    const Window win = windowOf(a, mask);
    int64_t size = 0;
    // Has to stay the same test as in decompose, where such an ROI is processed as a single strip.
    if (win.span >= W || win.span >= H) {
        if (OzkResult r = stripBytes(W, H, mask, a, dataType, size); r != ozkResultNoError) return r;
        return writeSize(size, pSize);
    }
    // The tile shape assumed here depends on B, while decompose receives Source<S>::kBudget. The
    // two must agree, or the buffer would be sized for other tiles than the ones that run.
    const int64_t B = dataType == ozkElem8u ? 256000 / 29 : 256000 / 36;
    // The query knows neither border mode nor filter, so it tiles the full ROI rather than the
    // interior. For bytes, a = 5 and 640 x 480, tiles are 96 x 84 with remainders 64 and 60.
    const Tiling t = tilingOf(B, a, W, H);
    const int32_t tw = int32_t(t.tileW), th = int32_t(t.tileH), remW = W % tw, remH = H % th;
    struct Piece {
        bool tile, use;
        int64_t w, h;
    };
    // One entry for each shape of piece: full tile, the cut tiles at the bottom, right and corner,
    // then the top, left, right and bottom strips. The side strips are sized with the full H,
    // which covers the shorter middle part they really get. The pieces run in turn, so the largest
    // need is enough.
    const Piece pieces[] = {
        {true, true, tw, th},
        {true, remH > 0, tw, remH},
        {true, remW > 0, remW, th},
        {true, remW > 0 && remH > 0, remW, remH},
        {false, true, W, win.before + win.r},
        {false, true, win.before + win.r, H},
        {false, true, win.after + win.r, H},
        {false, true, W, win.after + win.r},
    };
    for (const Piece& p : pieces) {
        if (!p.use) continue;
        // Also stops negative windows: a = -1 with a 3x3 mask gives before + r = 0, a strip
        // without rows.
        if (!fitsInt32(p.w) || !fitsInt32(p.h) || p.w < 1 || p.h < 1) return ozkResultBadSize;
        int64_t s = 0;
        const OzkResult r = p.tile ? tileBytes(int32_t(p.w), int32_t(p.h), mask, a, dataType, s)
                                   : stripBytes(int32_t(p.w), int32_t(p.h), mask, a, dataType, s);
        if (r != ozkResultNoError) return r;
        if (s > size) size = s;
    }
    return writeSize(size, pSize);
}

}  // namespace

// ---- Workers --------------------------------------------------------------------------------------------------

OzkResult harrisStrip_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t w, int32_t h,
                          int32_t filter, int32_t mask, int32_t a, float k, float scale, int32_t code, float value,
                          uint8_t* pBuffer) {
    // The strip and tile workers are thin wrappers: the stage carries the destination and
    // parameters, and the shared worker computes the means. They check no arguments, so a direct
    // caller must supply a fitting window, steps and buffer.
    return stripWorker<float>(pSrc, srcStep, w, h, filter, mask, a, code, value, HarrisStage{pDst, dstStep, k, scale},
                              pBuffer);
}
// A tile takes no border code or value, because all its neighbours are read from memory.
OzkResult harrisTile_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t w, int32_t h,
                         int32_t filter, int32_t mask, int32_t a, float k, float scale, uint8_t* pBuffer) {
    return tileWorker<float>(pSrc, srcStep, w, h, filter, mask, a, HarrisStage{pDst, dstStep, k, scale}, pBuffer);
}
OzkResult harrisStrip_8u32f(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t w, int32_t h,
                            int32_t filter, int32_t mask, int32_t a, float k, float scale, int32_t code, uint8_t value,
                            uint8_t* pBuffer) {
    return stripWorker<uint8_t>(pSrc, srcStep, w, h, filter, mask, a, code, value,
                                HarrisStage{pDst, dstStep, k, scale}, pBuffer);
}
OzkResult harrisTile_8u32f(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t w, int32_t h,
                           int32_t filter, int32_t mask, int32_t a, float k, float scale, uint8_t* pBuffer) {
    return tileWorker<uint8_t>(pSrc, srcStep, w, h, filter, mask, a, HarrisStage{pDst, dstStep, k, scale}, pBuffer);
}
// The source supplies the gradients and the feature image the pixels to keep or clear, so both
// must be positioned at the same corner.
OzkResult lineSuppressionStrip_8u(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pFeature, int32_t featureStep,
                                  uint8_t* pDst, int32_t dstStep, int32_t w, int32_t h, int32_t filter, int32_t mask,
                                  int32_t a, float threshold, int32_t code, uint8_t value, uint8_t* pBuffer) {
    return stripWorker<uint8_t>(pSrc, srcStep, w, h, filter, mask, a, code, value,
                                LineStage{pFeature, featureStep, pDst, dstStep, threshold}, pBuffer);
}
OzkResult lineSuppressionTile_8u(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pFeature, int32_t featureStep,
                                 uint8_t* pDst, int32_t dstStep, int32_t w, int32_t h, int32_t filter, int32_t mask,
                                 int32_t a, float threshold, uint8_t* pBuffer) {
    return tileWorker<uint8_t>(pSrc, srcStep, w, h, filter, mask, a,
                               LineStage{pFeature, featureStep, pDst, dstStep, threshold}, pBuffer);
}

// Sizes one tile on its own, whereas the exported query takes the largest piece of a whole ROI.
// *pSize is not touched if the inner sizes fail.
OzkResult harrisTileBufferSize(int32_t w, int32_t h, int32_t mask, int32_t a, int32_t dataType, int32_t /*channels*/,
                               int32_t* pSize) {
    int64_t s = 0;
    if (OzkResult r = tileBytes(w, h, mask, a, dataType, s); r != ozkResultNoError) return r;
    return writeSize(s, pSize);
}
OzkResult harrisStripBufferSize(int32_t w, int32_t h, int32_t mask, int32_t a, int32_t dataType, int32_t /*channels*/,
                                int32_t* pSize) {
    int64_t s = 0;
    if (OzkResult r = stripBytes(w, h, mask, a, dataType, s); r != ozkResultNoError) return r;
    return writeSize(s, pSize);
}

}  // namespace ozk

// ---- Exports ----------------------------------------------------------------------------------------------------

using namespace ozk;

OZK_EXPORT OzkResult ozkiHarrisCornerGetBufferSize(OzkRoiSize roiSize, OzkFixedMask mask, int32_t avgWndSize,
                                                   OzkElemType dataType, int32_t numChannels, int32_t* pBufferSize) {
    return harrisBufferSize(roiSize, mask, avgWndSize, dataType, numChannels, pBufferSize);
}

OZK_EXPORT OzkResult ozkiLineSuppressionGetBufferSize(OzkRoiSize roiSize, OzkFixedMask mask, int32_t avgWndSize,
                                                      OzkElemType dataType, int32_t numChannels,
                                                      int32_t* pBufferSize) {
    // Line suppression runs the same workers and its stage needs no buffer of its own, so the
    // Harris size applies unchanged.
    return ozkiHarrisCornerGetBufferSize(roiSize, mask, avgWndSize, dataType, numChannels, pBufferSize);
}

OZK_EXPORT OzkResult ozkiHarrisCorner_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                              OzkRoiSize roiSize, OzkDerivFilter filterType, OzkFixedMask mask,
                                              int32_t avgWndSize, float k, float scale, OzkBorderMode borderType,
                                              float borderValue, uint8_t* pBuffer) {
    return harrisEntry<float>(pSrc, srcStep, pDst, dstStep, roiSize, filterType, mask, avgWndSize, k, scale,
                              borderType, borderValue, pBuffer);
}

OZK_EXPORT OzkResult ozkiHarrisCorner_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkDerivFilter filterType, OzkFixedMask mask,
                                                int32_t avgWndSize, float k, float scale, OzkBorderMode borderType,
                                                uint8_t borderValue, uint8_t* pBuffer) {
    return harrisEntry<uint8_t>(pSrc, srcStep, pDst, dstStep, roiSize, filterType, mask, avgWndSize, k, scale,
                                borderType, borderValue, pBuffer);
}

OZK_EXPORT OzkResult ozkiLineSuppression_8u_C1R(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pFeature,
                                                int32_t featureStep, uint8_t* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkDerivFilter filterType, OzkFixedMask mask,
                                                int32_t avgWndSize, float threshold, OzkBorderMode borderType,
                                                uint8_t borderValue, uint8_t* pBuffer) {
    if (anyNull(pSrc, pDst, pFeature, pBuffer)) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (badFilter(filterType)) return ozkResultBadFilterKind;
    if (badMask(mask, filterType)) return ozkResultBadMaskSize;
    if (badBorder(borderType)) return ozkResultBadBorder;
    if (!windowFits(roiSize, mask, avgWndSize, ozkElem8u)) return ozkResultBadSize;
    if (checkSteps(roiSize.width, {{srcStep, 1}, {featureStep, 1}, {dstStep, 1}}) != ozkResultNoError)
        return ozkResultBadStep;
    // The feature and source images must both differ from the destination. Overwriting the source
    // would spoil the gradients of later pieces, which read across piece boundaries.
    if (pFeature == pDst || pSrc == pDst) return ozkResultInPlaceNotSupported;
    const int32_t a = avgWndSize;
    auto strip = [&](int32_t x, int32_t y, int32_t w, int32_t h, int32_t code) {
        return lineSuppressionStrip_8u(at(pSrc, y, srcStep, x), srcStep, at(pFeature, y, featureStep, x), featureStep,
                                       at(pDst, y, dstStep, x), dstStep, w, h, filterType, mask, a, threshold, code,
                                       borderValue, pBuffer);
    };
    auto tile = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
        return lineSuppressionTile_8u(at(pSrc, y, srcStep, x), srcStep, at(pFeature, y, featureStep, x), featureStep,
                                      at(pDst, y, dstStep, x), dstStep, w, h, filterType, mask, a, threshold, pBuffer);
    };
    // Uses the same budget as the byte Harris path, so the tiles match the ones the shared size
    // query assumes.
    return decompose(roiSize.width, roiSize.height, mask, a, borderType, kHarrisTileBudget8u, strip, tile);
}
