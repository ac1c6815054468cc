// Pyramidal Lucas-Kanade tracking: the state, the plane phase (coarse levels, whole-level Scharr
// planes, level by level) and the window phase (fine levels, per-window derivatives, point by
// point), the iteration and the per-point statuses and errors.
#include "motion/optical_flow.h"

#include <immintrin.h>

#include <cmath>
#include <cstddef>

#include "frame/checks.h"
#include "frame/common.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/vector.h"
#include "motion/subpix.h"
#include "motion/track_planes.h"
#include "motion/track_windows.h"
#include "pyramid/pyramid_record.h"

namespace ozk {

// ---- state ----

int64_t opticalFlowWorkBytes(int32_t elemType, int32_t n, int32_t w, int32_t h) {
    // Widened first, so that adding 5 to a huge side cannot overflow. The padded size is also what
    // the Scharr size queries receive, hence the 32-bit limit.
    const int64_t pw = int64_t(w) + 5, ph = int64_t(h) + 5;
    if (pw > INT32_MAX || ph > INT32_MAX) return -1;
    const OzkRoiSize q{int32_t(pw), int32_t(ph)};
    int32_t bh = -1, bv = -1;
    if (elemType == ozkElem8u) {
        ozkiFilterScharrHorizGetBufferSize_8u16s_C1R(q, &bh);
        ozkiFilterScharrVertGetBufferSize_8u16s_C1R(q, &bv);
    } else {
        ozkiFilterScharrHorizGetBufferSize_32f_C1R(q, &bh);
        ozkiFilterScharrVertGetBufferSize_32f_C1R(q, &bv);
    }
    // Both sizes start at -1, so a query that left its output unwritten ends here as well.
    if (bh < 0 || bv < 0) return -1;
    // The window terms saturate (a window of INT32_MAX gives INT64_MAX, refused by the caller).
    const int64_t b = bh > bv ? bh : bv, nn = n, planes = pw * ph;
    // The window part is 40 · (n + 3)² bytes, more than layOut uses. For n = 21 it is 23040, while
    // layOut takes 160 for its offset, 4232 for four windows and 8832 for two scratch areas, plus
    // alignment. Two 16-bit planes need the 4 · planes bytes in the second term.
    if (elemType == ozkElem8u) return sizeAdd(sizeMul(40 * nn + 120, nn + 3), 2 * (b + 2 * planes) + 42);
    // Counted in floats. The plane count has to match kPlanes: 16u holds a converted image besides
    // the two derivatives.
    const int64_t x = b + (elemType == ozkElem16u ? 3 : 2) * planes;
    return sizeAdd(sizeMul(4, sizeAdd(sizeMul(12 * nn + 36, nn + 3), x)), 36);
}

namespace {

OzkResult initState(void** ppState, OzkRoiSize roi, int32_t winSize, int32_t hint, int32_t elemType) {
    if (ppState == nullptr) return ozkResultNullPointer;
    if (winSize < 1 || roi.height < 1 || roi.width < 1) return ozkResultBadSize;
    // Refused before anything is allocated: a buffer whose size does not fit a 32-bit count.
    const int64_t bytes = opticalFlowWorkBytes(elemType, winSize, roi.width, roi.height);
    // Also catches the -1 of a failed size computation.
    if (bytes < 1 || !fitsInt32(bytes)) return ozkResultBadSize;
    auto* s = reinterpret_cast<OpticalFlowPyrLKState*>(vecMalloc_8u(int32_t(sizeof(OpticalFlowPyrLKState))));
    if (s == nullptr) return ozkResultNoMemory;
    s->roiWidth = roi.width;
    s->roiHeight = roi.height;
    s->dataType = elemType;
    s->hint = hint;
    s->winSize = winSize;
    // The fields are set one by one, because the record comes from a raw byte allocation.
    s->workBuffer = nullptr;
    s->workSetCount = 1;
    s->workBytes = int32_t(bytes);
    s->workBuffer = vecMalloc_8u(int32_t(bytes));
    // A failed second allocation releases the record, and the caller's pointer is not written on
    // any failure path.
    if (s->workBuffer == nullptr) {
        vecFree(s);
        return ozkResultNoMemory;
    }
    *ppState = s;
    return ozkResultNoError;
}

OzkResult freeState(void* pState) {
    if (pState == nullptr) return ozkResultNullPointer;
    auto* s = static_cast<OpticalFlowPyrLKState*>(pState);
    // The buffer goes first, as its address is stored in the record released next.
    if (s->workBuffer != nullptr) vecFree(s->workBuffer);
    vecFree(s);
    return ozkResultNoError;
}

// ---- tracker ----

// 2^-52: a smaller determinant means no usable texture.
constexpr double kMinDet = 2.220446049250313e-16;
// sqrt(2) / 4096 in single precision: a step that undoes the previous one within this ends a level.
constexpr double kReversal = 0.0003452669770922512;

// Element types of one tracker: image T, windows Win, derivative windows and planes Der.
template <class T>
struct Kind;
// Windows hold 128 times the pixel value: the copies pass scale -7, and 0.0078125 is 1/128, which
// takes that factor out of the error again. The largest value, 255 · 128 = 32640, still fits a
// signed 16-bit element.
template <>
struct Kind<uint8_t> {
    using Win = int16_t;
    using Der = int16_t;
    static constexpr int32_t kElem = ozkElem8u;
    static constexpr int32_t kPlanes = 2;
    static constexpr double kErrorScale = 0.0078125;
};
template <>
struct Kind<uint16_t> {
    using Win = float;
    using Der = float;
    static constexpr int32_t kElem = ozkElem16u;
    static constexpr int32_t kPlanes = 3;
    static constexpr double kErrorScale = 1.0;
};
template <>
struct Kind<float> {
    using Win = float;
    using Der = float;
    static constexpr int32_t kElem = ozkElem32f;
    static constexpr int32_t kPlanes = 2;
    static constexpr double kErrorScale = 1.0;
};

// Bounds are inclusive, in interior window coordinates, so a region of one element has left equal
// to right.
struct Region {
    int32_t left, right, top, bottom;
    bool empty() const { return left > right || top > bottom; }
    bool operator==(const Region&) const = default;
};

// The three distinct entries of the symmetric 2 x 2 gradient matrix, summed over a region.
struct Sums {
    double gxx = 0, gxy = 0, gyy = 0;
};

// The window set of one call, carved from the state's work buffer. Every window has rows of
// n + 2 elements; the interior pointers are at one row and one element from each start.
template <class T>
struct Windows {
    using Win = typename Kind<T>::Win;
    using Der = typename Kind<T>::Der;
    int32_t n, rs;  // window side, row step in elements
    Win* I;
    Win* Ii;  // interiors
    Win* Ji;
    Der* Xi;
    Der* Yi;
    float* scratchX;
    float* scratchY;
    uint8_t* rest;  // planes and the Scharr buffer
    uint8_t* end;
    // Serves the derivative windows too, since Win and Der are the same type in each Kind.
    int32_t stepBytes() const { return rs * int32_t(sizeof(Win)); }
};

template <class T>
Windows<T> layOut(const OpticalFlowPyrLKState& s) {
    using K = Kind<T>;
    Windows<T> w;
    w.n = s.winSize;
    w.rs = w.n + 2;
    const std::size_t e = sizeof(typename K::Win), win = std::size_t(w.rs) * w.rs;
    // The order from here is I, J, X, Y, the two scratch areas, then the rest. Changes to it have
    // to stay within the size opticalFlowWorkBytes reserves.
    uint8_t* p = alignUp(s.workBuffer, e) + 10 * 16;
    w.I = reinterpret_cast<typename K::Win*>(p);
    auto* J = w.I + win;
    auto* X = reinterpret_cast<typename K::Der*>(J + win);
    auto* Y = X + win;
    // Interior element (0, 0) is element (1, 1) of the full window, which leaves the one-element
    // border that a 3 x 3 derivative reads around the interior.
    w.Ii = w.I + w.rs + 1;
    w.Ji = J + w.rs + 1;
    w.Xi = X + w.rs + 1;
    w.Yi = Y + w.rs + 1;
    // Counted in floats, for each of the two areas.
    const std::size_t scratch = (sizeof(T) == 1 ? 2 : 4) * std::size_t(w.n + 3) * (w.n + 2);
    w.scratchX = alignUpAs<float>(Y + win, 4);
    w.scratchY = w.scratchX + scratch;
    w.rest = reinterpret_cast<uint8_t*>(w.scratchY + scratch);
    // The end comes from the allocated size, so carvePlanes can check what is left after the
    // windows.
    w.end = s.workBuffer + s.workBytes;
    return w;
}

// The level's derivative planes (and, for 16u, its converted image).
template <class T>
struct Planes {
    using Der = typename Kind<T>::Der;
    // Stays null except for 16u, whose pixels are converted to float before filtering.
    float* image = nullptr;
    Der* dx = nullptr;
    Der* dy = nullptr;
    int32_t step = 0;  // bytes
    uint8_t* buffer = nullptr;
};

// ---- sums over a region ----

// 8u: products of 16-bit values summed exactly; row sums in 64 bits.
OZK_INLINE __m128i add64(__m128i acc, __m128i v32) {
    // Widens the two low and the two high 32-bit lanes with their sign and adds each pair to the
    // two 64-bit totals, so large windows do not overflow the accumulator.
    return _mm_add_epi64(_mm_add_epi64(acc, _mm_cvtepi32_epi64(v32)), _mm_cvtepi32_epi64(_mm_srli_si128(v32, 8)));
}
OZK_INLINE int64_t sum64(__m128i v) {
    alignas(16) int64_t t[2];
    simd::store(t, v);
    return t[0] + t[1];
}

void gradientSums(const Windows<uint8_t>& w, const Region& r, Sums& g) {
    __m128i xx = _mm_setzero_si128(), xy = xx, yy = xx;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        const int16_t* px = w.Xi + y * w.rs;
        const int16_t* py = w.Yi + y * w.rs;
        for (int32_t c = r.left; c <= r.right; c += 8) {
            // Takes the number of elements left, so lanes past r.right become zero in the last
            // step. The load itself may reach up to seven elements further, which is still memory
            // of the work buffer.
            const __m128i m = simd::laneMask16(r.right - c + 1);
            const __m128i ix = _mm_and_si128(simd::loadu(px + c), m), iy = _mm_and_si128(simd::loadu(py + c), m);
            // Multiplies 16-bit lanes and adds neighbouring products into 32 bits; add64 then
            // widens them.
            xx = add64(xx, _mm_madd_epi16(ix, ix));
            xy = add64(xy, _mm_madd_epi16(ix, iy));
            yy = add64(yy, _mm_madd_epi16(iy, iy));
        }
    }
    g.gxx = double(sum64(xx));
    g.gxy = double(sum64(xy));
    g.gyy = double(sum64(yy));
}

void mismatchSums(const Windows<uint8_t>& w, const Region& r, double& bx, double& by) {
    __m128i sx = _mm_setzero_si128(), sy = sx;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        const int16_t* pi = w.Ii + y * w.rs;
        const int16_t* pj = w.Ji + y * w.rs;
        const int16_t* px = w.Xi + y * w.rs;
        const int16_t* py = w.Yi + y * w.rs;
        for (int32_t c = r.left; c <= r.right; c += 8) {
            const __m128i m = simd::laneMask16(r.right - c + 1);
            // Masking the difference alone is enough, since a zero lane makes its product zero
            // whatever the derivative holds there. Both windows lie in 0..32640, so the difference
            // fits 16 bits.
            const __m128i d = _mm_and_si128(_mm_sub_epi16(simd::loadu(pi + c), simd::loadu(pj + c)), m);
            sx = add64(sx, _mm_madd_epi16(simd::loadu(px + c), d));
            sy = add64(sy, _mm_madd_epi16(simd::loadu(py + c), d));
        }
    }
    bx = double(sum64(sx));
    by = double(sum64(sy));
}

