// Chamfer distance transforms: the cheapest path of mask steps from each pixel to a zero pixel
// inside the ROI, into 8u, 16u (saturating) and 32f (unreached pixels at the largest float).
//
// One template over the output type. The 3x3 transform and the 5x5 transform of a regular metric
// are the two-pass scheme (forward raster pass with the causal half of the mask, backward pass
// with the other half, pixels at or below the threshold left alone); a 3x3 diagonal cheaper than
// the edge adds the two-step cells of the last row. Every other 5x5 case (irregular metrics, ROIs
// under 4 pixels on a side) sweeps forward and backward with the 12-cell half windows of the 5x5
// neighbourhood until a pair of sweeps lowers nothing, which reaches the cheapest paths exactly.
// Every candidate is clamped to the unreached value, so sums never wrap or overflow.
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/checks.h"

namespace ozk {

namespace {

template <class T>
struct ChamferOut;

template <class T>
struct IntChamferOut {
    using Weight = int32_t;
    static constexpr int32_t kMax = std::numeric_limits<T>::max();
    static T unreached() { return T(kMax); }
    static T zero() { return T(0); }
    // A weight of kMax or more acts as kMax.
    static int32_t weight(int32_t w) { return w < kMax ? w : kMax; }
    static int32_t twice(int32_t w) { return weight(w + w); }
    static T add(T d, int32_t w) {
        const int32_t s = int32_t(d) + w;
        return T(s < kMax ? s : kMax);
    }
    static bool badWeight(int32_t w) { return w < 1; }
};
template <>
struct ChamferOut<uint8_t> : IntChamferOut<uint8_t> {};
template <>
struct ChamferOut<uint16_t> : IntChamferOut<uint16_t> {};

template <>
struct ChamferOut<float> {
    using Weight = float;
    static float unreached() { return std::numeric_limits<float>::max(); }
    static float zero() { return 0.0f; }
    static float weight(float w) { return w; }
    static float twice(float w) { return w + w; }
    static float add(float d, float w) {
        const float s = d + w;
        return s < unreached() ? s : unreached();
    }
    static bool badWeight(float w) { return !(w > 0.0f); }  // NaN refused too
};

// One cell of a half mask: offset and weight.
template <class W>
struct Cell {
    int32_t dx, dy;
    W w;
};

// A plane of T with a step in bytes.
template <class T>
struct Plane {
    T* p;
    int32_t step;
    int32_t w, h;
    T& at(int32_t x, int32_t y) const { return *byteOffset(p + x, std::ptrdiff_t(y) * step); }
    bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// The minimum of v and the candidates of the cells inside the ROI.
template <class T, class W>
OZK_INLINE T relax(const Plane<T>& d, int32_t x, int32_t y, T v, const Cell<W>* cells, int32_t n) {
    using O = ChamferOut<T>;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t cx = x + cells[k].dx, cy = y + cells[k].dy;
        if (!d.inside(cx, cy)) continue;
        const T c = O::add(d.at(cx, cy), cells[k].w);
        v = c < v ? c : v;
    }
    return v;
}

// Marks features 0 and the rest unreached, reading every source byte before its destination
// place is written (the in-place forms share the plane).
template <class T>
void initialise(const uint8_t* pSrc, int32_t srcStep, const Plane<T>& d) {
    for (int32_t y = 0; y < d.h; ++y) {
        const uint8_t* s = byteOffset(pSrc, std::ptrdiff_t(y) * srcStep);
        for (int32_t x = 0; x < d.w; ++x) d.at(x, y) = s[x] == 0 ? ChamferOut<T>::zero() : ChamferOut<T>::unreached();
    }
}

// The candidates of cells known to lie inside the ROI, by byte offset from the pixel.
template <class T, class W, int N>
OZK_INLINE T relaxInside(const T* p, const std::ptrdiff_t* offs, const Cell<W>* cells, T v) {
    using O = ChamferOut<T>;
    for (int32_t k = 0; k < N; ++k) {
        const T c = O::add(*byteOffset(p, offs[k]), cells[k].w);
        v = c < v ? c : v;
    }
    return v;
}

// One pass over a row in the given direction: pixels whose cells may leave the ROI (the first
// and last `edge` columns, and whole rows when rowInside is false) take the checked form.
template <class T, class W, int N, int kDir>
OZK_INLINE bool passRow(const Plane<T>& d, int32_t y, const Cell<W>* cells, const std::ptrdiff_t* offs,
                        const Cell<W>* extra, int32_t nExtra, bool rowInside, T t) {
    constexpr int32_t edge = 2;
    bool lowered = false;
    T* row = &d.at(0, y);
    auto update = [&](int32_t x, bool inside) {
        T& v = row[x];
        if (kDir > 0 ? v == ChamferOut<T>::zero() : !(v > t)) return;
        T n = nExtra > 0 ? relax(d, x, y, v, extra, nExtra) : v;
        n = inside ? relaxInside<T, W, N>(row + x, offs, cells, n) : relax(d, x, y, n, cells, N);
        if (n < v) {
            v = n;
            lowered = true;
        }
    };
    const int32_t lo = rowInside ? (edge < d.w ? edge : d.w) : d.w;
    const int32_t hi = rowInside && d.w - edge > lo ? d.w - edge : lo;
    if (kDir > 0) {
        for (int32_t x = 0; x < lo; ++x) update(x, false);
        for (int32_t x = lo; x < hi; ++x) update(x, true);
        for (int32_t x = hi; x < d.w; ++x) update(x, false);
    } else {
        for (int32_t x = d.w - 1; x >= hi; --x) update(x, false);
        for (int32_t x = hi - 1; x >= lo; --x) update(x, true);
        for (int32_t x = lo - 1; x >= 0; --x) update(x, false);
    }
    return lowered;
}

// The forward pass (raster order) and backward pass (reverse order) with the given half masks
// of NF and NB cells (at most two rows and columns away); lastFwd / lastBack extend the masks in
// the last row. A backward pixel is updated only above t. Features are 0 after initialise and
// are never lowered (weights are positive).
template <class T, class W, int NF, int NB>
bool twoPasses(const Plane<T>& d, const Cell<W>* fwd, const Cell<W>* back, const Cell<W>* lastFwd, int32_t nlf,
               const Cell<W>* lastBack, int32_t nlb, T t) {
    std::ptrdiff_t fo[NF > 0 ? NF : 1], bo[NB > 0 ? NB : 1];
    int32_t reach = 0;  // rows the masks reach above or below
    for (int32_t k = 0; k < NF; ++k) {
        fo[k] = std::ptrdiff_t(fwd[k].dy) * d.step + std::ptrdiff_t(fwd[k].dx) * std::ptrdiff_t(sizeof(T));
        reach = -fwd[k].dy > reach ? -fwd[k].dy : reach;
    }
    for (int32_t k = 0; k < NB; ++k) {
        bo[k] = std::ptrdiff_t(back[k].dy) * d.step + std::ptrdiff_t(back[k].dx) * std::ptrdiff_t(sizeof(T));
        reach = back[k].dy > reach ? back[k].dy : reach;
    }
    bool lowered = false;
    for (int32_t y = 0; y < d.h; ++y) {
        const bool last = y == d.h - 1;
        lowered |= passRow<T, W, NF, 1>(d, y, fwd, fo, lastFwd, last ? nlf : 0, y >= reach, t);
    }
    for (int32_t y = d.h - 1; y >= 0; --y) {
        const bool last = y == d.h - 1;
        lowered |= passRow<T, W, NB, -1>(d, y, back, bo, lastBack, last ? nlb : 0, y + reach < d.h, t);
    }
    return lowered;
}

template <class W>
OZK_INLINE W lesser(W a, W b) {
    return a < b ? a : b;
}

template <class T>
void chamfer3x3(const uint8_t* pSrc, int32_t srcStep, const Plane<T>& d, typename ChamferOut<T>::Weight a0,
                typename ChamferOut<T>::Weight b0) {
    using O = ChamferOut<T>;
    using W = typename O::Weight;
    const W a = O::weight(a0), b = O::weight(b0);
    const bool cross = !(b < O::twice(a));
    const bool cheapDiagonal = b < a && d.w > 1 && d.h > 1;
    const T t = T(cheapDiagonal ? b : a);
    const W s = cheapDiagonal ? O::twice(b) : O::twice(a);
    const Cell<W> fwdCross[] = {{-1, 0, a}, {0, -1, a}};
    const Cell<W> backCross[] = {{1, 0, a}, {0, 1, a}};
    const Cell<W> fwdFull[] = {{-1, 0, a}, {-1, -1, b}, {0, -1, a}, {1, -1, b}};
    const Cell<W> backFull[] = {{1, 0, a}, {1, 1, b}, {0, 1, a}, {-1, 1, b}};
    // The two-step cells of the last row: a zig-zag through the row above when the diagonal is
    // cheaper than the edge (and, in floats, a sum that can round below the one-step chain).
    const Cell<W> lastFwd[] = {{-2, 0, s}};
    const Cell<W> lastBack[] = {{2, 0, s}};
    const int32_t nlf = cross ? 0 : (cheapDiagonal || std::is_same_v<T, float>) ? 1 : 0;
    const int32_t nlb = cheapDiagonal ? 1 : 0;
    initialise(pSrc, srcStep, d);
    if (cross) twoPasses<T, W, 2, 2>(d, fwdCross, backCross, lastFwd, 0, lastBack, 0, t);
    else twoPasses<T, W, 4, 4>(d, fwdFull, backFull, lastFwd, nlf, lastBack, nlb, t);
}

// The 5x5 choices, in the arithmetic of the weights. Floats compare with a relative margin of
// 1e-7, so a weight set a rounding away from a boundary takes the simpler way.
OZK_INLINE bool knightNeverPays(int32_t a, int32_t b5, int32_t c) { return int64_t(c) >= int64_t(a) + b5; }
OZK_INLINE bool irregular(int32_t a, int32_t b5, int32_t c) {
    return a >= b5 || int64_t(a) + a >= c || 3 * int64_t(b5) >= 2 * int64_t(c);
}
OZK_INLINE bool knightNeverPays(float a, float b5, float c) {
    return double((c - a) - b5) > -1e-7 * std::fabs(double(a + b5));
}
OZK_INLINE bool atLeastF(double x, double y) { return x - y > -1e-7 * std::fabs(y); }
OZK_INLINE bool irregular(float a, float b5, float c) {
    return double(a - b5) > -1e-7 * std::fabs(double(b5)) || double((a + a) - c) > -1e-7 * std::fabs(double(c)) ||
           atLeastF(1.5 * double(b5), double(c));
}

template <class T>
void chamfer5x5(const uint8_t* pSrc, int32_t srcStep, const Plane<T>& d, typename ChamferOut<T>::Weight a0,
                typename ChamferOut<T>::Weight b0, typename ChamferOut<T>::Weight c0) {
    using O = ChamferOut<T>;
    using W = typename O::Weight;
    const W a = O::weight(a0), c = O::weight(c0);
    const W b5 = lesser(O::weight(b0), O::twice(a));
    initialise(pSrc, srcStep, d);
    if (d.w >= 4 && d.h >= 4 && !irregular(a, b5, c)) {
        const Cell<W> fwd[] = {{-1, 0, a}, {-2, -1, c}, {-1, -1, b5}, {0, -1, a},
                               {1, -1, b5}, {2, -1, c}, {-1, -2, c}, {1, -2, c}};
        const Cell<W> back[] = {{1, 0, a}, {2, 1, c}, {1, 1, b5}, {0, 1, a},
                                {-1, 1, b5}, {-2, 1, c}, {1, 2, c}, {-1, 2, c}};
        twoPasses<T, W, 8, 8>(d, fwd, back, fwd, 0, back, 0, T(a));
        return;
    }
    const W a2 = O::twice(a), d2 = O::twice(b5);
    const Cell<W> fwd[] = {{-2, -2, d2}, {-1, -2, c}, {0, -2, a2}, {1, -2, c}, {2, -2, d2}, {-2, -1, c},
                           {-1, -1, b5}, {0, -1, a},  {1, -1, b5}, {2, -1, c}, {-2, 0, a2}, {-1, 0, a}};
    Cell<W> back[12];
    for (int32_t k = 0; k < 12; ++k) back[k] = {-fwd[k].dx, -fwd[k].dy, fwd[k].w};
    const T none = O::zero();
    while (twoPasses<T, W, 12, 12>(d, fwd, back, fwd, 0, back, 0, none)) {
    }
}

template <class T>
OzkResult checkChamfer(const uint8_t* pSrc, int32_t srcStep, const T* pDst, int32_t dstStep, OzkRoiSize roi,
                       const typename ChamferOut<T>::Weight* pMetrics, int32_t weights) {
    if (anyNull(pSrc, pDst, pMetrics)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (stepTooSmall(srcStep, roi.width, 1) || stepTooSmall(dstStep, roi.width, int32_t(sizeof(T))))
        return ozkResultBadStep;
    if ((dstStep & int32_t(sizeof(T) - 1)) != 0) return ozkResultStepNotMultiple;
    for (int32_t k = 0; k < weights; ++k)
        if (ChamferOut<T>::badWeight(pMetrics[k])) return ozkResultBadMetric;
    return ozkResultNoError;
}

template <class T>
OzkResult distanceTransform3x3(const uint8_t* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi,
                               const typename ChamferOut<T>::Weight* pMetrics) {
    if (OzkResult r = checkChamfer(pSrc, srcStep, pDst, dstStep, roi, pMetrics, 2); r != 0) return r;
    chamfer3x3<T>(pSrc, srcStep, Plane<T>{pDst, dstStep, roi.width, roi.height}, pMetrics[0], pMetrics[1]);
    return ozkResultNoError;
}

template <class T>
OzkResult distanceTransform5x5(const uint8_t* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi,
                               const typename ChamferOut<T>::Weight* pMetrics) {
    using O = ChamferOut<T>;
    if (OzkResult r = checkChamfer(pSrc, srcStep, pDst, dstStep, roi, pMetrics, 3); r != 0) return r;
    const auto a = O::weight(pMetrics[0]), c = O::weight(pMetrics[2]);
    const auto b5 = lesser(O::weight(pMetrics[1]), O::twice(a));
    const Plane<T> d{pDst, dstStep, roi.width, roi.height};
    if (knightNeverPays(a, b5, c)) chamfer3x3<T>(pSrc, srcStep, d, pMetrics[0], pMetrics[1]);
    else chamfer5x5<T>(pSrc, srcStep, d, pMetrics[0], pMetrics[1], pMetrics[2]);
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiDistanceTransform_3x3_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, const int32_t* pMetrics) {
    return distanceTransform3x3<uint8_t>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_5x5_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, const int32_t* pMetrics) {
    return distanceTransform5x5<uint8_t>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_3x3_8u_C1IR(uint8_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize,
                                                      const int32_t* pMetrics) {
    return distanceTransform3x3<uint8_t>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_5x5_8u_C1IR(uint8_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize,
                                                      const int32_t* pMetrics) {
    return distanceTransform5x5<uint8_t>(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_3x3_8u16u_C1R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, const int32_t* pMetrics) {
    return distanceTransform3x3<uint16_t>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_5x5_8u16u_C1R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, const int32_t* pMetrics) {
    return distanceTransform5x5<uint16_t>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_3x3_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, const float* pMetrics) {
    return distanceTransform3x3<float>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
OZK_EXPORT OzkResult ozkiDistanceTransform_5x5_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, OzkRoiSize roiSize, const float* pMetrics) {
    return distanceTransform5x5<float>(pSrc, srcStep, pDst, dstStep, roiSize, pMetrics);
}
