// Camera undistortion maps: the radial and the radial-plus-tangential model, each with and without
// a work buffer for the per-column terms. The per-element formulas are written once over float
// and eight-lane vectors with the same operators, so groups and single elements agree bit for bit,
// and the buffered kernels only move the column terms out of the row loop.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "motion/undistort.h"

namespace ozk {
namespace {

// Fills two float maps with, for each pixel, the source coordinates under a polynomial lens model.
// The exported function checks its arguments, picks the radial model when both tangential
// coefficients are zero, and precomputes in UndistortMapParams just the products which that model
// reads, so a kernel needs parameters prepared for its own model. undistortMap then goes row by
// row: columnTerms supplies what depends on x, rowTerms what depends on y, and mapValues joins
// them. With a work buffer the column terms are written once, before the first row reads them;
// without one they are recomputed in every row.
enum class MapModel { Radial, Tangential };

template <class V>
OZK_INLINE V splatAs(float v) {
    // The branch must be a compile-time one: the two returns have different types, and the
    // discarded one would not compile for the other V.
    if constexpr (sizeof(V) == sizeof(float))
        return v;
    else
        return _mm256_set1_ps(v);
}

// The three column terms of a model (they depend on x only), for one element or eight lanes:
// radial dx, rx², (k2 · rx² + k1) · rx²; tangential dx, xn · twoP2, xn · xn.
template <int N>
struct ColumnTerms;
template <>
struct ColumnTerms<1> {
    float dx, a, b;
};
template <>
struct ColumnTerms<8> {
    __m256 dx, a, b;
};
template <class V>
constexpr int kLanes = int(sizeof(V) / sizeof(float));

// The row terms (y only).
struct RowTerms {
    float y, dy, a, b;  // radial: ry², (k2 · ry² + k1) · ry² and ry² · twoK2 in c; tangential: yn · yn, yn · twoP1
    float c;
};

template <MapModel M, class V>
OZK_INLINE ColumnTerms<kLanes<V>> columnTerms(V x, const UndistortMapParams& p) {
    const V dx = x - splatAs<V>(p.cx);
    if constexpr (M == MapModel::Radial) {
        // The squared inverse focal length is applied to dx · dx, so no normalized coordinate is
        // formed in this model; the tangential model needs xn itself, because xn also enters to
        // the first power.
        const V rx2 = (dx * dx) * splatAs<V>(p.ifx2);
        return {dx, rx2, (splatAs<V>(p.k2) * rx2 + splatAs<V>(p.k1)) * rx2};
    } else {
        const V xn = dx * splatAs<V>(p.ifx);
        return {dx, xn * splatAs<V>(p.twoP2), xn * xn};
    }
}

template <MapModel M>
OZK_INLINE RowTerms rowTerms(float y, const UndistortMapParams& p) {
    const float dy = y - p.cy;
    if constexpr (M == MapModel::Radial) {
        const float ry2 = (dy * dy) * p.ify2;
        return {y, dy, ry2, (p.k2 * ry2 + p.k1) * ry2, ry2 * p.twoK2};
    } else {
        const float yn = dy * p.ify;
        return {y, dy, yn * yn, yn * p.twoP1, 0.0f};
    }
}

// Map values of the elements at x (column terms col) in the row r.
template <MapModel M, class V>
OZK_INLINE void mapValues(V x, const ColumnTerms<kLanes<V>>& col, const RowTerms& r, const UndistortMapParams& p, V& xm, V& ym) {
    const V y = splatAs<V>(r.y), dy = splatAs<V>(r.dy);
    if constexpr (M == MapModel::Radial) {
        const V rx2 = col.a, qx = col.b;
        // Expands (k2 · r² + k1) · r² with r² = rx² + ry² into a column part, a row part and the
        // cross term 2 · k2 · rx² · ry². With k1 = 0.1, k2 = 0.01, rx² = 1, ry² = 4 the parts are
        // 0.11 + 0.56 + 0.08 = 0.75, the same as (0.05 + 0.1) · 5.
        const V t = (qx + splatAs<V>(r.b)) + rx2 * splatAs<V>(r.c);
        // t leaves out the leading 1 of the distortion factor: cx + dx · (1 + t) equals x + dx ·
        // t, because dx + cx is x.
        xm = col.dx * t + x;
        ym = dy * t + y;
    } else {
        const V r2 = col.b + splatAs<V>(r.a);
        const V t = (splatAs<V>(p.k2) * r2 + splatAs<V>(p.k1)) * r2;
        // Both axes share T, since the terms with 2 · p1 · yn and 2 · p2 · xn multiply dx and dy
        // alike; what differs per axis is r² · fx · p2 or r² · fy · p1. With fx = 100, dx = 50, dy
        // = 0, p2 = 0.01 and the rest zero, T is 0.01, r² is 0.25 and xm is x + 0.5 + 0.25.
        const V T = (t + col.a) + splatAs<V>(r.b);
        xm = col.dx * T + (r2 * splatAs<V>(p.fxP2) + x);
        ym = dy * T + (r2 * splatAs<V>(p.fyP1) + y);
    }
}

// Four elements at p: streamed, stored aligned or stored unaligned.
OZK_INLINE void store4(float* p, __m128 v, bool aligned, bool streaming) {
    // Streaming is tested first and needs a 16-byte aligned address; the caller sets it only
    // together with aligned.
    if (streaming)
        simd::stream4f(p, v);
    else if (aligned)
        simd::store4f(p, v);
    else
        simd::storeu4f(p, v);
}

template <MapModel M, bool Buffered>
void undistortMap(float* buf, float* xMap, float* yMap, const UndistortMapParams* params, int32_t xPad, int32_t yPad,
                  int32_t height, int32_t width) {
    const UndistortMapParams& p = *params;
    const __m256 lanes = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    const std::ptrdiff_t w4 = std::ptrdiff_t(roundUpTo(width, 4));
    // The buffer holds three arrays of w4 floats one after another. For width 10, w4 is 12 and
    // they start at elements 0, 12 and 24.
    float* arrays[3] = {buf, Buffered ? buf + w4 : nullptr, Buffered ? buf + 2 * w4 : nullptr};
    const int32_t groups = width & ~3;  // elements written in groups of four

    // The buffered form reads eight stored elements from x0 on, so the row loop calls it only
    // while x0 + 8 stays within groups.
    auto columnsAt = [&](int32_t x0) -> ColumnTerms<8> {
        if constexpr (Buffered)
            return {simd::loadu8f(arrays[0] + x0), simd::loadu8f(arrays[1] + x0), simd::loadu8f(arrays[2] + x0)};
        else
            return columnTerms<M>(_mm256_add_ps(_mm256_set1_ps(float(x0)), lanes), p);
    };
    auto columnAt = [&](int32_t x) -> ColumnTerms<1> {
        if constexpr (Buffered)
            return {arrays[0][x], arrays[1][x], arrays[2][x]};
        else
            return columnTerms<M>(float(x), p);
    };

    if constexpr (Buffered) {
        int32_t x = 0;
        // Eight lanes are computed but four are stored per step, so no write passes the last whole
        // group; the next step computes the other four again.
        for (; x + 4 <= width; x += 4) {
            const ColumnTerms<8> c = columnTerms<M>(_mm256_add_ps(_mm256_set1_ps(float(x)), lanes), p);
            simd::storeu4f(arrays[0] + x, simd::lo128(c.dx));
            simd::storeu4f(arrays[1] + x, simd::lo128(c.a));
            simd::storeu4f(arrays[2] + x, simd::lo128(c.b));
        }
        for (; x < width; ++x) {
            const ColumnTerms<1> c = columnTerms<M>(float(x), p);
            arrays[0][x] = c.dx;
            arrays[1][x] = c.a;
            arrays[2][x] = c.b;
        }
    }

    const bool large = int64_t(width) * int64_t(height) >= kMapStreamElements;
    // The pads are the bytes between the end of one row and the start of the next, so an advance
    // is the row's bytes plus its pad.
    const std::ptrdiff_t xAdvance = std::ptrdiff_t(width) * 4 + xPad, yAdvance = std::ptrdiff_t(width) * 4 + yPad;
    for (int32_t row = 0; row < height; ++row, xMap = byteOffset(xMap, xAdvance), yMap = byteOffset(yMap, yAdvance)) {
        const RowTerms r = rowTerms<M>(float(row), p);
        // Tested for every row, because a step that is not a multiple of 16 changes the alignment
        // from row to row. One flag serves both maps, so both must be aligned.
        const bool aligned = isAligned(xMap, 16) && isAligned(yMap, 16);
        const bool streaming = aligned && large;
        int32_t x = 0;
        // groups is a multiple of 4, not of 8. For width 14 it is 12: the step at 0 stores eight
        // elements, the step at 8 stores four, and elements 12 and 13 go through the scalar loop.
        for (; x < groups; x += 8) {
            // Eight lanes computed; the second group of four is stored only when it is whole.
            const __m256 xv = _mm256_add_ps(_mm256_set1_ps(float(x)), lanes);
            __m256 xm, ym;
            // When just four buffered elements remain, four are loaded and the upper lanes stay
            // undefined; they are computed with but not stored. The unbuffered form computes every
            // lane and needs no such care.
            const ColumnTerms<8> c = x + 8 <= groups || !Buffered ? columnsAt(x) : ColumnTerms<8>{
                _mm256_castps128_ps256(simd::loadu4f(arrays[0] + x)), _mm256_castps128_ps256(simd::loadu4f(arrays[1] + x)),
                _mm256_castps128_ps256(simd::loadu4f(arrays[2] + x))};
            mapValues<M>(xv, c, r, p, xm, ym);
            store4(xMap + x, simd::lo128(xm), aligned, streaming);
            store4(yMap + x, simd::lo128(ym), aligned, streaming);
            if (x + 8 <= groups) {
                store4(xMap + x + 4, simd::hi128(xm), aligned, streaming);
                store4(yMap + x + 4, simd::hi128(ym), aligned, streaming);
            }
        }
        for (x = groups; x < width; ++x) {
            float xm, ym;
            mapValues<M>(float(x), columnAt(x), r, p, xm, ym);
            xMap[x] = xm;
            yMap[x] = ym;
        }
    }
    // Streaming stores are weakly ordered; the fence orders them before whatever the caller stores
    // next, such as a flag telling another thread that the maps are ready.
    simd::fence();
}

}  // namespace

void undistortMapRadialKernel_32f(float* xMap, float* yMap, const UndistortMapParams* p, int32_t xPad, int32_t yPad,
                                  int32_t h, int32_t w) { undistortMap<MapModel::Radial, false>(nullptr, xMap, yMap, p, xPad, yPad, h, w); }
void undistortMapTangentialKernel_32f(float* xMap, float* yMap, const UndistortMapParams* p, int32_t xPad,
                                      int32_t yPad, int32_t h, int32_t w) { undistortMap<MapModel::Tangential, false>(nullptr, xMap, yMap, p, xPad, yPad, h, w); }
// buf must have room for 3 · roundUpTo(w, 4) floats; the unbuffered kernels pass null, which
// undistortMap then never dereferences.
void undistortMapRadialBufKernel_32f(float* buf, float* xMap, float* yMap, const UndistortMapParams* p, int32_t xPad,
                                     int32_t yPad, int32_t h, int32_t w) { undistortMap<MapModel::Radial, true>(buf, xMap, yMap, p, xPad, yPad, h, w); }
void undistortMapTangentialBufKernel_32f(float* buf, float* xMap, float* yMap, const UndistortMapParams* p,
                                         int32_t xPad, int32_t yPad, int32_t h, int32_t w) { undistortMap<MapModel::Tangential, true>(buf, xMap, yMap, p, xPad, yPad, h, w); }

}  // namespace ozk

