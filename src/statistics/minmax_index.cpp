// Minimum and maximum of an ROI with the first position of each in raster order, for 8u, 8s, 16u
// and 32f, one channel or one channel of interest of three, optionally masked.
//
// Two passes: the row pass reduces each row to its minimum and maximum in vector registers and
// keeps, with strict comparisons, the first row that reaches each extreme; the column pass then
// scans just those two rows for the first column holding the value. A masked search starts at
// the first selected pixel; masked-out lanes are replaced by neutral values rather than branched
// around.
#include <immintrin.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"

namespace ozk {

namespace {

// The working value of a type: int32 for the integer types, float for 32f.
template <class T>
using MinMaxValue = std::conditional_t<std::is_same_v<T, float>, float, int32_t>;

template <class T>
struct MinMaxLanes;

// Lanes where the mask byte of the pixel is zero, as all-ones lanes of the element width.
OZK_INLINE __m128i zeroBytes16(const uint8_t* m) { return _mm_cmpeq_epi8(simd::loadu(m), _mm_setzero_si128()); }
OZK_INLINE __m128i zeroBytes8(const uint8_t* m) { return _mm_cmpeq_epi8(simd::loadLow64(m), _mm_setzero_si128()); }

// The shared lanes of T under the names of the reductions; select(v, neutral, out) takes the
// neutral value in the masked-out lanes.
template <class T>
struct MinMaxLanesOf {
    using L = simd::Lanes<T>;
    using V = typename L::Vec;
    static constexpr int32_t n = L::kCount;
    static OZK_INLINE V load(const T* p) { return L::load(p); }
    static OZK_INLINE void store(T* p, V v) { L::store(p, v); }
    static OZK_INLINE V lower(V a, V b) { return L::min(a, b); }
    static OZK_INLINE V upper(V a, V b) { return L::max(a, b); }
    static OZK_INLINE V broadcast(T v) { return L::splat(v); }
    static OZK_INLINE V select(V v, V neutral, V out) { return L::select(out, neutral, v); }
};

template <>
struct MinMaxLanes<uint8_t> : MinMaxLanesOf<uint8_t> {
    static V maskedOut(const uint8_t* m) { return zeroBytes16(m); }
    static __m128i pixelZeros(const uint8_t* m) { return zeroBytes16(m); }
    static V fromChunks(__m128i c, __m128i) { return c; }
};

template <>
struct MinMaxLanes<int8_t> : MinMaxLanesOf<int8_t> {
    static V maskedOut(const uint8_t* m) { return zeroBytes16(m); }
    static __m128i pixelZeros(const uint8_t* m) { return zeroBytes16(m); }
    static V fromChunks(__m128i c, __m128i) { return c; }
};

template <>
struct MinMaxLanes<uint16_t> : MinMaxLanesOf<uint16_t> {
    static V maskedOut(const uint8_t* m) { return simd::widenLo8s16(zeroBytes8(m)); }
    static __m128i pixelZeros(const uint8_t* m) { return zeroBytes8(m); }
    static V fromChunks(__m128i c, __m128i) { return c; }
};

template <>
struct MinMaxLanes<float> : MinMaxLanesOf<float> {
    static V maskedOut(const uint8_t* m) {
        const __m128i z = zeroBytes8(m);
        return _mm256_castsi256_ps(simd::join(simd::widen8s32(z), simd::widen8s32(_mm_srli_si128(z, 4))));
    }
    static __m128i pixelZeros(const uint8_t* m) { return zeroBytes8(m); }
    static V fromChunks(__m128i lo, __m128i hi) { return _mm256_castsi256_ps(simd::join(lo, hi)); }
};

// Three-channel masks: n pixels fill three vectors, and byte b of 16-byte chunk k of those
// vectors belongs to pixel ((16 k + b) / element size) / 3. A byte shuffle by that pixel index
// spreads each pixel's zero-mask byte over its three elements.
template <class T>
struct InterleavedMaskTables {
    static constexpr int32_t chunks = 3 * int32_t(sizeof(typename MinMaxLanes<T>::V) / 16);
    alignas(16) int8_t index[chunks][16];
    constexpr InterleavedMaskTables() : index{} {
        for (int32_t k = 0; k < chunks; ++k)
            for (int32_t b = 0; b < 16; ++b) index[k][b] = int8_t((16 * k + b) / int32_t(sizeof(T)) / 3);
    }
};

// Masked-out lanes of vector j (0 .. 2) of a three-channel block, from the pixels' zero bytes.
template <class T>
OZK_INLINE typename MinMaxLanes<T>::V interleavedMaskedOut(__m128i zeros, int32_t j) {
    static constexpr InterleavedMaskTables<T> t;
    constexpr int32_t per = InterleavedMaskTables<T>::chunks / 3;
    auto chunk = [&](int32_t k) {
        return _mm_shuffle_epi8(zeros, simd::load(t.index[k]));
    };
    return MinMaxLanes<T>::fromChunks(chunk(per * j), chunk(per * j + per - 1));
}

// Neutral values of a row reduction: every value compares as at most `high` and at least `low`.
// 32f uses the infinities, so that a row without selected pixels never replaces a running
// extreme.
template <class T>
constexpr T neutralHigh() {
    if constexpr (std::is_same_v<T, float>) return std::numeric_limits<float>::infinity();
    else return std::numeric_limits<T>::max();
}
template <class T>
constexpr T neutralLow() {
    if constexpr (std::is_same_v<T, float>) return -std::numeric_limits<float>::infinity();
    else return std::numeric_limits<T>::min();
}

// Folds the selected lanes of a vector into lo and hi. Lane l of the vector holds row element
// `first + l`; with three channels only the elements of channel ch count.
template <class T, int C>
OZK_INLINE void foldLanes(typename MinMaxLanes<T>::V vlo, typename MinMaxLanes<T>::V vhi, int32_t first,
                          int32_t ch, T& lo, T& hi) {
    using L = MinMaxLanes<T>;
    T a[L::n], b[L::n];
    L::store(a, vlo);
    L::store(b, vhi);
    for (int32_t l = 0; l < L::n; ++l) {
        if (C == 3 && (first + l) % 3 != ch) continue;
        lo = minFirstIfSmaller(a[l], lo);
        hi = maxFirstIfGreater(b[l], hi);
    }
}

// The minimum and maximum of one row over its selected pixels (all pixels when unmasked);
// neutralHigh / neutralLow when nothing is selected.
template <class T, int C, bool M>
OZK_INLINE void rowExtremes(const T* row, const uint8_t* mrow, int32_t width, int32_t ch, T& lo, T& hi) {
    using L = MinMaxLanes<T>;
    using V = typename L::V;
    constexpr int32_t n = L::n;
    lo = neutralHigh<T>();
    hi = neutralLow<T>();
    int32_t x = 0;
    const V nh = L::broadcast(neutralHigh<T>());
    const V nl = L::broadcast(neutralLow<T>());
    // Folds one vector into a running minimum and maximum; out() gives its masked-out lanes.
    auto take = [&](V& vlo, V& vhi, V v, auto out) {
        if constexpr (M) {
            const V o = out();
            vlo = L::lower(vlo, L::select(v, nh, o));
            vhi = L::upper(vhi, L::select(v, nl, o));
        } else {
            vlo = L::lower(vlo, v);
            vhi = L::upper(vhi, v);
        }
    };
    if constexpr (C == 1) {
        if (width >= 2 * n) {
            V lo0 = nh, lo1 = nh, hi0 = nl, hi1 = nl;
            for (; x + 2 * n <= width; x += 2 * n) {
                take(lo0, hi0, L::load(row + x), [&] { return L::maskedOut(mrow + x); });
                take(lo1, hi1, L::load(row + x + n), [&] { return L::maskedOut(mrow + x + n); });
            }
            foldLanes<T, 1>(L::lower(lo0, lo1), L::upper(hi0, hi1), 0, 0, lo, hi);
        }
    } else {
        // n pixels are three vectors, and lane l of vector j always holds channel (j n + l) mod 3.
        if (width >= n) {
            V lo0 = nh, lo1 = nh, lo2 = nh, hi0 = nl, hi1 = nl, hi2 = nl;
            for (; x + n <= width; x += n) {
                const T* p = row + 3 * x;
                const __m128i zeros = M ? L::pixelZeros(mrow + x) : _mm_setzero_si128();
                take(lo0, hi0, L::load(p), [&] { return interleavedMaskedOut<T>(zeros, 0); });
                take(lo1, hi1, L::load(p + n), [&] { return interleavedMaskedOut<T>(zeros, 1); });
                take(lo2, hi2, L::load(p + 2 * n), [&] { return interleavedMaskedOut<T>(zeros, 2); });
            }
            foldLanes<T, 3>(lo0, hi0, 0, ch, lo, hi);
            foldLanes<T, 3>(lo1, hi1, n, ch, lo, hi);
            foldLanes<T, 3>(lo2, hi2, 2 * n, ch, lo, hi);
        }
    }
    for (; x < width; ++x) {
        if (M && mrow[x] == 0) continue;
        const T v = loadElement(row + x * C + ch);
        lo = minFirstIfSmaller(v, lo);
        hi = maxFirstIfGreater(v, hi);
    }
}

template <class T>
OZK_INLINE const T* rowAt(const T* p, int32_t stepElems, int32_t y) {
    return p + std::ptrdiff_t(y) * stepElems;
}

// Row pass. The running minimum and maximum are read as start values and updated with their
// rows; a masked pass first looks for the first selected pixel, takes it as both extremes with
// its row and column, and sets the found flag (left clear when the mask selects nothing).
template <class T, int C, bool M>
void minMaxRows(const T* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, int32_t width,
                int32_t height, int32_t coi, MinMaxValue<T>* pMin, MinMaxValue<T>* pMax, int32_t* pMinRow,
                int32_t* pMaxRow, int32_t* pMinCol, int32_t* pMaxCol, int32_t* pFound) {
    const int32_t ch = C == 3 ? coi - 1 : 0;
    int32_t y = 0;
    if constexpr (M) {
        bool found = false;
        for (; y < height && !found; ++y) {
            const uint8_t* m = rowAt(pMask, maskStep, y);
            for (int32_t x = 0; x < width; ++x) {
                if (m[x] == 0) continue;
                *pMin = *pMax = MinMaxValue<T>(loadElement(rowAt(pSrc, srcStep, y) + x * C + ch));
                *pMinRow = *pMaxRow = y;
                *pMinCol = *pMaxCol = x;
                *pFound = 1;
                found = true;
                break;
            }
        }
        if (!found) return;
        --y;
    } else {
        (void)pMask, (void)maskStep, (void)pMinCol, (void)pMaxCol, (void)pFound;
    }
    for (; y < height; ++y) {
        T lo, hi;
        rowExtremes<T, C, M>(rowAt(pSrc, srcStep, y), M ? rowAt(pMask, maskStep, y) : nullptr, width, ch, lo, hi);
        if (MinMaxValue<T>(lo) < *pMin) {
            *pMin = lo;
            *pMinRow = y;
        }
        if (MinMaxValue<T>(hi) > *pMax) {
            *pMax = hi;
            *pMaxRow = y;
        }
    }
}

// The first column of a row holding v (and selected); the column is left as it was when none
// does.
template <class T, int C, bool M>
OZK_INLINE void firstColumn(const T* row, const uint8_t* mrow, int32_t width, int32_t ch, MinMaxValue<T> v,
                            int32_t* pCol) {
    for (int32_t x = 0; x < width; ++x) {
        if (M && mrow[x] == 0) continue;
        if (MinMaxValue<T>(loadElement(row + x * C + ch)) == v) {
            *pCol = x;
            return;
        }
    }
}

// Column pass over the minimum's and the maximum's rows.
template <class T, int C, bool M>
void minMaxColumns(const T* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, int32_t width,
                   int32_t height, int32_t coi, const MinMaxValue<T>* pMin, const MinMaxValue<T>* pMax,
                   int32_t* pMinCol, const int32_t* pMinRow, int32_t* pMaxCol, const int32_t* pMaxRow) {
    (void)height;
    const int32_t ch = C == 3 ? coi - 1 : 0;
    firstColumn<T, C, M>(rowAt(pSrc, srcStep, *pMinRow), M ? rowAt(pMask, maskStep, *pMinRow) : nullptr, width, ch,
                         *pMin, pMinCol);
    firstColumn<T, C, M>(rowAt(pSrc, srcStep, *pMaxRow), M ? rowAt(pMask, maskStep, *pMaxRow) : nullptr, width, ch,
                         *pMax, pMaxCol);
}

template <class T>
using RowsKernel = void (*)(const T*, int32_t, const uint8_t*, int32_t, int32_t, int32_t, int32_t, MinMaxValue<T>*,
                            MinMaxValue<T>*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*);
template <class T>
using ColumnsKernel = void (*)(const T*, int32_t, const uint8_t*, int32_t, int32_t, int32_t, int32_t,
                               const MinMaxValue<T>*, const MinMaxValue<T>*, int32_t*, const int32_t*, int32_t*,
                               const int32_t*);

// Start values of the unmasked search: the minimum starts at the type's largest value (32f: the
// largest finite float), the maximum at its smallest.
template <class T>
constexpr MinMaxValue<T> startMinimum() {
    if constexpr (std::is_same_v<T, float>) return FLT_MAX;
    else return std::numeric_limits<T>::max();
}
template <class T>
constexpr MinMaxValue<T> startMaximum() {
    if constexpr (std::is_same_v<T, float>) return -FLT_MAX;
    else return std::numeric_limits<T>::min();
}

template <class T, int C, bool M>
OzkResult minMaxIndx(const T* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roi,
                     int32_t coi, float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex,
                     RowsKernel<T> rows, ColumnsKernel<T> columns) {
    constexpr int32_t e = int32_t(sizeof(T));
    if (OzkResult r = checkImageRows(roi.width, roi.height,
                                     {{pSrc, srcStep, rowBytes(roi.width, C * e), e},
                                      {pMask, maskStep, rowBytes(roi.width, 1), 1, M}});
        r != ozkResultNoError)
        return r;
    if (C == 3 && badCoi(coi)) return ozkResultBadChannelOfInterest;

    MinMaxValue<T> mn = M ? MinMaxValue<T>(0) : startMinimum<T>();
    MinMaxValue<T> mx = M ? MinMaxValue<T>(0) : startMaximum<T>();
    int32_t minRow = 0, maxRow = 0, minCol = 0, maxCol = 0, found = 0;
    const int32_t stepElems = srcStep / int32_t(sizeof(T));
    rows(pSrc, stepElems, pMask, maskStep, roi.width, roi.height, coi, &mn, &mx, &minRow, &maxRow, &minCol, &maxCol,
         &found);
    if (!M || found) columns(pSrc, stepElems, pMask, maskStep, roi.width, roi.height, coi, &mn, &mx, &minCol, &minRow,
                             &maxCol, &maxRow);

    if (pMinIndex != nullptr) *pMinIndex = OzkPixelPos{minCol, minRow};
    if (pMaxIndex != nullptr) *pMaxIndex = OzkPixelPos{maxCol, maxRow};
    if (pMinVal != nullptr) *pMinVal = float(mn);
    if (pMaxVal != nullptr) *pMaxVal = float(mx);
    return ozkResultNoError;
}

}  // namespace

// The row and column passes of each export. Masked passes read the mask and three-channel passes
// the channel of interest; the others ignore those arguments.
constexpr RowsKernel<uint8_t> minMaxRowsKernel_8u_C1 = &minMaxRows<uint8_t, 1, false>;
constexpr ColumnsKernel<uint8_t> minMaxColumnsKernel_8u_C1 = &minMaxColumns<uint8_t, 1, false>;
constexpr RowsKernel<uint8_t> minMaxRowsKernel_8u_C1M = &minMaxRows<uint8_t, 1, true>;
constexpr ColumnsKernel<uint8_t> minMaxColumnsKernel_8u_C1M = &minMaxColumns<uint8_t, 1, true>;
constexpr RowsKernel<uint8_t> minMaxRowsKernel_8u_C3C = &minMaxRows<uint8_t, 3, false>;
constexpr ColumnsKernel<uint8_t> minMaxColumnsKernel_8u_C3C = &minMaxColumns<uint8_t, 3, false>;
constexpr RowsKernel<uint8_t> minMaxRowsKernel_8u_C3CM = &minMaxRows<uint8_t, 3, true>;
constexpr ColumnsKernel<uint8_t> minMaxColumnsKernel_8u_C3CM = &minMaxColumns<uint8_t, 3, true>;
constexpr RowsKernel<int8_t> minMaxRowsKernel_8s_C1 = &minMaxRows<int8_t, 1, false>;
constexpr ColumnsKernel<int8_t> minMaxColumnsKernel_8s_C1 = &minMaxColumns<int8_t, 1, false>;
constexpr RowsKernel<int8_t> minMaxRowsKernel_8s_C1M = &minMaxRows<int8_t, 1, true>;
constexpr ColumnsKernel<int8_t> minMaxColumnsKernel_8s_C1M = &minMaxColumns<int8_t, 1, true>;
constexpr RowsKernel<int8_t> minMaxRowsKernel_8s_C3C = &minMaxRows<int8_t, 3, false>;
constexpr ColumnsKernel<int8_t> minMaxColumnsKernel_8s_C3C = &minMaxColumns<int8_t, 3, false>;
constexpr RowsKernel<int8_t> minMaxRowsKernel_8s_C3CM = &minMaxRows<int8_t, 3, true>;
constexpr ColumnsKernel<int8_t> minMaxColumnsKernel_8s_C3CM = &minMaxColumns<int8_t, 3, true>;
constexpr RowsKernel<uint16_t> minMaxRowsKernel_16u_C1 = &minMaxRows<uint16_t, 1, false>;
constexpr ColumnsKernel<uint16_t> minMaxColumnsKernel_16u_C1 = &minMaxColumns<uint16_t, 1, false>;
constexpr RowsKernel<uint16_t> minMaxRowsKernel_16u_C1M = &minMaxRows<uint16_t, 1, true>;
constexpr ColumnsKernel<uint16_t> minMaxColumnsKernel_16u_C1M = &minMaxColumns<uint16_t, 1, true>;
constexpr RowsKernel<uint16_t> minMaxRowsKernel_16u_C3C = &minMaxRows<uint16_t, 3, false>;
constexpr ColumnsKernel<uint16_t> minMaxColumnsKernel_16u_C3C = &minMaxColumns<uint16_t, 3, false>;
constexpr RowsKernel<uint16_t> minMaxRowsKernel_16u_C3CM = &minMaxRows<uint16_t, 3, true>;
constexpr ColumnsKernel<uint16_t> minMaxColumnsKernel_16u_C3CM = &minMaxColumns<uint16_t, 3, true>;
constexpr RowsKernel<float> minMaxRowsKernel_32f_C1 = &minMaxRows<float, 1, false>;
constexpr ColumnsKernel<float> minMaxColumnsKernel_32f_C1 = &minMaxColumns<float, 1, false>;
constexpr RowsKernel<float> minMaxRowsKernel_32f_C1M = &minMaxRows<float, 1, true>;
constexpr ColumnsKernel<float> minMaxColumnsKernel_32f_C1M = &minMaxColumns<float, 1, true>;
constexpr RowsKernel<float> minMaxRowsKernel_32f_C3C = &minMaxRows<float, 3, false>;
constexpr ColumnsKernel<float> minMaxColumnsKernel_32f_C3C = &minMaxColumns<float, 3, false>;
constexpr RowsKernel<float> minMaxRowsKernel_32f_C3CM = &minMaxRows<float, 3, true>;
constexpr ColumnsKernel<float> minMaxColumnsKernel_32f_C3CM = &minMaxColumns<float, 3, true>;
}  // namespace ozk
// The exports: checks, then the row and column passes of their type and layout.
OZK_EXPORT OzkResult ozkiMinMaxIndx_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, float* pMinVal,
                                           float* pMaxVal, OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<uint8_t, 1, false>(pSrc, srcStep, nullptr, 0, roiSize, 1, pMinVal, pMaxVal, pMinIndex,
                                              pMaxIndex, ozk::minMaxRowsKernel_8u_C1,
                                              ozk::minMaxColumnsKernel_8u_C1);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                            int32_t maskStep, OzkRoiSize roiSize, float* pMinVal, float* pMaxVal,
                                            OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<uint8_t, 1, true>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMinVal, pMaxVal,
                                             pMinIndex, pMaxIndex, ozk::minMaxRowsKernel_8u_C1M,
                                             ozk::minMaxColumnsKernel_8u_C1M);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_8u_C3CR(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                            float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                            OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<uint8_t, 3, false>(pSrc, srcStep, nullptr, 0, roiSize, coi, pMinVal, pMaxVal, pMinIndex,
                                              pMaxIndex, ozk::minMaxRowsKernel_8u_C3C,
                                              ozk::minMaxColumnsKernel_8u_C3C);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                             int32_t maskStep, OzkRoiSize roiSize, int32_t coi, float* pMinVal,
                                             float* pMaxVal, OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<uint8_t, 3, true>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMinVal, pMaxVal,
                                             pMinIndex, pMaxIndex, ozk::minMaxRowsKernel_8u_C3CM,
                                             ozk::minMaxColumnsKernel_8u_C3CM);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_8s_C1R(const int8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, float* pMinVal,
                                           float* pMaxVal, OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<int8_t, 1, false>(pSrc, srcStep, nullptr, 0, roiSize, 1, pMinVal, pMaxVal, pMinIndex,
                                             pMaxIndex, ozk::minMaxRowsKernel_8s_C1,
                                             ozk::minMaxColumnsKernel_8s_C1);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                            int32_t maskStep, OzkRoiSize roiSize, float* pMinVal, float* pMaxVal,
                                            OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<int8_t, 1, true>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMinVal, pMaxVal, pMinIndex,
                                            pMaxIndex, ozk::minMaxRowsKernel_8s_C1M,
                                            ozk::minMaxColumnsKernel_8s_C1M);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_8s_C3CR(const int8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                            float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                            OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<int8_t, 3, false>(pSrc, srcStep, nullptr, 0, roiSize, coi, pMinVal, pMaxVal, pMinIndex,
                                             pMaxIndex, ozk::minMaxRowsKernel_8s_C3C,
                                             ozk::minMaxColumnsKernel_8s_C3C);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                             int32_t maskStep, OzkRoiSize roiSize, int32_t coi, float* pMinVal,
                                             float* pMaxVal, OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<int8_t, 3, true>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMinVal, pMaxVal,
                                            pMinIndex, pMaxIndex, ozk::minMaxRowsKernel_8s_C3CM,
                                            ozk::minMaxColumnsKernel_8s_C3CM);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                            float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                            OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<uint16_t, 1, false>(pSrc, srcStep, nullptr, 0, roiSize, 1, pMinVal, pMaxVal, pMinIndex,
                                               pMaxIndex, ozk::minMaxRowsKernel_16u_C1,
                                               ozk::minMaxColumnsKernel_16u_C1);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                             int32_t maskStep, OzkRoiSize roiSize, float* pMinVal, float* pMaxVal,
                                             OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<uint16_t, 1, true>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMinVal, pMaxVal,
                                              pMinIndex, pMaxIndex, ozk::minMaxRowsKernel_16u_C1M,
                                              ozk::minMaxColumnsKernel_16u_C1M);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_16u_C3CR(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                             float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                             OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<uint16_t, 3, false>(pSrc, srcStep, nullptr, 0, roiSize, coi, pMinVal, pMaxVal, pMinIndex,
                                               pMaxIndex, ozk::minMaxRowsKernel_16u_C3C,
                                               ozk::minMaxColumnsKernel_16u_C3C);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                              int32_t maskStep, OzkRoiSize roiSize, int32_t coi, float* pMinVal,
                                              float* pMaxVal, OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<uint16_t, 3, true>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMinVal, pMaxVal,
                                              pMinIndex, pMaxIndex, ozk::minMaxRowsKernel_16u_C3CM,
                                              ozk::minMaxColumnsKernel_16u_C3CM);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, float* pMinVal,
                                            float* pMaxVal, OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<float, 1, false>(pSrc, srcStep, nullptr, 0, roiSize, 1, pMinVal, pMaxVal, pMinIndex,
                                            pMaxIndex, ozk::minMaxRowsKernel_32f_C1,
                                            ozk::minMaxColumnsKernel_32f_C1);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                             int32_t maskStep, OzkRoiSize roiSize, float* pMinVal, float* pMaxVal,
                                             OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<float, 1, true>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMinVal, pMaxVal, pMinIndex,
                                           pMaxIndex, ozk::minMaxRowsKernel_32f_C1M,
                                           ozk::minMaxColumnsKernel_32f_C1M);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_32f_C3CR(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                             float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                             OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<float, 3, false>(pSrc, srcStep, nullptr, 0, roiSize, coi, pMinVal, pMaxVal, pMinIndex,
                                            pMaxIndex, ozk::minMaxRowsKernel_32f_C3C,
                                            ozk::minMaxColumnsKernel_32f_C3C);
}
OZK_EXPORT OzkResult ozkiMinMaxIndx_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                              int32_t maskStep, OzkRoiSize roiSize, int32_t coi, float* pMinVal,
                                              float* pMaxVal, OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex) {
    return ozk::minMaxIndx<float, 3, true>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMinVal, pMaxVal,
                                           pMinIndex, pMaxIndex, ozk::minMaxRowsKernel_32f_C3CM,
                                           ozk::minMaxColumnsKernel_32f_C3CM);
}
