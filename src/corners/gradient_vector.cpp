// Gradient-vector filters: checks, the strip pipeline and the stencil row kernels.
#include "corners/gradient_vector.h"

#include <immintrin.h>

#include <cstring>

#include "corners/gradient_math.h"
#include "corners/stencil_lanes.h"
#include "corners/virtual_block.h"
#include "frame/checks.h"
#include "frame/simd.h"

namespace ozk {

namespace {

using corners::Ops32f;
using corners::Ops8u16s;

// ---- Stencils: at(dx, dy) is the source at column dx and row dy from the output pixel ---------

enum Stencil { kScharr, kSobel3, kSobel5 };

// The taps reach this many pixels beyond the output pixel on each side, so a filtered rectangle
// needs that margin of readable source around it.
template <Stencil K>
constexpr int kRadius = K == kSobel5 ? 2 : 1;

// Writes one pixel, or one group of pixels, of both derivatives through the arithmetic of O. In
// each branch v smooths column x vertically for gx, and d takes the vertical difference of column
// x for gy. The eight-pixel loop and the tail kernels both instantiate this template, so a pixel
// passes through the same sequence of operations on either path; regrouping the additions can
// change float rounding.
template <Stencil K, class O, class At>
OZK_INLINE void stencil(At at, typename O::V& gx, typename O::V& gy) {
    using V = typename O::V;
    if constexpr (K == kScharr) {
        // Weights 3, 10, 3 sum to 16, so a step of 255 between the left and right columns gives gx
        // = 4080, well inside 16 bits.
        auto v = [&](int x) { return O::add(O::mul(at(x, 0), 10), O::mul(O::add(at(x, -1), at(x, 1)), 3)); };
        auto d = [&](int x) { return O::sub(at(x, 1), at(x, -1)); };
        gx = O::sub(v(1), v(-1));
        gy = O::add(O::mul(d(0), 10), O::mul(O::add(d(-1), d(1)), 3));
    } else if constexpr (K == kSobel3) {
        auto v = [&](int x) {
            const V c = at(x, 0);
            // The centre row is added twice instead of multiplied by 2, giving weights 1, 2, 1.
            // For 8-bit sources the result stays within 4 * 255 = 1020 either way.
            return O::add(O::add(at(x, -1), c), O::add(c, at(x, 1)));
        };
        auto d = [&](int x) { return O::sub(at(x, 1), at(x, -1)); };
        const V d0 = d(0);
        gx = O::sub(v(-1), v(1));
        gy = O::add(O::add(d(-1), d0), O::add(d0, d(1)));
    } else {
        auto twice = [](V a) { return O::add(a, a); };
        // Smoothing weights are 1, 4, 6, 4, 1 (sum 16) and the differences weigh 1 and 2. The
        // largest 8-bit derivative is therefore 16 * 3 * 255 = 12240, which still fits a signed
        // 16-bit result.
        auto v = [&](int x) {
            return O::add(O::mul(O::add(at(x, -1), at(x, 1)), 4), O::add(O::add(at(x, -2), at(x, 2)), O::mul(at(x, 0), 6)));
        };
        auto d = [&](int x) { return O::add(O::sub(at(x, 2), at(x, -2)), twice(O::sub(at(x, 1), at(x, -1)))); };
        // Left minus right, with the inner pair of columns counted twice. The order of the
        // operands sets the sign of gx and with it the angle, so it must not be aligned with the
        // Scharr branch.
        gx = O::add(O::sub(v(-2), v(2)), twice(O::sub(v(-1), v(1))));
        gy = O::add(O::add(O::add(d(-2), d(2)), O::mul(d(0), 6)), O::mul(O::add(d(-1), d(1)), 4));
    }
}

// The last pixels of a row, one at a time; src is the top-left tap of the first one.
template <Stencil K, class O>
void tailKernel(const typename O::S* src, std::ptrdiff_t stride, typename O::D* gx, typename O::D* gy,
                int32_t count) {
    constexpr int r = kRadius<K>;
    // Moves from the top-left tap to the centre pixel, because the stencil addresses its taps
    // relative to the centre. With r = 2 that is two rows down and two columns right.
    const typename O::S* c = src + r + r * stride;
    for (int32_t i = 0; i < count; ++i) {
        typename O::V a, b;
        stencil<K, O>([&](int dx, int dy) { return O::load(c + i + dx + dy * stride); }, a, b);
        O::store(gx + i, a);
        O::store(gy + i, b);
    }
}

// One row of gx and gy: groups of eight pixels, then the tail kernel.
template <Stencil K, class O>
OZK_INLINE void stencilRow(const typename O::S* src, std::ptrdiff_t stride, typename O::D* gx, typename O::D* gy,
                           int32_t w,
                           void (*tail)(const typename O::S*, std::ptrdiff_t, typename O::D*, typename O::D*, int32_t)) {
    using W = typename O::Vec;
    constexpr int r = kRadius<K>;
    int32_t x = 0;
    for (; x + 8 <= w; x += 8) {
        typename W::V a, b;
        // Here src is already the centre of the first output pixel, unlike the pointer the tail
        // kernels take.
        const typename O::S* c = src + x;
        stencil<K, W>([&](int dx, int dy) { return W::load(c + dx + dy * stride); }, a, b);
        W::store(gx + x, a);
        W::store(gy + x, b);
    }
    // Steps back to the top-left tap that the tail expects. With w = 13 the loop covers pixels
    // 0..7 and the tail gets 5; a row narrower than 8 goes to the tail whole. The tail must belong
    // to the same stencil, since r is taken from K here and added again from the tail's own K.
    if (x < w) tail(src + x - r - r * stride, stride, gx + x, gy + x, w - x);
}

// ---- Magnitude and angle rows -------------------------------------------------------------------

void magnitudeL1Kernel_32f(const float* gx, const float* gy, float* mag, int32_t n) {
    // Clearing the top bit removes the sign without any comparison, so -0.0 becomes +0.0.
    const __m256 abs = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    int32_t i = 0;
    for (; i + 8 <= n; i += 8)
        simd::storeu8f(mag + i, _mm256_add_ps(_mm256_and_ps(simd::loadu8f(gx + i), abs),
                                              _mm256_and_ps(simd::loadu8f(gy + i), abs)));
    for (; i < n; ++i) {
        // The scalar remainder clears the same bit as the vector loop. The bits are moved with
        // memcpy because reading a float through an integer pointer would break the aliasing
        // rules.
        float a = gx[i], b = gy[i];
        uint32_t ua, ub;
        std::memcpy(&ua, &a, 4);
        std::memcpy(&ub, &b, 4);
        ua &= 0x7FFFFFFFu;
        ub &= 0x7FFFFFFFu;
        std::memcpy(&a, &ua, 4);
        std::memcpy(&b, &ub, 4);
        mag[i] = a + b;
    }
}

// The sum is kept in 16 bits and does not saturate. Derivatives of 8-bit sources stay within 12240
// in magnitude, so the largest sum the filters can produce is below 2 * 12240 = 24480.
void magnitudeL1Kernel_16s(const int16_t* gx, const int16_t* gy, int16_t* mag, int32_t n) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8)
        simd::storeu(mag + i, _mm_add_epi16(_mm_abs_epi16(simd::loadu(gx + i)), _mm_abs_epi16(simd::loadu(gy + i))));
    for (; i < n; ++i) {
        // The negation happens in 32 bits, so -32768 becomes 32768; narrowing the sum keeps its
        // low 16 bits, which agrees with the wrapping vector addition above.
        const int32_t a = gx[i] < 0 ? -gx[i] : gx[i];
        const int32_t b = gy[i] < 0 ? -gy[i] : gy[i];
        mag[i] = int16_t(a + b);
    }
}