// bottom and right are exclusive here, unlike the inclusive bounds of Region.
double squaredError(const Windows<uint8_t>& w, int32_t top, int32_t bottom, int32_t left, int32_t right) {
    int64_t e = 0;
    for (int32_t y = top; y < bottom; ++y) {
        const int16_t* pi = w.Ii + y * w.rs;
        const int16_t* pj = w.Ji + y * w.rs;
        for (int32_t c = left; c < right; ++c) {
            // Widened before the subtraction, so the square and the sum are exact.
            const int64_t d = int64_t(pi[c]) - pj[c];
            e += d * d;
        }
    }
    return double(e);
}

// 16u and 32f: single-precision differences, double-precision products and sums.
template <class T>
void gradientSums(const Windows<T>& w, const Region& r, Sums& g) {
    // Overload resolution prefers the non-template version for Windows<uint8_t>, so this one
    // serves the float windows of 16u and 32f.
    double xx = 0, xy = 0, yy = 0;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        const float* px = w.Xi + y * w.rs;
        const float* py = w.Yi + y * w.rs;
        for (int32_t c = r.left; c <= r.right; ++c) {
            const double ix = px[c], iy = py[c];
            xx += ix * ix;
            xy += ix * iy;
            yy += iy * iy;
        }
    }
    g = {xx, xy, yy};
}

