// Speckle marking: 4-connected blobs of similar pixels found depth-first from their first pixel in
// raster order, labelled in a plane of the caller's buffer; blobs of at most maxBlobSize pixels
// become the marker value. Every comparison sees the values on entry: a pixel is overwritten only
// after its blob is complete.
#include <cmath>
#include <cstring>
#include <type_traits>

#include "frame/checks.h"
#include "frame/common.h"

namespace ozk {

namespace {

struct SpecklePoint {
    int32_t x;
    int32_t y;
};

template <class T>
struct SpeckleRule {
    T mark;
    T maxDiff;
    // A pixel other than the marker value (floats: unordered or different, so NaN is never it).
    OZK_INLINE bool notMark(T v) const {
        if constexpr (std::is_same_v<T, float>)
            return !(v == mark);
        else
            return v != mark;
    }
    OZK_INLINE bool close(T a, T b) const {
        if constexpr (std::is_same_v<T, float>) {
            return std::fabs(a - b) <= maxDiff;
        } else {
            const int32_t d = int32_t(a) - int32_t(b);
            return (d < 0 ? -d : d) <= int32_t(maxDiff);
        }
    }
};

}  // namespace

template <class T>
void markSpecklesKernel(T* pImage, int32_t step, int32_t w, int32_t h, T markValue, int32_t maxBlobSize, T maxDiff,
                        uint8_t* pBuffer) {
    auto* stack = reinterpret_cast<SpecklePoint*>(pBuffer);
    auto* labels = reinterpret_cast<int32_t*>(pBuffer + 8 * int64_t(w) * h);
    uint8_t* flags = pBuffer + 12 * int64_t(w) * h;
    std::memset(labels, 0, std::size_t(4 * int64_t(w) * h));
    const SpeckleRule<T> rule{markValue, maxDiff};
    auto rowAt = [&](int32_t y) { return byteOffset(pImage, std::ptrdiff_t(y) * step); };
    int32_t next = 1;
    for (int32_t y = 0; y < h; ++y) {
        T* row = rowAt(y);
        int32_t* lrow = labels + int64_t(y) * w;
        for (int32_t x = 0; x < w; ++x) {
            if (!rule.notMark(row[x])) continue;
            if (lrow[x] != 0) {
                if (flags[lrow[x] - 1]) row[x] = markValue;
                continue;
            }
            lrow[x] = next;
            int64_t top = 0;
            stack[top++] = {x, y};
            int64_t count = 1;
            while (top > 0) {
                const SpecklePoint p = stack[--top];
                const T* pp = rowAt(p.y) + p.x;
                int32_t* lp = labels + int64_t(p.y) * w + p.x;
                const T v = *pp;
                // Joins when unlabelled, not the marker value and close enough to v.
                auto visit = [&](const T* np, int32_t* nl, int32_t nx, int32_t ny) {
                    if (*nl != 0) return;
                    const T n = *np;
                    if (!rule.notMark(n) || !rule.close(v, n)) return;
                    *nl = next;
                    stack[top++] = {nx, ny};
                    ++count;
                };
                if (p.y > 0) visit(byteOffset(pp, -std::ptrdiff_t(step)), lp - w, p.x, p.y - 1);
                if (p.y < h - 1) visit(byteOffset(pp, std::ptrdiff_t(step)), lp + w, p.x, p.y + 1);
                if (p.x < w - 1) visit(pp + 1, lp + 1, p.x + 1, p.y);
                if (p.x > 0) visit(pp - 1, lp - 1, p.x - 1, p.y);
            }
            if (count > maxBlobSize) {
                flags[next - 1] = 0;
            } else {
                flags[next - 1] = 1;
                row[x] = markValue;
            }
            ++next;
        }
    }
}

template void markSpecklesKernel<uint8_t>(uint8_t*, int32_t, int32_t, int32_t, uint8_t, int32_t, uint8_t, uint8_t*);
template void markSpecklesKernel<uint16_t>(uint16_t*, int32_t, int32_t, int32_t, uint16_t, int32_t, uint16_t, uint8_t*);
template void markSpecklesKernel<int16_t>(int16_t*, int32_t, int32_t, int32_t, int16_t, int32_t, int16_t, uint8_t*);
template void markSpecklesKernel<float>(float*, int32_t, int32_t, int32_t, float, int32_t, float, uint8_t*);

namespace {

template <class T>
OzkResult markSpeckles(T* pImage, int32_t step, OzkRoiSize roi, T markValue, int32_t maxBlobSize, T maxDiff,
                       int32_t norm, uint8_t* pBuffer) {
    if (anyNull(pImage, pBuffer)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (norm != ozkMetricCityBlock) return ozkResultUnsupportedNorm;
    markSpecklesKernel<T>(pImage, step, roi.width, roi.height, markValue, maxBlobSize, maxDiff, pBuffer);
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

OZK_EXPORT OzkResult ozkiMarkSpecklesGetBufferSize(OzkRoiSize roiSize, OzkElemType dataType, int32_t numChannels,
                                                   int32_t* pBufferSize) {
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (ozk::badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (dataType != ozkElem8u && dataType != ozkElem16u && dataType != ozkElem16s && dataType != ozkElem32f)
        return ozkResultBadDataType;
    if (numChannels != 1) return ozkResultBadNumChannels;
    return ozk::writeSize(ozk::sizeMul(13, int64_t(roiSize.width) * roiSize.height), pBufferSize);
}

OZK_EXPORT OzkResult ozkiMarkSpeckles_8u_C1IR(uint8_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize,
                                              uint8_t markValue, int32_t maxBlobSize, uint8_t maxNeighbourDiff,
                                              OzkMetric norm, uint8_t* pBuffer) {
    return ozk::markSpeckles<uint8_t>(pSrcDst, srcDstStep, roiSize, markValue, maxBlobSize, maxNeighbourDiff, norm,
                                      pBuffer);
}
OZK_EXPORT OzkResult ozkiMarkSpeckles_16u_C1IR(uint16_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize,
                                               uint16_t markValue, int32_t maxBlobSize, uint16_t maxNeighbourDiff,
                                               OzkMetric norm, uint8_t* pBuffer) {
    return ozk::markSpeckles<uint16_t>(pSrcDst, srcDstStep, roiSize, markValue, maxBlobSize, maxNeighbourDiff, norm,
                                       pBuffer);
}
OZK_EXPORT OzkResult ozkiMarkSpeckles_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize,
                                               int16_t markValue, int32_t maxBlobSize, int16_t maxNeighbourDiff,
                                               OzkMetric norm, uint8_t* pBuffer) {
    return ozk::markSpeckles<int16_t>(pSrcDst, srcDstStep, roiSize, markValue, maxBlobSize, maxNeighbourDiff, norm,
                                      pBuffer);
}
OZK_EXPORT OzkResult ozkiMarkSpeckles_32f_C1IR(float* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize, float markValue,
                                               int32_t maxBlobSize, float maxNeighbourDiff, OzkMetric norm,
                                               uint8_t* pBuffer) {
    return ozk::markSpeckles<float>(pSrcDst, srcDstStep, roiSize, markValue, maxBlobSize, maxNeighbourDiff, norm,
                                    pBuffer);
}