// Any rule other than the absolute sum selects the Euclidean one, which relies on
// gradientVectorCheckArgs having rejected other values whenever a magnitude is requested. The
// result code can be dropped because the rows are non-null and w is at least 1 by the time this
// runs.
OZK_INLINE void magnitudeRow(const float* gx, const float* gy, float* mag, int32_t w, int32_t norm) {
    if (norm == ozkMagnitudeAbsSum)
        magnitudeL1Kernel_32f(gx, gy, mag, w);
    else
        vecMagnitude_32f(gx, gy, mag, w);
}
// Scale factor 0 leaves the Euclidean length unscaled: a pair (300, 400) gives 500.
OZK_INLINE void magnitudeRow(const int16_t* gx, const int16_t* gy, int16_t* mag, int32_t w, int32_t norm) {
    if (norm == ozkMagnitudeAbsSum)
        magnitudeL1Kernel_16s(gx, gy, mag, w);
    else
        vecMagnitude_16s_Sfs(gx, gy, mag, w, 0);
}
// The arguments swap places here: rows arrive as gx, gy but the arctangent takes y first. With
// Sobel's left-minus-right gx, brightness that rises purely to the right gives a negative gx and
// hence an angle of pi, while Scharr gives 0 for the same image.
OZK_INLINE void angleRow(const float* gx, const float* gy, float* angle, int32_t w) { vecAtan2_32f(gy, gx, angle, w); }
OZK_INLINE void angleRow(const int16_t* gx, const int16_t* gy, float* angle, int32_t w) {
    angleRowKernel_16s(gy, gx, angle, w);
}