template <class T>
void mismatchSums(const Windows<T>& w, const Region& r, double& bx, double& by) {
    double sx = 0, sy = 0;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        const float* pi = w.Ii + y * w.rs;
        const float* pj = w.Ji + y * w.rs;
        const float* px = w.Xi + y * w.rs;
        const float* py = w.Yi + y * w.rs;
        for (int32_t c = r.left; c <= r.right; ++c) {
            // The subtraction is done in single precision and only its result is widened, whereas
            // the products and sums below are in double.
            const double d = pi[c] - pj[c];
            sx += double(px[c]) * d;
            sy += double(py[c]) * d;
        }
    }
    bx = sx;
    by = sy;
}

template <class T>
double squaredError(const Windows<T>& w, int32_t top, int32_t bottom, int32_t left, int32_t right) {
    double e = 0;
    for (int32_t y = top; y < bottom; ++y) {
        const float* pi = w.Ii + y * w.rs;
        const float* pj = w.Ji + y * w.rs;
        for (int32_t c = left; c < right; ++c) {
            const double d = pi[c] - pj[c];
            e += d * d;
        }
    }
    return e;
}

// ---- window copies by type ----

OZK_INLINE OzkResult copyFirst(const uint8_t* s, int32_t step, OzkRoiSize roi, int16_t* d, int32_t dStep, int32_t n,
                               OzkSubpixelPos p, OzkPixelPos* mn, OzkPixelPos* mx) {
    // The window is written as unsigned and read as signed; the values stay at or below 32640, so
    // both readings agree. trackAtLevel passes n + 2 as the side for this first window.
    return ozkiCopySubpixIntersect_8u16u_C1R_Sfs(s, step, roi, reinterpret_cast<uint16_t*>(d), dStep, {n, n}, p, mn, mx,
                                                 -7);
}
OZK_INLINE OzkResult copyFirst(const uint16_t* s, int32_t step, OzkRoiSize roi, float* d, int32_t dStep, int32_t n,
                               OzkSubpixelPos p, OzkPixelPos* mn, OzkPixelPos* mx) {
    return ozkiCopySubpixIntersect_16u32f_C1R(s, step, roi, d, dStep, {n, n}, p, mn, mx);
}
OZK_INLINE OzkResult copyFirst(const float* s, int32_t step, OzkRoiSize roi, float* d, int32_t dStep, int32_t n,
                               OzkSubpixelPos p, OzkPixelPos* mn, OzkPixelPos* mx) {
    return ozkiCopySubpixIntersect_32f_C1R(s, step, roi, d, dStep, {n, n}, p, mn, mx);
}
// Used for the second image, once per iteration and without the border, because that window is
// never differentiated.
OZK_INLINE OzkResult copySecond(const uint8_t* s, int32_t step, OzkRoiSize roi, int16_t* d, int32_t dStep, int32_t n,
                                OzkSubpixelPos p, OzkPixelPos* mn, OzkPixelPos* mx) {
    return trackCopySubpixIntersect_8u16u(s, step, roi, reinterpret_cast<uint16_t*>(d), dStep, {n, n}, p, mn, mx, -7);
}
OZK_INLINE OzkResult copySecond(const uint16_t* s, int32_t step, OzkRoiSize roi, float* d, int32_t dStep, int32_t n,
                                OzkSubpixelPos p, OzkPixelPos* mn, OzkPixelPos* mx) {
    return trackCopySubpixIntersect_16u32f(s, step, roi, d, dStep, {n, n}, p, mn, mx);
}
OZK_INLINE OzkResult copySecond(const float* s, int32_t step, OzkRoiSize roi, float* d, int32_t dStep, int32_t n,
                                OzkSubpixelPos p, OzkPixelPos* mn, OzkPixelPos* mx) {
    return trackCopySubpixIntersect_32f(s, step, roi, d, dStep, {n, n}, p, mn, mx);
}