OZK_EXPORT OzkResult ozkiCreateMapCameraUndistort_32f_C1R(float* pxMap, int32_t xMapStep, float* pyMap,
                                                          int32_t yMapStep, OzkRoiSize roiSize, float fx, float fy,
                                                          float cx, float cy, float k1, float k2, float p1, float p2,
                                                          uint8_t* pBuffer) {
    if (OzkResult r = ozk::checkImages(roiSize.width, roiSize.height, {{pxMap, xMapStep, 4}, {pyMap, yMapStep, 4}}, 4);
        r != ozkResultNoError)
        return r;
    // Each model divides by fx and fy or by their squares, so zero of either sign is refused here.
    if (fx == 0.0f || fy == 0.0f) return ozkResultBadArgument;
    ozk::UndistortMapParams p{};
    p.cx = cx;
    p.cy = cy;
    p.k1 = k1;
    p.k2 = k2;
    const bool radial = p1 == 0.0f && p2 == 0.0f;  // a NaN coefficient takes the tangential model
    if (radial) {
        p.ifx2 = 1.0f / (fx * fx);
        p.ify2 = 1.0f / (fy * fy);
        p.twoK2 = k2 + k2;
    } else {
        p.ifx = 1.0f / fx;
        p.ify = 1.0f / fy;
        p.twoP1 = p1 + p1;
        p.twoP2 = p2 + p2;
        p.fxP2 = fx * p2;
        p.fyP1 = fy * p1;
    }
    // Computed in 64 bits, since 4 · width may exceed 32 bits before the subtraction brings it
    // back.
    const int32_t xPad = int32_t(int64_t(xMapStep) - 4 * int64_t(roiSize.width));
    const int32_t yPad = int32_t(int64_t(yMapStep) - 4 * int64_t(roiSize.width));
    const int32_t h = roiSize.height, w = roiSize.width;
    // Aligning to 32 bytes can skip up to 31 bytes of the caller's buffer, which its size has to
    // allow for. A null buffer selects the kernels that recompute the column terms.
    float* buf = pBuffer ? ozk::alignUpAs<float>(pBuffer, 32) : nullptr;
    if (radial) {
        if (buf)
            ozk::undistortMapRadialBufKernel_32f(buf, pxMap, pyMap, &p, xPad, yPad, h, w);
        else
            ozk::undistortMapRadialKernel_32f(pxMap, pyMap, &p, xPad, yPad, h, w);
    } else {
        if (buf)
            ozk::undistortMapTangentialBufKernel_32f(buf, pxMap, pyMap, &p, xPad, yPad, h, w);
        else
            ozk::undistortMapTangentialKernel_32f(pxMap, pyMap, &p, xPad, yPad, h, w);
    }
    return ozkResultNoError;
}