// ---- Row callbacks and the pipeline ----------------------------------------------------------------

enum OutputBits { kOutGx = 1, kOutGy = 2, kOutMag = 4, kOutAngle = 8 };

// One signature serves both filters, so the pipeline needs no knowledge of the stencil. Strides
// count elements of each pointer's own type. pGx and pGy must always be writable, even when the
// caller did not ask for them; pMag and pAngle may be null when their bit in outputSet is clear.
template <class O>
using RowCallback = void (*)(int32_t outputSet, const typename O::S* pSrc, std::ptrdiff_t srcStride,
                             typename O::D* pGx, std::ptrdiff_t gxStride, typename O::D* pGy,
                             std::ptrdiff_t gyStride, typename O::D* pMag, std::ptrdiff_t magStride, float* pAngle,
                             std::ptrdiff_t angleStride, int32_t width, int32_t height, int32_t mask, int32_t norm,
                             uint8_t* pBuffer);

// Links an arithmetic type to its out-of-line tail kernels. The primary template has no body, so
// using an element type without a specialisation fails to compile.
template <class O>
struct Tails;
template <>
struct Tails<Ops32f> {
    static constexpr auto scharr = scharrTailKernel_32f;
    static constexpr auto sobel3 = sobel3TailKernel_32f;
    static constexpr auto sobel5 = sobel5TailKernel_32f;
};
template <>
struct Tails<Ops8u16s> {
    static constexpr auto scharr = scharrTailKernel_8u16s;
    static constexpr auto sobel3 = sobel3TailKernel_8u16s;
    static constexpr auto sobel5 = sobel5TailKernel_8u16s;
};

// Runs one stencil over a rectangle, row by row. Magnitude and angle are computed from the gx and
// gy rows just written, so they must be finished before the next row: with a stride of 0 the next
// row overwrites the same temporary storage.
template <Stencil K, class O>
void stencilRows(int32_t outputSet, const typename O::S* src, std::ptrdiff_t srcStride, typename O::D* gx,
                 std::ptrdiff_t gxStride, typename O::D* gy, std::ptrdiff_t gyStride, typename O::D* mag,
                 std::ptrdiff_t magStride, float* angle, std::ptrdiff_t angleStride, int32_t w, int32_t h,
                 int32_t norm) {
    constexpr auto tail = K == kScharr ? Tails<O>::scharr : K == kSobel3 ? Tails<O>::sobel3 : Tails<O>::sobel5;
    for (int32_t y = 0; y < h; ++y) {
        stencilRow<K, O>(src, srcStride, gx, gy, w, tail);
        if (outputSet & kOutMag) magnitudeRow(gx, gy, mag, w, norm);
        if (outputSet & kOutAngle) angleRow(gx, gy, angle, w);
        src += srcStride;
        gx += gxStride;
        gy += gyStride;
        // An absent magnitude or angle arrives as null with stride 0, so this advance leaves it
        // null.
        mag += magStride;
        angle += angleStride;
    }
}