OZK_INLINE void windowScharr(const int16_t* s, int32_t step, int32_t w, int32_t h, int16_t* dx, int16_t* dy,
                             int32_t dStep, float* sx, float* sy) {
    // The kernel wants a step after each output; both windows share the same one.
    windowScharrKernel_16s(s, step, w, h, dx, dStep, dy, dStep, sx, sy);
}
OZK_INLINE void windowScharr(const float* s, int32_t step, int32_t w, int32_t h, float* dx, float* dy, int32_t dStep,
                             float* sx, float* sy) {
    windowScharrKernel_32f(s, step, w, h, dx, dStep, dy, dStep, sx, sy);
}

// A w x h block of a derivative plane at (sx, sy) with the fraction of the window start (x0, y0).
OZK_INLINE void planeWindow(const int16_t* plane, int32_t step, int16_t* d, int32_t dStep, int32_t n, int32_t w,
                            int32_t h, OzkSubpixelPos p, float, float) {
    trackCopySubpix_16s(plane, step, d, dStep, n + 2, n + 2, w, h, p);
}
OZK_INLINE void planeWindow(const float* plane, int32_t step, float* d, int32_t dStep, int32_t, int32_t w, int32_t h,
                            OzkSubpixelPos, float x0, float y0) {
    // This overload works from the window start (x0, y0) and the block size, while the 16-bit one
    // takes the whole position and the full window side, hence the unnamed parameters in each.
    ozkiCopySubpix_32f_C1R(plane, step, d, dStep, {w, h}, x0, y0);
}

// ---- the level planes ----

template <class T>
void levelPlanes(const T* img, int32_t imgStep, OzkRoiSize roi, Planes<T>& pl) {
    constexpr OzkBorderMode kRep = ozkEdgeReplicate;
    if constexpr (sizeof(T) == 1) {
        // The vertical filter fills dx, because it answers to changes along x, and the horizontal
        // one fills dy. Both use the same scratch buffer one after the other.
        ozkiFilterScharrVertBorder_8u16s_C1R(img, imgStep, pl.dx, pl.step, roi, kRep, 0, pl.buffer);
        ozkiFilterScharrHorizBorder_8u16s_C1R(img, imgStep, pl.dy, pl.step, roi, kRep, 0, pl.buffer);
        // The Scharr weights 3, 10, 3 across two pixels give 32 per grey level of slope; times 4
        // that is 128, the scale of the 8u windows.
        mulConstPlane_16s_Sfs(pl.dx, pl.step, 4, pl.dx, pl.step, roi, 0);
        mulConstPlane_16s_Sfs(pl.dy, pl.step, 4, pl.dy, pl.step, roi, 0);
    } else if constexpr (sizeof(T) == 2) {
        convertPlane_16u32f(img, imgStep, pl.image, pl.step, roi);
        // Dividing the private converted copy by 32 normalizes both derivatives in one pass. The
        // 32f branch filters the caller's image directly, so it scales the two results instead.
        mulConstPlane_32f(pl.image, pl.step, 0.03125f, pl.image, pl.step, roi);
        ozkiFilterScharrVertBorder_32f_C1R(pl.image, pl.step, pl.dx, pl.step, roi, kRep, 0.0f, pl.buffer);
        ozkiFilterScharrHorizBorder_32f_C1R(pl.image, pl.step, pl.dy, pl.step, roi, kRep, 0.0f, pl.buffer);
    } else {
        ozkiFilterScharrVertBorder_32f_C1R(img, imgStep, pl.dx, pl.step, roi, kRep, 0.0f, pl.buffer);
        ozkiFilterScharrHorizBorder_32f_C1R(img, imgStep, pl.dy, pl.step, roi, kRep, 0.0f, pl.buffer);
        mulConstPlane_32f(pl.dx, pl.step, 0.03125f, pl.dx, pl.step, roi);
        mulConstPlane_32f(pl.dy, pl.step, 0.03125f, pl.dy, pl.step, roi);
    }
}

