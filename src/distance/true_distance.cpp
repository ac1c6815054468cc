// Exact Euclidean distance transform: squared vertical distances by a column pass, the lower
// envelope of parabolas of every row, then square roots.
//
// The column pass runs row by row over all columns at once (two counters per column in the work
// buffer): bottom-up distances to the nearest zero at or below, kept as counts in the destination,
// then top-down the minimum with the distance from above, written as its square (the largest float
// where a column has no zero pixel). Squares are formed in 64 bits, so any side length gives the
// right value.
#include <cstring>
#include <limits>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/vector_math.h"

namespace ozk {

namespace {

constexpr float kFmax = std::numeric_limits<float>::max();

OZK_INLINE int64_t align4(int32_t v) { return roundUpTo(v, 4); }

OZK_INLINE float squareOf(uint32_t k) { return float(int64_t(k) * int64_t(k)); }

void columnPass(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t w, int32_t h,
                uint32_t* count) {
    for (int32_t x = 0; x < w; ++x) count[x] = uint32_t(h) - 1;
    for (int32_t y = h - 1; y >= 0; --y) {
        const uint8_t* s = byteOffset(pSrc, std::ptrdiff_t(y) * srcStep);
        auto* d = reinterpret_cast<uint32_t*>(byteOffset(pDst, std::ptrdiff_t(y) * dstStep));
        for (int32_t x = 0; x < w; ++x) {
            count[x] = s[x] != 0 ? count[x] + 1 : 0;
            d[x] = count[x];
        }
    }
    for (int32_t x = 0; x < w; ++x) count[x] = uint32_t(h) - 1;
    for (int32_t y = 0; y < h; ++y) {
        float* d = byteOffset(pDst, std::ptrdiff_t(y) * dstStep);
        for (int32_t x = 0; x < w; ++x) {
            uint32_t below;
            std::memcpy(&below, &d[x], 4);
            const uint32_t up = count[x] + 1;
            const uint32_t v = up < below ? up : below;
            count[x] = v;
            d[x] = v < uint32_t(h) ? squareOf(v) : kFmax;
        }
    }
}

struct RowTables {
    float* sq;    // d^2
    float* half;  // 1 / (2d)
    float* f;     // the row as the column pass left it
    float* z;     // envelope boundaries
    int32_t* v;   // envelope apexes
};

void rowPass(float* row, int32_t w, const RowTables& t) {
    std::memcpy(t.f, row, std::size_t(w) * 4);
    int32_t k = 0;
    t.v[0] = 0;
    t.z[0] = -kFmax;
    t.z[1] = kFmax;
    for (int32_t q = 1; q < w; ++q) {
        float s;
        for (;;) {
            const int32_t p = t.v[k];
            s = (((t.f[q] + t.sq[q]) - t.f[p]) - t.sq[p]) * t.half[q - p];
            if (s > t.z[k] || k == 0) break;
            --k;
        }
        ++k;
        t.v[k] = q;
        t.z[k] = s;
        t.z[k + 1] = kFmax;
    }
    k = 0;
    for (int32_t q = 0; q < w; ++q) {
        while (float(q) > t.z[k + 1]) ++k;
        const int32_t p = t.v[k];
        row[q] = t.sq[q > p ? q - p : p - q] + t.f[p];
    }
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R(OzkRoiSize roiSize, int32_t* pBufferSize) {
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    const int64_t n = align4(roiSize.width) > align4(roiSize.height) ? align4(roiSize.width) : align4(roiSize.height);
    return writeSize(24 * n + 56, pBufferSize);
}

OZK_EXPORT OzkResult ozkiTrueDistanceTransform_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                         int32_t dstStep, OzkRoiSize roiSize, uint8_t* pBuffer) {
    if (anyNull(pSrc, pDst, pBuffer)) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (stepTooSmall(srcStep, roiSize.width, 1) || stepTooSmall(dstStep, roiSize.width, 4)) return ozkResultBadStep;
    if ((dstStep & 3) != 0) return ozkResultStepNotMultiple;
    const int32_t w = roiSize.width, h = roiSize.height;
    const std::size_t W = std::size_t(align4(w));
    auto* words = alignUpAs<uint32_t>(pBuffer, 16);
    columnPass(pSrc, srcStep, pDst, dstStep, w, h, words);

    RowTables t{reinterpret_cast<float*>(words), reinterpret_cast<float*>(words + W),
                reinterpret_cast<float*>(words + 2 * W), reinterpret_cast<float*>(words + 3 * W),
                reinterpret_cast<int32_t*>(words + 4 * W + 1)};
    t.half[0] = 0.0f;
    for (int32_t d = 0; d < w; ++d) {
        t.sq[d] = squareOf(uint32_t(d));
        if (d > 0) t.half[d] = 0.5f / float(d);
    }
    for (int32_t y = 0; y < h; ++y) {
        float* row = byteOffset(pDst, std::ptrdiff_t(y) * dstStep);
        rowPass(row, w, t);
        vecSqrt_32f(row, row, w);
    }
    return ozkResultNoError;
}