// The Scharr and Sobel row callbacks (the Sobel one picks 3x3 or 5x5 by the mask).
template <class O>
void scharrRows(int32_t outputSet, const typename O::S* src, std::ptrdiff_t srcStride, typename O::D* gx,
                std::ptrdiff_t gxStride, typename O::D* gy, std::ptrdiff_t gyStride, typename O::D* mag,
                std::ptrdiff_t magStride, float* angle, std::ptrdiff_t angleStride, int32_t w, int32_t h,
                int32_t /*mask*/, int32_t norm, uint8_t* /*pBuffer*/) {
    stencilRows<kScharr, O>(outputSet, src, srcStride, gx, gxStride, gy, gyStride, mag, magStride, angle,
                            angleStride, w, h, norm);
}
template <class O>
void sobelRows(int32_t outputSet, const typename O::S* src, std::ptrdiff_t srcStride, typename O::D* gx,
               std::ptrdiff_t gxStride, typename O::D* gy, std::ptrdiff_t gyStride, typename O::D* mag,
               std::ptrdiff_t magStride, float* angle, std::ptrdiff_t angleStride, int32_t w, int32_t h, int32_t mask,
               int32_t norm, uint8_t* /*pBuffer*/) {
    // Everything but 3x3 is treated as 5x5; gradientVectorEntry has already refused other masks.
    if (mask == ozkFixedMask3x3)
        stencilRows<kSobel3, O>(outputSet, src, srcStride, gx, gxStride, gy, gyStride, mag, magStride, angle,
                                angleStride, w, h, norm);
    else
        stencilRows<kSobel5, O>(outputSet, src, srcStride, gx, gxStride, gy, gyStride, mag, magStride, angle,
                                angleStride, w, h, norm);
}

// These four wrappers fix the element type and have exactly the RowCallback signature, so they can
// be handed to the pipeline as plain function pointers.
void gradientVectorScharrRows_32f(int32_t s, const float* p, std::ptrdiff_t ps, float* gx, std::ptrdiff_t gxs,
                                  float* gy, std::ptrdiff_t gys, float* m, std::ptrdiff_t ms, float* a,
                                  std::ptrdiff_t as, int32_t w, int32_t h, int32_t mask, int32_t norm, uint8_t* b) {
    scharrRows<Ops32f>(s, p, ps, gx, gxs, gy, gys, m, ms, a, as, w, h, mask, norm, b);
}
void gradientVectorSobelRows_32f(int32_t s, const float* p, std::ptrdiff_t ps, float* gx, std::ptrdiff_t gxs,
                                 float* gy, std::ptrdiff_t gys, float* m, std::ptrdiff_t ms, float* a,
                                 std::ptrdiff_t as, int32_t w, int32_t h, int32_t mask, int32_t norm, uint8_t* b) {
    sobelRows<Ops32f>(s, p, ps, gx, gxs, gy, gys, m, ms, a, as, w, h, mask, norm, b);
}
void gradientVectorScharrRows_8u16s(int32_t s, const uint8_t* p, std::ptrdiff_t ps, int16_t* gx, std::ptrdiff_t gxs,
                                    int16_t* gy, std::ptrdiff_t gys, int16_t* m, std::ptrdiff_t ms, float* a,
                                    std::ptrdiff_t as, int32_t w, int32_t h, int32_t mask, int32_t norm, uint8_t* b) {
    scharrRows<Ops8u16s>(s, p, ps, gx, gxs, gy, gys, m, ms, a, as, w, h, mask, norm, b);
}
void gradientVectorSobelRows_8u16s(int32_t s, const uint8_t* p, std::ptrdiff_t ps, int16_t* gx, std::ptrdiff_t gxs,
                                   int16_t* gy, std::ptrdiff_t gys, int16_t* m, std::ptrdiff_t ms, float* a,
                                   std::ptrdiff_t as, int32_t w, int32_t h, int32_t mask, int32_t norm, uint8_t* b) {
    sobelRows<Ops8u16s>(s, p, ps, gx, gxs, gy, gys, m, ms, a, as, w, h, mask, norm, b);
}