// Carves the planes of a level of size `big` (the largest plane-phase level) and the Scharr
// buffer from the rest of the work buffer; false when they do not fit.
template <class T>
bool carvePlanes(const Windows<T>& w, OzkRoiSize big, Planes<T>& pl) {
    using Der = typename Kind<T>::Der;
    const int64_t pw = int64_t(big.width) + 5, ph = int64_t(big.height) + 5;
    const int64_t planeBytes = pw * ph * int64_t(sizeof(Der));
    int32_t bh = 0, bv = 0;
    if constexpr (sizeof(T) == 1) {
        ozkiFilterScharrHorizGetBufferSize_8u16s_C1R(big, &bh);
        ozkiFilterScharrVertGetBufferSize_8u16s_C1R(big, &bv);
    } else {
        ozkiFilterScharrHorizGetBufferSize_32f_C1R(big, &bh);
        ozkiFilterScharrVertGetBufferSize_32f_C1R(big, &bv);
    }
    // Needs the planes plus the larger of the two Scharr buffers, as the filters run in turn.
    const int64_t need = Kind<T>::kPlanes * planeBytes + (bh > bv ? bh : bv);
    // Nothing has been assigned yet when this fails; trackPyramid then sends every level through
    // the window phase.
    if (need > int64_t(w.end - w.rest)) return false;
    uint8_t* p = w.rest;
    pl.step = int32_t(pw * int64_t(sizeof(Der)));
    if constexpr (sizeof(T) == 2) {
        pl.image = reinterpret_cast<float*>(p);
        // For 16u the image comes first and moves the derivative planes one plane further.
        p += planeBytes;
    }
    pl.dx = reinterpret_cast<Der*>(p);
    pl.dy = reinterpret_cast<Der*>(p + planeBytes);
    pl.buffer = p + 2 * planeBytes;
    return true;
}

// ---- one point at one level ----

struct Level {
    // Untyped, since the element type is the template argument of trackAtLevel. roi is that of the
    // first pyramid and is applied to both images.
    const void* img1;
    const void* img2;
    int32_t step1, step2;
    OzkRoiSize roi;
    // Factor from full-resolution coordinates to those of this level.
    double rate;
};

// kLost leaves the caller's position as it was; kLostAtGuess hands back the guess at which the
// windows no longer overlapped, and the caller stores it.
enum class Ending { kResult, kLost, kLostAtGuess };

struct PointResult {
    Ending ending;
    float x, y;  // the level result, or the guess of a point lost at its guess
    float error;
};

struct Iteration {
    int32_t maxIter;
    float threshold;
    bool wantError;
};

