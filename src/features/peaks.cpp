// 3x3 and four-neighbour peak search over 32f and 32s images: the row helpers, the ring of row
// extrema in the caller's buffer and the exports.
#include <cmath>

#include "features/feature_kernels.h"
#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// Per type: the extremum lanes (four per register), the magnitude test and the equality rule.
template <class T>
struct PeakType;

// Peak rules for 32f pixels. The magnitude test compares in double, which holds every float
// exactly, and a NaN pixel fails it and is skipped.
template <>
struct PeakType<float> {
    using L = simd::Lanes4f;
    static OZK_INLINE bool strong(float v, float t) { return std::fabs(double(v)) > double(t); }
    static OZK_INLINE bool positive(float v) { return v > 0.0f; }
    // Equal when the single-precision difference is within the smallest normal float.
    static OZK_INLINE bool equal(float v, float e) { return std::fabs(v - e) <= 1.1754943508222875e-38f; }
};

template <>
struct PeakType<int32_t> {
    using L = simd::Lanes<int32_t>;
    // The absolute value of INT32_MIN stays negative, so it never passes.
    static OZK_INLINE bool strong(int32_t v, int32_t t) { return int32_t(v < 0 ? 0u - uint32_t(v) : uint32_t(v)) > t; }
    // Only picks which extremum a pixel is compared with. Zero counts as not positive, so it is
    // held against the minimum.
    static OZK_INLINE bool positive(int32_t v) { return v >= 1; }
    static OZK_INLINE bool equal(int32_t v, int32_t e) { return v == e; }
};

// n = L - 2 outputs from L inputs: out[j] = extremum of in[j], in[j + 1], in[j + 2].
template <class T, bool Max>
void rowExtremum3(const T* in, T* out, int32_t n) {
    using L = typename PeakType<T>::L;
    auto lanes = [](auto a, auto b) { return Max ? L::max(a, b) : L::min(a, b); };
    auto pick = [](T a, T b) { return Max ? maxFirstIfGreater(a, b) : minFirstIfSmaller(a, b); };
    int32_t j = 0;
    // Each block reads in[j] to in[j + 5], and j + 4 <= n keeps that last index within the n + 2
    // inputs. With n = 7 one block gives outputs 0 to 3 and the scalar loop gives 4 to 6.
    for (; j + 4 <= n; j += 4)
        L::store(out + j, lanes(lanes(L::load(in + j), L::load(in + j + 1)), L::load(in + j + 2)));
    for (; j < n; ++j) out[j] = pick(pick(in[j], in[j + 1]), in[j + 2]);
}

template <class T>
OzkResult findPeaks(const T* src, int32_t step, OzkRoiSize roi, T threshold, OzkPixelPos* peaks, int32_t maxCount,
                    int32_t* pCount, OzkMetric norm, int32_t border, uint8_t* buffer);

}  // namespace

// These helpers take the input length, while rowExtremum3 takes the output count, hence len - 2. A
// len of 2 or less writes nothing.
void findPeaksRowMax3_32f(const float* in, float* out, int32_t len) { rowExtremum3<float, true>(in, out, len - 2); }
void findPeaksRowMin3_32f(const float* in, float* out, int32_t len) { rowExtremum3<float, false>(in, out, len - 2); }
void findPeaksRowMax3_32s(const int32_t* in, int32_t* out, int32_t len) {
    rowExtremum3<int32_t, true>(in, out, len - 2);
}
void findPeaksRowMin3_32s(const int32_t* in, int32_t* out, int32_t len) {
    rowExtremum3<int32_t, false>(in, out, len - 2);
}