template <class T>
OZK_INLINE T borderValueAs(int32_t bits) {
    if constexpr (sizeof(T) == 1) {
        return T(bits & 0xFF);
    } else {
        T v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
}

// Expects checked arguments. Border rows and columns are filtered from small extended blocks built
// in the work buffer, and the rest directly from the source, so only thin strips are copied. The
// strips and the interior do not overlap and together cover the ROI once.
template <class O>
OzkResult gradientVectorPipeline(const typename O::S* pSrc, int32_t srcStep, typename O::D* pGx, int32_t gxStep,
                                 typename O::D* pGy, int32_t gyStep, typename O::D* pMag, int32_t magStep,
                                 float* pAngle, int32_t angleStep, int32_t W, int32_t H, int32_t mask, int32_t norm,
                                 int32_t border, int32_t borderValue, uint8_t* pBuffer, RowCallback<O> rows) {
    using S = typename O::S;
    using D = typename O::D;
    // Taken before null gx and gy are redirected below, so the bits record what the caller asked
    // for.
    const int32_t outputSet = (pGx ? kOutGx : 0) | (pGy ? kOutGy : 0) | (pMag ? kOutMag : 0) | (pAngle ? kOutAngle : 0);
    // Strides in elements (the 8u source's stays in bytes); absent gx / gy go to the temporary rows.
    const std::ptrdiff_t srcStride = srcStep / std::ptrdiff_t(sizeof(S));
    // The steps of present outputs were checked to be multiples of the element size, so these
    // divisions are exact. The strides are 64-bit on 64-bit targets, which keeps the row offsets y
    // * stride from overflowing.
    std::ptrdiff_t gxStride = gxStep / std::ptrdiff_t(sizeof(D)), gyStride = gyStep / std::ptrdiff_t(sizeof(D));
    const std::ptrdiff_t magStride = pMag ? magStep / std::ptrdiff_t(sizeof(D)) : 0;
    const std::ptrdiff_t angleStride = pAngle ? angleStep / 4 : 0;
    D* tmp = reinterpret_cast<D*>(pBuffer);
    // With stride 0 each output row lands on the same W temporary elements, while column offsets
    // still apply: the right strip writes at W - r and up.
    if (!pGx) {
        pGx = tmp;
        gxStride = 0;
    }
    if (!pGy) {
        pGy = tmp + W;
        gyStride = 0;
    }
    // Both temporary rows are reserved even when the caller supplies gx and gy, which matches the
    // fixed part of gradientVectorGetBufferSize.
    S* block = reinterpret_cast<S*>(pBuffer + 2 * std::size_t(W) * sizeof(D));
    // G is the block thickness that yields r output rows or columns: r + k - 1, so 3 for 3x3 and 6
    // for 5x5. T is the smallest side that gets split into strips; at 4 or 8 it leaves at least 2
    // or 4 rows between the two strips of r. gradientVectorGetBufferSize repeats these formulas
    // and must change with them.
    const int32_t k = mask == ozkFixedMask3x3 ? 3 : 5, r = k / 2, G = k + r - 1, T = k == 3 ? 4 : 8;
    const S value = borderValueAs<S>(borderValue);

    // Output rectangle (x, y, w, h) from a source whose output-(0, 0) pixel is src.
    auto run = [&](const S* src, std::ptrdiff_t stride, int32_t x, int32_t y, int32_t w, int32_t h) {
        if (w < 1 || h < 1) return;
        // The null tests keep an absent output null instead of offsetting it by x.
        rows(outputSet, src, stride, pGx + y * gxStride + x, gxStride, pGy + y * gyStride + x, gyStride,
             pMag ? pMag + y * magStride + x : nullptr, magStride, pAngle ? pAngle + y * angleStride + x : nullptr,
             angleStride, w, h, mask, norm, pBuffer);
    };
    // From a bordered block at (x0, y0) of bw x bh covering outputs from (x0 + r, y0 + r).
    auto fromBlock = [&](int32_t x0, int32_t y0, int32_t bw, int32_t bh, int32_t w, int32_t h) {
        if (w < 1 || h < 1) return;
        // Blocks are packed with a stride of bw and all reuse the same memory, so each one must be
        // filtered before the next is built. Starting at (r, r) inside the block keeps every tap
        // within it.
        corners::buildVirtualBlock<S>(pSrc, srcStep, W, H, block, bw, x0, y0, bw, bh, border, value);
        run(block + r * std::ptrdiff_t(bw) + r, bw, x0 + r, y0 + r, w, h);
    };
    auto fromSource = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
        run(pSrc + y * srcStride + x, srcStride, x, y, w, h);
    };

    // The whole ROI is read straight from the source here, so the caller must own r valid pixels
    // beyond it on all four sides.
    if ((border & 0xF) == ozkEdgeFromMemory || border == 0xF0) {
        fromSource(0, 0, W, H);
        return ozkResultNoError;
    }
    // Too small to split: one block holds the whole extended ROI. For 100 x 3 with a 3x3 mask that
    // is 102 x 5 elements.
    if ((W < H ? W : H) < T) {
        fromBlock(-r, -r, W + k - 1, H + k - 1, W, H);
        return ozkResultNoError;
    }
    int32_t I = 0, K = 0;
    if (!(border & ozkEdgeMemAbove)) {
        fromBlock(-r, -r, W + k - 1, G, W, r);
        I = r;
    }
    if (!(border & ozkEdgeMemBelow)) {
        // Output starts at y0 + r = H - r. For 5x5 and H = 20 the block covers rows 16..21 and
        // yields rows 18 and 19.
        fromBlock(-r, H - k + 1, W + k - 1, G, W, r);
        K = r;
    }
    const int32_t M = H - I - K;
    int32_t L = 0, R = 0;
    if (!(border & ozkEdgeMemLeft)) {
        // The side strips cover only the M middle rows, since the corners were done with the top
        // and bottom strips. The block still starts r rows higher and ends r rows lower to feed
        // the vertical taps.
        fromBlock(-r, I - r, G, M + k - 1, r, M);
        L = r;
    }
    if (!(border & ozkEdgeMemRight)) {
        fromBlock(W - k + 1, I - r, G, M + k - 1, r, M);
        R = r;
    }
    // For a 10 x 10 ROI, 3x3 mask and no side flags, the strips give 10 + 10 + 8 + 8 pixels and
    // this call the remaining 64.
    fromSource(L, I, W - L - R, M);
    return ozkResultNoError;
}