// Refines guess g for point p at one level. It copies the first window once and takes its
// derivatives from the planes or, when planes is null, from the window itself. Then it repeats:
// copy the second window at the guess, sum over the common region, solve for a step, move the
// guess.
template <class T>
PointResult trackAtLevel(Windows<T>& w, const Level& lv, const Planes<T>* planes, OzkSubpixelPos p, OzkSubpixelPos g,
                         const Iteration& it) {
    const int32_t n = w.n;
    const int32_t es = w.stepBytes();
    OzkPixelPos mn, mx;
    if (copyFirst(static_cast<const T*>(lv.img1), lv.step1, lv.roi, w.I, es, n + 2, p, &mn, &mx) != ozkResultNoError)
        return {Ending::kLost, 0, 0, 0};
    // Turns bounds of the bordered window into interior ones by subtracting 1, then clamps them.
    // For n = 5, bounds 0 and 6 become 0 and 4, and a first column of 3 becomes 2.
    const int32_t firstC = mn.x - 1 > 0 ? mn.x - 1 : 0, lastC = mx.x - 1 < n - 1 ? mx.x - 1 : n - 1;
    const int32_t firstR = mn.y - 1 > 0 ? mn.y - 1 : 0, lastR = mx.y - 1 < n - 1 ? mx.y - 1 : n - 1;
    const int32_t bw = lastC - firstC + 1, bh = lastR - firstR + 1;
    // With no valid interior the derivatives are not filled. They are not read either: every
    // region below lies inside these bounds, so it is empty and the point ends as lost.
    if (bw >= 1 && bh >= 1) {
        auto* dx = w.Xi + firstR * w.rs + firstC;
        auto* dy = w.Yi + firstR * w.rs + firstC;
        if (planes != nullptr) {
            const float x0 = p.x - 0.5f * float(n + 1), y0 = p.y - 0.5f * float(n + 1);
            // The first interior column lies one past the window start. For p.x = 10.25 and n = 5
            // the start is 7.25, so reading begins at plane column 8, with the fraction 0.25 left
            // to the copy. A start left of the image begins at column 0.
            const int32_t sx = x0 < 0.0f ? 0 : truncate(x0) + 1, sy = y0 < 0.0f ? 0 : truncate(y0) + 1;
            const std::ptrdiff_t off = std::ptrdiff_t(sy) * planes->step;
            planeWindow(byteOffset(planes->dx, off) + sx, planes->step, dx, es, n, bw, bh, p, x0, y0);
            planeWindow(byteOffset(planes->dy, off) + sx, planes->step, dy, es, n, bw, bh, p, x0, y0);
        } else {
            // The source starts at the same offsets in the bordered window, one row and one column
            // before the matching interior element, and is two larger each way for the neighbours.
            windowScharr(w.I + firstR * w.rs + firstC, es, bw + 2, bh + 2, dx, dy, es, w.scratchX, w.scratchY);
        }
    }
    const double start = double(lv.roi.width) + double(lv.roi.height);
    // The previous step starts at width + height, so in the first round the reversal test would
    // need a step that cancels that whole distance.
    double pdx = start, pdy = start;
    const double thr2 = double(it.threshold * it.threshold);
    Region prev{0, -1, 0, -1}, region{};
    Sums gs;
    float gx = g.x, gy = g.y, qx = 0, qy = 0;
    for (int32_t k = 0;;) {
        OzkPixelPos jmn, jmx;
        if (copySecond(static_cast<const T*>(lv.img2), lv.step2, lv.roi, w.Ji, es, n, {gx, gy}, &jmn, &jmx) !=
            ozkResultNoError)
            return {Ending::kLost, 0, 0, 0};
        // Keeps the elements valid in both windows. It can change between rounds as the guess
        // moves across the image edge.
        region = {firstC > jmn.x ? firstC : jmn.x, lastC < jmx.x ? lastC : jmx.x, firstR > jmn.y ? firstR : jmn.y,
                  lastR < jmx.y ? lastR : jmx.y};
        if (region.empty()) return {Ending::kLostAtGuess, gx, gy, 0};
        // The gradient sums depend on the first window and the region only, so they are redone
        // just when the region changes. The mismatch sums depend on the second window and are
        // redone each round.
        if (!(k > 0 && region == prev)) gradientSums(w, region, gs);
        double bx, by;
        mismatchSums(w, region, bx, by);
        const double det = gs.gxx * gs.gyy - gs.gxy * gs.gxy;
        if (det < kMinDet) return {Ending::kLost, 0, 0, 0};
        // Cramer's rule for gxx · dx + gxy · dy = bx and gxy · dx + gyy · dy = by. With gxx = 4,
        // gxy = 1, gyy = 2, bx = 6, by = 5 the determinant is 7, dx = (12 - 5) / 7 = 1 and dy =
        // (20 - 6) / 7 = 2.
        const double dx = (bx * gs.gyy - gs.gxy * by) / det, dy = (by * gs.gxx - gs.gxy * bx) / det;
        const float nx = float(double(gx) + dx), ny = float(double(gy) + dy);
        // Compares squared lengths, strictly, so with a threshold of 0 this never ends the loop
        // and the reversal or the iteration limit does.
        if (thr2 > dx * dx + dy * dy) {
            qx = nx;
            qy = ny;
            break;
        }
        if (std::fabs(dx + pdx) < kReversal && std::fabs(dy + pdy) < kReversal) {
            // The guess swings between two places, so the midpoint is taken. From 10 with a step
            // of 0.2 after one of -0.2, nx is 10.2 and the result 10.1.
            qx = float(double(nx) - dx * 0.5);
            qy = float(double(ny) - dy * 0.5);
            break;
        }
        pdx = dx;
        pdy = dy;
        prev = region;
        // Running out of iterations is not a loss: the last position is returned as a normal
        // result.
        if (++k >= it.maxIter) {
            qx = nx;
            qy = ny;
            break;
        }
        gx = nx;
        gy = ny;
    }
    float error = 0;
    if (it.wantError) {
        const Region& r = region;
        // The divisor counts exactly the elements summed, with bottom and right exclusive; a
        // region of a single row or column leaves the error at 0. The second window is that of the
        // last round, copied before its final step was added.
        if (r.top < r.bottom && r.left < r.right) {
            const double e = squaredError(w, r.top, r.bottom, r.left, r.right);
            if (e > 0)
                error = float(std::sqrt(e / (double(r.bottom - r.top) * double(r.right - r.left))) *
                              Kind<T>::kErrorScale);
        }
    }
    return {Ending::kResult, qx, qy, error};
}

OZK_INLINE OzkSubpixelPos scaled(OzkSubpixelPos p, double s) { return {float(p.x * s), float(p.y * s)}; }
OZK_INLINE OzkSubpixelPos divided(float x, float y, double s) { return {float(x / s), float(y / s)}; }