namespace {

// Lets findPeaks reach the row helpers of its pixel type by name, without a branch on the type.
template <class T>
struct RowHelpers;
template <>
struct RowHelpers<float> {
    static constexpr auto max3 = findPeaksRowMax3_32f;
    static constexpr auto min3 = findPeaksRowMin3_32f;
};
template <>
struct RowHelpers<int32_t> {
    static constexpr auto max3 = findPeaksRowMax3_32s;
    static constexpr auto min3 = findPeaksRowMin3_32s;
};

// Row entries per work-buffer row: (width + 3) rounded down to a multiple of 4.
OZK_INLINE int64_t peakRowElems(int32_t width) { return (int64_t(width) + 3) & ~int64_t(3); }

// Scans in row order and reports each pixel above the threshold in magnitude that equals the
// maximum (positive pixels) or minimum (others) of its neighbourhood. The neighbourhood includes
// the pixel itself, so equality means no neighbour beats it, and every pixel of a flat top
// qualifies. Arguments must have passed checkPeaks.
template <class T>
OzkResult findPeaks(const T* src, int32_t step, OzkRoiSize roi, T threshold, OzkPixelPos* peaks, int32_t maxCount,
                    int32_t* pCount, OzkMetric norm, int32_t border, uint8_t* buffer) {
    using P = PeakType<T>;
    using L = typename P::L;
    using H = RowHelpers<T>;
    const int32_t w = roi.width, h = roi.height;
    const int64_t W = peakRowElems(w);
    // Aligning can skip up to 31 bytes, which the extra 32 in peaksBufferSize cover.
    T* rows = alignUpAs<T>(buffer, 32);
    // The buffer holds eight rows of W entries: three row maxima, their combined maximum, three
    // row minima and their combined minimum. The helpers write w - 2 * border entries, which
    // always fit in W.
    T* ringMax[3] = {rows, rows + W, rows + 2 * W};
    T* nbMax = rows + 3 * W;
    T* ringMin[3] = {rows + 4 * W, rows + 5 * W, rows + 6 * W};
    T* nbMin = rows + 7 * W;
    // Starting one column left of the border centres output j on column border + j. For w = 8 and
    // border = 1 the helper reads columns 0 to 7 and gives n = 6 outputs, for columns 1 to 6.
    const int32_t len = w - 2 * border + 2;  // inputs per helper call, from column border - 1
    const int32_t n = len - 2;
    // The step is in bytes, and the product is widened first so that tall images do not overflow
    // 32 bits.
    auto row = [&](int32_t y) { return byteOffset(src, std::ptrdiff_t(y) * step); };
    auto reduce = [&](int32_t y, T* mx, T* mn) {
        H::max3(row(y) + border - 1, mx, len);
        H::min3(row(y) + border - 1, mn, len);
    };

    *pCount = 0;
    int32_t count = 0;
    // Reached when twice the border equals the width, which checkPeaks accepts; the count has
    // already been set to 0.
    if (n <= 0) return ozkResultNoError;
    const bool full = norm == ozkMetricChessboard;
    // Rows y - 1 and y + 1 are read below, and a border of at least 1 keeps both inside the image.
    for (int32_t y = border; y <= h - border - 1; ++y) {
        const T* cur = row(y);
        if (full) {
            // The first row fills slots 0 and 1, and the shared call below fills slot 2, so slots
            // 0, 1 and 2 hold rows y - 1, y and y + 1.
            if (y == border) {
                reduce(y - 1, ringMax[0], ringMin[0]);
                reduce(y, ringMax[1], ringMin[1]);
            } else {
                // Later rows rotate the pointers, not the data. The slot of row y - 2 becomes slot
                // 2 and is overwritten with row y + 1, so each image row is reduced once. The
                // maxima and minima must rotate together.
                T* m0 = ringMax[0];
                T* n0 = ringMin[0];
                ringMax[0] = ringMax[1], ringMax[1] = ringMax[2], ringMax[2] = m0;
                ringMin[0] = ringMin[1], ringMin[1] = ringMin[2], ringMin[2] = n0;
            }
            reduce(y + 1, ringMax[2], ringMin[2]);
            int32_t j = 0;
            for (; j + 4 <= n; j += 4) {
                L::store(nbMax + j, L::max(L::max(L::load(ringMax[0] + j), L::load(ringMax[1] + j)),
                                           L::load(ringMax[2] + j)));
                L::store(nbMin + j, L::min(L::min(L::load(ringMin[0] + j), L::load(ringMin[1] + j)),
                                           L::load(ringMin[2] + j)));
            }
            for (; j < n; ++j) {
                nbMax[j] = maxFirstIfGreater(maxFirstIfGreater(ringMax[0][j], ringMax[1][j]), ringMax[2][j]);
                nbMin[j] = minFirstIfSmaller(minFirstIfSmaller(ringMin[0][j], ringMin[1][j]), ringMin[2][j]);
            }
        } else {
            // The four-neighbour case takes left, centre and right from the reduced current row
            // and adds just the pixels directly above and below, leaving out the corners.
            reduce(y, ringMax[1], ringMin[1]);
            const T* up = row(y - 1) + border;
            const T* down = row(y + 1) + border;
            int32_t j = 0;
            for (; j + 4 <= n; j += 4) {
                const auto u = L::load(up + j), d = L::load(down + j);
                L::store(nbMax + j, L::max(L::max(L::load(ringMax[1] + j), u), d));
                L::store(nbMin + j, L::min(L::min(L::load(ringMin[1] + j), u), d));
            }
            for (; j < n; ++j) {
                nbMax[j] = maxFirstIfGreater(maxFirstIfGreater(ringMax[1][j], up[j]), down[j]);
                nbMin[j] = minFirstIfSmaller(minFirstIfSmaller(ringMin[1][j], up[j]), down[j]);
            }
        }
        for (int32_t j = 0; j < n; ++j) {
            const T v = cur[border + j];
            if (!P::strong(v, threshold)) continue;
            // With threshold 3, a pixel of -7 passes the magnitude test and is kept if the
            // neighbourhood minimum is also -7, so valleys are reported as well as tops.
            if (!(P::positive(v) ? P::equal(v, nbMax[j]) : P::equal(v, nbMin[j]))) continue;
            peaks[count] = {border + j, y};
            *pCount = ++count;
            // The output array is full, so the first maxCount peaks in row order are kept and the
            // call still succeeds.
            if (count == maxCount) return ozkResultNoError;
        }
    }
    return ozkResultNoError;
}

// Checks in the family's order; elem is 4 for both types.
OzkResult checkPeaks(const void* pSrc, int32_t srcStep, OzkRoiSize roi, const void* pPeak, int32_t maxPeakCount,
                     const void* pPeakCount, OzkMetric norm, int32_t border, const void* pBuffer) {
    if (anyNull(pSrc, pPeak, pPeakCount, pBuffer)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height) || maxPeakCount < 1 || border < 1) return ozkResultBadSize;
    // A border of exactly half the width or height passes and yields no peaks.
    if (float(border) > 0.5f * float(roi.width) || float(border) > 0.5f * float(roi.height)) return ozkResultBadSize;
    // For a width of 10, a step of 39 fails here, while 42 passes and is then rejected as not a
    // multiple of 4.
    if (srcStep / 4 < roi.width) return ozkResultBadStep;
    if (srcStep % 4 != 0) return ozkResultStepNotMultiple;
    if (norm != ozkMetricChessboard && norm != ozkMetricCityBlock) return ozkResultBadArgument;
    return ozkResultNoError;
}