// The two pipelines by name: the filters' 17 arguments, then the row callback.
OzkResult gradientVectorPipeline_32f(const float* pSrc, int32_t srcStep, float* pGx, int32_t gxStep, float* pGy,
                                     int32_t gyStep, float* pMag, int32_t magStep, float* pAngle, int32_t angleStep,
                                     int32_t W, int32_t H, int32_t mask, int32_t norm, int32_t border,
                                     int32_t borderValue, uint8_t* pBuffer, RowCallback<Ops32f> rows) {
    return gradientVectorPipeline<Ops32f>(pSrc, srcStep, pGx, gxStep, pGy, gyStep, pMag, magStep, pAngle, angleStep,
                                          W, H, mask, norm, border, borderValue, pBuffer, rows);
}
OzkResult gradientVectorPipeline_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pGx, int32_t gxStep,
                                       int16_t* pGy, int32_t gyStep, int16_t* pMag, int32_t magStep, float* pAngle,
                                       int32_t angleStep, int32_t W, int32_t H, int32_t mask, int32_t norm,
                                       int32_t border, int32_t borderValue, uint8_t* pBuffer,
                                       RowCallback<Ops8u16s> rows) {
    return gradientVectorPipeline<Ops8u16s>(pSrc, srcStep, pGx, gxStep, pGy, gyStep, pMag, magStep, pAngle,
                                            angleStep, W, H, mask, norm, border, borderValue, pBuffer, rows);
}

template <class O>
OzkResult gradientVectorEntry(const typename O::S* pSrc, int32_t srcStep, typename O::D* pGx, int32_t gxStep,
                              typename O::D* pGy, int32_t gyStep, typename O::D* pMag, int32_t magStep, float* pAngle,
                              int32_t angleStep, int32_t W, int32_t H, int32_t mask, int32_t norm, int32_t border,
                              int32_t borderValue, uint8_t* pBuffer, bool scharr, RowCallback<O> rows) {
    constexpr bool k32f = sizeof(typename O::S) == 4;
    if (OzkResult r = gradientVectorCheckArgs(k32f ? ozkElem32f : ozkElem8u, k32f ? ozkElem32f : ozkElem16s, pSrc,
                                              srcStep, pGx, gxStep, pGy, gyStep, pMag, magStep, pAngle, angleStep, W,
                                              H, norm, border, pBuffer);
        r != ozkResultNoError)
        return r;
    // Scharr exists only as 3x3, Sobel as 3x3 or 5x5. The code further down tests for 3x3 alone
    // and depends on this line.
    if (mask != ozkFixedMask3x3 && (scharr || mask != ozkFixedMask5x5)) return ozkResultBadMaskSize;
    // The choice has to be made at compile time, because the pointer types of the branch not taken
    // would not match its callee.
    if constexpr (k32f)
        return gradientVectorPipeline_32f(pSrc, srcStep, pGx, gxStep, pGy, gyStep, pMag, magStep, pAngle, angleStep, W,
                                          H, mask, norm, border, borderValue, pBuffer, rows);
    else
        return gradientVectorPipeline_8u16s(pSrc, srcStep, pGx, gxStep, pGy, gyStep, pMag, magStep, pAngle, angleStep,
                                            W, H, mask, norm, border, borderValue, pBuffer, rows);
}