// The checks of every tracker, then the level images and steps of levels 0..maxLevel of both
// records, before any output is written.
template <class T>
OzkResult checkTracker(const PyramidRecord* r1, const PyramidRecord* r2, const void* pPrev, const void* pNext,
                       const void* pStatus, const void* pError, int32_t count, int32_t winSize, int32_t maxLevel,
                       int32_t maxIter, float threshold, const OpticalFlowPyrLKState* s) {
    if (anyNull(r1, r2, s, pPrev, pNext, pStatus, pError)) return ozkResultNullPointer;
    if (count < 1 || winSize < 1 || winSize != s->winSize) return ozkResultBadSize;
    // Status holds maxLevel + 1 in a signed byte, so 126 is the largest level that fits. This
    // range check also has to come before the loops that index the level arrays.
    if (maxLevel < 0 || maxLevel > 126 || maxLevel > r1->levelCount || maxLevel > r2->levelCount || maxIter < 1 ||
        threshold < 0.0f)
        return ozkResultBadArgument;
    if (s->dataType != Kind<T>::kElem || s->workBuffer == nullptr) return ozkResultBadStateKind;
    // Three separate loops, so a null image at any level is reported ahead of a small step at any
    // level, and that ahead of a misaligned step.
    for (int32_t l = 0; l <= maxLevel; ++l)
        if (r1->levelImages[l] == nullptr || r2->levelImages[l] == nullptr) return ozkResultNullPointer;
    for (int32_t l = 0; l <= maxLevel; ++l) {
        const int32_t width = r1->levelRois[l].width;
        // Both pyramids are held to the row width of the first, because its ROI is used to read
        // both.
        for (const PyramidRecord* r : {r1, r2})
            if (stepTooSmall(r->levelSteps[l], width, int32_t(sizeof(T)))) return ozkResultBadStep;
    }
    // Works as a remainder because element sizes are powers of two: a step of 6 with 4-byte
    // elements leaves 2 and is refused.
    for (int32_t l = 0; l <= maxLevel; ++l)
        for (const PyramidRecord* r : {r1, r2})
            if ((uint32_t(r->levelSteps[l]) & uint32_t(sizeof(T) - 1)) != 0) return ozkResultStepNotMultiple;
    return ozkResultNoError;
}

template <class T>
OzkResult trackPyramid(const void* pPyr1, const void* pPyr2, const OzkSubpixelPos* pPrev, OzkSubpixelPos* pNext,
                       int8_t* pStatus, float* pError, int32_t count, int32_t winSize, int32_t maxLevel,
                       int32_t maxIter, float threshold, void* pState) {
    const auto* r1 = static_cast<const PyramidRecord*>(pPyr1);
    const auto* r2 = static_cast<const PyramidRecord*>(pPyr2);
    const auto* s = static_cast<const OpticalFlowPyrLKState*>(pState);
    if (OzkResult r = checkTracker<T>(r1, r2, pPrev, pNext, pStatus, pError, count, winSize, maxLevel, maxIter,
                                      threshold, s);
        r != ozkResultNoError)
        return r;
    // The windows live in the state's work buffer and are overwritten for each point, so two calls
    // must not use one state at the same time.
    Windows<T> w = layOut<T>(*s);
    // Converts a result from one level to the next finer one in the window phase; a rate of 0.5 at
    // level 1 gives 2.
    const double up = maxLevel >= 1 ? 1.0 / r1->levelRates[1] : 1.0;
    // Levels above j are smaller than the state's ROI both ways and go to the plane phase; j and
    // below go to the window phase. For a 640 x 480 state with levels 640 x 480, 320 x 240 and 160
    // x 120, j ends at 0, and at -1 no window phase remains.
    int32_t j = maxLevel;
    while (j >= 0 && r1->levelRois[j].width < s->roiWidth && r1->levelRois[j].height < s->roiHeight) --j;
    Planes<T> planes;
    // Sized for level j + 1, the finest of the plane phase. If that does not fit, j = maxLevel
    // leaves the plane phase empty.
    if (j < maxLevel && !carvePlanes(w, r1->levelRois[j + 1], planes)) j = maxLevel;
    // A status of s means the point is waiting for level s - 1. It counts down to 0 for a point
    // tracked through level 0, while a point lost at level l keeps l + 1.
    vecSet_8u(uint8_t(maxLevel + 1), reinterpret_cast<uint8_t*>(pStatus), count);
    auto level = [&](int32_t l) {
        return Level{r1->levelImages[l], r2->levelImages[l], r1->levelSteps[l], r2->levelSteps[l], r1->levelRois[l],
                     r1->levelRates[l]};
    };
    // Plane phase: coarse levels one at a time, every point still tracked at that level.
    for (int32_t l = maxLevel; l > j; --l) {
        const Level lv = level(l);
        // Each level overwrites the planes of the one before, which is why the loop over points
        // sits inside the loop over levels.
        levelPlanes(static_cast<const T*>(lv.img1), lv.step1, lv.roi, planes);
        const Iteration it{maxIter, threshold, true};
        for (int32_t i = 0; i < count; ++i) {
            // Skips points lost at a coarser level, whose status stayed higher.
            if (pStatus[i] != l + 1) continue;
            pStatus[i] = int8_t(l);
            const PointResult r = trackAtLevel(w, lv, &planes, scaled(pPrev[i], lv.rate), scaled(pNext[i], lv.rate), it);
            if (r.ending == Ending::kResult) {
                // Stored in full-resolution coordinates after each level, so the next level, or
                // the window phase, can scale it by its own rate.
                pNext[i] = l == 0 ? OzkSubpixelPos{r.x, r.y} : divided(r.x, r.y, lv.rate);
                pError[i] = r.error;
                continue;
            }
            pStatus[i] = int8_t(l + 1);
            pError[i] = 0.0f;
            // After kLost, pNext still holds the result of the previous level, or the caller's
            // initial guess at the first one.
            if (r.ending == Ending::kLostAtGuess) pNext[i] = divided(r.x, r.y, lv.rate);
        }
    }
    // Window phase: each point through the fine levels in turn.
    if (j >= 0) {
        for (int32_t i = 0; i < count; ++i) {
            // Points that survived the plane phase have j + 1 here. Without a plane phase j is
            // maxLevel, and the initial status matches as well.
            if (pStatus[i] != j + 1) continue;
            OzkSubpixelPos g = scaled(pNext[i], r1->levelRates[j]);
            for (int32_t l = j; l >= 0; --l) {
                const Level lv = level(l);
                pStatus[i] = int8_t(l);
                // The error is computed at level 0 only, since a coarser one would not be stored
                // in this phase.
                const Iteration it{maxIter, threshold, l == 0};
                const PointResult r = trackAtLevel<T>(w, lv, nullptr, scaled(pPrev[i], lv.rate), g, it);
                if (r.ending != Ending::kResult) {
                    pStatus[i] = int8_t(l + 1);
                    pError[i] = 0.0f;
                    // pNext is otherwise untouched between fine levels, so a plain loss here
                    // leaves the position from before the window phase.
                    if (r.ending == Ending::kLostAtGuess) pNext[i] = divided(r.x, r.y, lv.rate);
                    break;
                }
                if (l == 0) {
                    pNext[i] = {r.x, r.y};
                    pError[i] = r.error;
                } else {
                    // Goes straight to the next finer level without a detour through full
                    // resolution.
                    g = {float(r.x * up), float(r.y * up)};
                }
            }
        }
    }
    return ozkResultNoError;
}

}  // namespace