OzkResult peaksBufferSize(int32_t roiWidth, int32_t* pBufferSize) {
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (roiWidth < 1) return ozkResultBadSize;
    // Eight rows of 4-byte entries make 32 bytes per entry. A width of 10 gives 12 * 32 + 32 = 416
    // bytes, of which the rows take 384. Height does not matter because the ring is reused.
    return writeSize(((int64_t(roiWidth) + 5) & ~int64_t(3)) * 32 + 32, pBufferSize);
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiFindPeaks3x3GetBufferSize_32f_C1R(int32_t roiWidth, int32_t* pBufferSize) {
    return peaksBufferSize(roiWidth, pBufferSize);
}
OZK_EXPORT OzkResult ozkiFindPeaks3x3GetBufferSize_32s_C1R(int32_t roiWidth, int32_t* pBufferSize) {
    return peaksBufferSize(roiWidth, pBufferSize);
}

OZK_EXPORT OzkResult ozkiFindPeaks3x3_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, float threshold,
                                              OzkPixelPos* pPeak, int32_t maxPeakCount, int32_t* pPeakCount,
                                              OzkMetric norm, int32_t border, uint8_t* pBuffer) {
    // A failed check returns before anything is written, so the caller's peak count keeps its old
    // value.
    if (OzkResult r = checkPeaks(pSrc, srcStep, roiSize, pPeak, maxPeakCount, pPeakCount, norm, border, pBuffer);
        r != ozkResultNoError)
        return r;
    return findPeaks<float>(pSrc, srcStep, roiSize, threshold, pPeak, maxPeakCount, pPeakCount, norm, border,
                            pBuffer);
}

// A negative threshold is accepted and lets zero pixels through the magnitude test.
OZK_EXPORT OzkResult ozkiFindPeaks3x3_32s_C1R(const int32_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                              int32_t threshold, OzkPixelPos* pPeak, int32_t maxPeakCount,
                                              int32_t* pPeakCount, OzkMetric norm, int32_t border, uint8_t* pBuffer) {
    if (OzkResult r = checkPeaks(pSrc, srcStep, roiSize, pPeak, maxPeakCount, pPeakCount, norm, border, pBuffer);
        r != ozkResultNoError)
        return r;
    return findPeaks<int32_t>(pSrc, srcStep, roiSize, threshold, pPeak, maxPeakCount, pPeakCount, norm, border,
                              pBuffer);
}