// Returns 0 for an unlisted type, which the buffer-size query reports as an error.
// gradientVectorCheckArgs divides by the result, so its callers must pass one of the listed types.
OZK_INLINE int32_t elemBytes(int32_t type) {
    switch (type) {
        case ozkElem8u: return 1;
        case ozkElem16u:
        case ozkElem16s: return 2;
        case ozkElem32f: return 4;
        default: return 0;
    }
}

}  // namespace

// The first failing test decides the result code, so reordering them changes what callers see when
// several arguments are bad.
OzkResult gradientVectorCheckArgs(int32_t srcType, int32_t dstType, const void* pSrc, int32_t srcStep,
                                  const void* pGx, int32_t gxStep, const void* pGy, int32_t gyStep, const void* pMag,
                                  int32_t magStep, const float* pAngle, int32_t angleStep, int32_t roiWidth,
                                  int32_t roiHeight, int32_t norm, int32_t border, const uint8_t* pBuffer) {
    const int32_t se = elemBytes(srcType), de = elemBytes(dstType);
    if (pSrc == nullptr) return ozkResultNullPointer;
    if (srcStep < 1) return ozkResultBadStep;
    if (srcStep % se != 0) return ozkResultStepNotMultiple;
    if (pBuffer == nullptr) return ozkResultNullPointer;
    const struct {
        const void* p;
        int32_t step;
    } outs[] = {{pGx, gxStep}, {pGy, gyStep}, {pMag, magStep}};
    for (const auto& o : outs) {
        // An absent output is skipped together with its step, which may then hold any value.
        if (o.p == nullptr) continue;
        if (o.step < 1) return ozkResultBadStep;
        if (o.step % de != 0) return ozkResultStepNotMultiple;
    }
    if (pMag != nullptr && norm != ozkMagnitudeAbsSum && norm != ozkMagnitudeEuclid) return ozkResultBadArgument;
    if (pAngle != nullptr) {
        if (angleStep < 1) return ozkResultBadStep;
        if (angleStep % 4 != 0) return ozkResultStepNotMultiple;
    }
    if (badRoi(roiWidth, roiHeight)) return ozkResultBadSize;
    // Only the low four bits name the border kind; the side flags above them pass through
    // unchecked.
    const int32_t mode = border & 0xF;
    if (mode != ozkEdgeConstant && mode != ozkEdgeReplicate && mode != ozkEdgeFromMemory) return ozkResultBadArgument;
    return ozkResultNoError;
}

OzkResult gradientVectorGetBufferSize(int32_t roiWidth, int32_t roiHeight, int32_t mask, int32_t elemType,
                                      int32_t channels, int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roiWidth, roiHeight)) return ozkResultBadSize;
    if (mask != ozkFixedMask3x3 && mask != ozkFixedMask5x5) return ozkResultBadMaskSize;
    const int32_t e = elemBytes(elemType);
    if (e == 0) return ozkResultBadDataType;
    if (channels != 1 && channels != 3) return ozkResultBadNumChannels;
    // The same k, T and G as in the pipeline, in 64 bits so that the products below cannot wrap.
    const int64_t k = mask == ozkFixedMask3x3 ? 3 : 5, T = k == 3 ? 4 : 8, G = k + k / 2 - 1;
    const int64_t lo = roiWidth < roiHeight ? roiWidth : roiHeight, hi = roiWidth < roiHeight ? roiHeight : roiWidth;
    // One size must serve every block built in turn. The long side times G covers both the
    // horizontal and the vertical strips; below T the single block spans the short side plus k -
    // 1.
    const int64_t rows = lo < T ? lo + k - 1 : G;
    const int64_t block = (hi + k - 1) * rows * channels * e;
    // Adds the two temporary rows: two 16-bit elements per column for 8u, eight bytes for the
    // other types. For 640 x 480, 5x5, 32f and one channel this is 644 * 6 * 4 + 8 * 640 = 20576
    // bytes.
    return writeSize(block + (elemType == ozkElem8u ? 4 : 8) * int64_t(roiWidth), pSize);
}