// The element type is recorded in the state, and a tracker of another type later refuses it with
// ozkResultBadStateKind.
OZK_EXPORT OzkResult ozkiOpticalFlowPyrLKInitAlloc_8u_C1R(void** ppState, OzkRoiSize roiSize, int32_t winSize,
                                                         int32_t hint) {
    return initState(ppState, roiSize, winSize, hint, ozkElem8u);
}
OZK_EXPORT OzkResult ozkiOpticalFlowPyrLKInitAlloc_16u_C1R(void** ppState, OzkRoiSize roiSize, int32_t winSize,
                                                          int32_t hint) {
    return initState(ppState, roiSize, winSize, hint, ozkElem16u);
}
OZK_EXPORT OzkResult ozkiOpticalFlowPyrLKInitAlloc_32f_C1R(void** ppState, OzkRoiSize roiSize, int32_t winSize,
                                                          int32_t hint) {
    return initState(ppState, roiSize, winSize, hint, ozkElem32f);
}
// The three free functions are alike, because releasing a state does not depend on its element
// type.
OZK_EXPORT OzkResult ozkiOpticalFlowPyrLKFree_8u_C1R(void* pState) { return freeState(pState); }
OZK_EXPORT OzkResult ozkiOpticalFlowPyrLKFree_16u_C1R(void* pState) { return freeState(pState); }
OZK_EXPORT OzkResult ozkiOpticalFlowPyrLKFree_32f_C1R(void* pState) { return freeState(pState); }

// On entry pNext holds the starting guesses in full-resolution coordinates, and the results
// replace them in place. The pyramids and pPrev are only read.
OZK_EXPORT OzkResult ozkiOpticalFlowPyrLK_8u_C1R(const void* pPyr1, const void* pPyr2, const OzkSubpixelPos* pPrev,
                                                OzkSubpixelPos* pNext, int8_t* pStatus, float* pError, int32_t count,
                                                int32_t winSize, int32_t maxLevel, int32_t maxIter, float threshold,
                                                void* pState) {
    return trackPyramid<uint8_t>(pPyr1, pPyr2, pPrev, pNext, pStatus, pError, count, winSize, maxLevel, maxIter,
                                 threshold, pState);
}
OZK_EXPORT OzkResult ozkiOpticalFlowPyrLK_16u_C1R(const void* pPyr1, const void* pPyr2, const OzkSubpixelPos* pPrev,
                                                 OzkSubpixelPos* pNext, int8_t* pStatus, float* pError, int32_t count,
                                                 int32_t winSize, int32_t maxLevel, int32_t maxIter, float threshold,
                                                 void* pState) {
    return trackPyramid<uint16_t>(pPyr1, pPyr2, pPrev, pNext, pStatus, pError, count, winSize, maxLevel, maxIter,
                                  threshold, pState);
}
OZK_EXPORT OzkResult ozkiOpticalFlowPyrLK_32f_C1R(const void* pPyr1, const void* pPyr2, const OzkSubpixelPos* pPrev,
                                                 OzkSubpixelPos* pNext, int8_t* pStatus, float* pError, int32_t count,
                                                 int32_t winSize, int32_t maxLevel, int32_t maxIter, float threshold,
                                                 void* pState) {
    return trackPyramid<float>(pPyr1, pPyr2, pPrev, pNext, pStatus, pError, count, winSize, maxLevel, maxIter,
                               threshold, pState);
}

}  // namespace ozk