void gradientBorderBlock_32f(const float* pSrc, std::ptrdiff_t srcStride, int32_t roiWidth, int32_t roiHeight,
                             float* pBlock, std::ptrdiff_t blockStride, int32_t x0, int32_t y0, int32_t bw,
                             int32_t bh, int32_t border, int32_t borderValue) {
    // The block builder takes the source step in bytes but the block stride in elements, hence the
    // factor 4 on the source alone.
    corners::buildVirtualBlock<float>(pSrc, srcStride * 4, roiWidth, roiHeight, pBlock, blockStride, x0, y0, bw, bh,
                                      border, borderValueAs<float>(borderValue));
}
void gradientBorderBlock_8u(const uint8_t* pSrc, std::ptrdiff_t srcStride, int32_t roiWidth, int32_t roiHeight,
                            uint8_t* pBlock, std::ptrdiff_t blockStride, int32_t x0, int32_t y0, int32_t bw,
                            int32_t bh, int32_t border, int32_t borderValue) {
    corners::buildVirtualBlock<uint8_t>(pSrc, srcStride, roiWidth, roiHeight, pBlock, blockStride, x0, y0, bw, bh,
                                        border, borderValueAs<uint8_t>(borderValue));
}

// Named instances of the tail template, reached through Tails. They do no checks and do not touch
// memory when n is 0.
void scharrTailKernel_32f(const float* s, std::ptrdiff_t st, float* gx, float* gy, int32_t n) { tailKernel<kScharr, Ops32f>(s, st, gx, gy, n); }
void sobel3TailKernel_32f(const float* s, std::ptrdiff_t st, float* gx, float* gy, int32_t n) { tailKernel<kSobel3, Ops32f>(s, st, gx, gy, n); }
void sobel5TailKernel_32f(const float* s, std::ptrdiff_t st, float* gx, float* gy, int32_t n) { tailKernel<kSobel5, Ops32f>(s, st, gx, gy, n); }
void scharrTailKernel_8u16s(const uint8_t* s, std::ptrdiff_t st, int16_t* gx, int16_t* gy, int32_t n) { tailKernel<kScharr, Ops8u16s>(s, st, gx, gy, n); }
void sobel3TailKernel_8u16s(const uint8_t* s, std::ptrdiff_t st, int16_t* gx, int16_t* gy, int32_t n) { tailKernel<kSobel3, Ops8u16s>(s, st, gx, gy, n); }
void sobel5TailKernel_8u16s(const uint8_t* s, std::ptrdiff_t st, int16_t* gx, int16_t* gy, int32_t n) { tailKernel<kSobel5, Ops8u16s>(s, st, gx, gy, n); }

// Defines one public filter. The scharr flag only restricts the mask, while the row callback
// decides which stencil runs, so the two arguments must agree.
#define OZK_GRADIENT_ENTRY(name, O, scharr, rows)                                                                   \
    OzkResult name(const O::S* pSrc, int32_t srcStep, O::D* pGx, int32_t gxStep, O::D* pGy, int32_t gyStep,         \
                   O::D* pMag, int32_t magStep, float* pAngle, int32_t angleStep, int32_t w, int32_t h, int32_t mask, \
                   int32_t norm, int32_t border, int32_t borderValue, uint8_t* pBuffer) {                           \
        return gradientVectorEntry<O>(pSrc, srcStep, pGx, gxStep, pGy, gyStep, pMag, magStep, pAngle, angleStep, w,  \
                                      h, mask, norm, border, borderValue, pBuffer, scharr, rows);                    \
    }
OZK_GRADIENT_ENTRY(gradientVectorScharr_32f_C1, Ops32f, true, gradientVectorScharrRows_32f)
OZK_GRADIENT_ENTRY(gradientVectorSobel_32f_C1, Ops32f, false, gradientVectorSobelRows_32f)
OZK_GRADIENT_ENTRY(gradientVectorScharr_8u16s_C1, Ops8u16s, true, gradientVectorScharrRows_8u16s)
OZK_GRADIENT_ENTRY(gradientVectorSobel_8u16s_C1, Ops8u16s, false, gradientVectorSobelRows_8u16s)
#undef OZK_GRADIENT_ENTRY

}  // namespace ozk
