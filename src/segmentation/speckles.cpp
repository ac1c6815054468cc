// Speckle marking: 4-connected blobs of similar pixels, labelled in a plane of the caller's buffer
// in the order of their first pixels in raster order; blobs of at most maxBlobSize pixels become the
// marker value. Every comparison sees the values on entry: no pixel is overwritten before every
// blob is known.
//
// A blob is a connected set of the symmetric "joins" relation between 4-neighbours, so any search
// finds the same blobs and the same labels. The raster pass below labels runs against the row
// above with a union-find over provisional labels; the depth-first search from the first pixel of
// each blob is kept for 32f under a directed rounding mode, where |a - b| and |b - a| may round
// apart and the relation depends on which pixel is the current one.
#include <xmmintrin.h>

#include <cmath>
#include <cstring>
#include <type_traits>

#include "frame/checks.h"
#include "frame/common.h"
#include "frame/saturate.h"
#include "frame/unaligned.h"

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

// 32-bit words of the caller's buffer at any address.
struct Words {
    uint8_t* base;
    OZK_INLINE int32_t operator[](std::ptrdiff_t i) const {
        return loadElement(reinterpret_cast<const int32_t*>(base + 4 * i));
    }
    OZK_INLINE void set(std::ptrdiff_t i, int32_t v) const { storeElement(reinterpret_cast<int32_t*>(base + 4 * i), v); }
};

// Provisional labels 1, 2, ... in the stack area: parent links (each to a label no larger) in the
// first w*h words and pixel counts in the next w*h. A set's root is its smallest label.
struct LabelSets {
    Words parent;
    Words count;
    OZK_INLINE int32_t make(int32_t l) const {
        parent.set(l - 1, l);
        count.set(l - 1, 0);
        return l;
    }
    OZK_INLINE int32_t find(int32_t l) const {
        for (;;) {
            const int32_t p = parent[l - 1];
            if (p == l) return l;
            const int32_t g = parent[p - 1];
            parent.set(l - 1, g);
            l = g;
        }
    }
    OZK_INLINE int32_t unite(int32_t a, int32_t b) const {
        const int32_t ra = find(a), rb = find(b);
        if (ra < rb) {
            parent.set(rb - 1, ra);
            return ra;
        }
        if (rb < ra) parent.set(ra - 1, rb);
        return rb;
    }
};

// Labels every pixel other than the marker value, flags the blobs and sets the speckles.
template <class T>
void markSpecklesByRuns(T* pImage, int32_t step, int32_t w, int32_t h, const SpeckleRule<T>& rule,
                        int32_t maxBlobSize, uint8_t* pBuffer) {
    const std::ptrdiff_t n = std::ptrdiff_t(w) * h;
    const LabelSets sets{Words{pBuffer}, Words{pBuffer + 4 * n}};
    const Words labels{pBuffer + 8 * n};
    uint8_t* flags = pBuffer + 12 * n;
    auto rowAt = [&](int32_t y) { return byteOffset(pImage, std::ptrdiff_t(y) * step); };
    int32_t made = 0;
    for (int32_t y = 0; y < h; ++y) {
        const T* row = rowAt(y);
        const T* up = y > 0 ? rowAt(y - 1) : row;
        const std::ptrdiff_t lrow = std::ptrdiff_t(y) * w;
        int32_t cur = 0;      // label of the left neighbour, 0 when it is the marker value or outside
        int32_t joined = 0;   // an upper label already in cur's set
        int32_t runLen = 0;   // pixels labelled cur since its count was last written
        T left{};
        auto flush = [&] {
            if (cur != 0) sets.count.set(cur - 1, sets.count[cur - 1] + runLen);
            runLen = 0;
        };
        for (int32_t x = 0; x < w; ++x) {
            const T v = loadElement(row + x);
            if (!rule.notMark(v)) {
                flush();
                cur = 0;
                labels.set(lrow + x, 0);
                continue;
            }
            int32_t l = cur != 0 && rule.close(v, left) ? cur : 0;
            if (l == 0) joined = 0;
            if (y > 0) {
                const int32_t b = labels[lrow - w + x];
                if (b != 0 && b != joined && rule.close(v, loadElement(up + x))) {
                    l = l == 0 ? b : b == l ? l : sets.unite(l, b);
                    joined = b;
                }
            }
            if (l == 0) l = sets.make(++made);
            if (l != cur) {
                flush();
                cur = l;
            }
            ++runLen;
            labels.set(lrow + x, l);
            left = v;
        }
        flush();
    }
    // Counts gathered at the roots, then final labels in the order of the roots (of the first pixels).
    for (int32_t i = 1; i <= made; ++i) {
        const int32_t p = sets.parent[i - 1];
        if (p != i) {
            const int32_t root = sets.parent[p - 1];
            sets.parent.set(i - 1, root);
            sets.count.set(root - 1, sets.count[root - 1] + sets.count[i - 1]);
        }
    }
    int32_t next = 0;
    for (int32_t i = 1; i <= made; ++i) {
        const int32_t p = sets.parent[i - 1];
        if (p == i) {
            flags[next] = sets.count[i - 1] > maxBlobSize ? 0 : 1;
            sets.parent.set(i - 1, ++next);
        } else {
            sets.parent.set(i - 1, sets.parent[p - 1]);
        }
    }
    for (int32_t y = 0; y < h; ++y) {
        T* row = rowAt(y);
        const std::ptrdiff_t lrow = std::ptrdiff_t(y) * w;
        int32_t last = 0, final = 0;
        bool speckle = false;
        for (int32_t x = 0; x < w; ++x) {
            const int32_t l = labels[lrow + x];
            if (l == 0) continue;
            if (l != last) {
                last = l;
                final = sets.parent[l - 1];
                speckle = flags[final - 1] != 0;
            }
            labels.set(lrow + x, final);
            if (speckle) storeElement(row + x, rule.mark);
        }
    }
}

// The buffer is used from its first byte, at any address: the stack entries and labels are read
// and written with element loads and stores.
template <class T>
void markSpecklesBySearch(T* pImage, int32_t step, int32_t w, int32_t h, T markValue, int32_t maxBlobSize, T maxDiff,
                          uint8_t* pBuffer) {
    const std::ptrdiff_t n = std::ptrdiff_t(w) * h;
    uint8_t* stack = pBuffer;
    uint8_t* labels = pBuffer + 8 * n;
    uint8_t* flags = pBuffer + 12 * n;
    std::memset(labels, 0, std::size_t(4 * n));
    auto labelAt = [&](std::ptrdiff_t i) { return loadElement(reinterpret_cast<const int32_t*>(labels + 4 * i)); };
    auto setLabel = [&](std::ptrdiff_t i, int32_t v) { storeElement(reinterpret_cast<int32_t*>(labels + 4 * i), v); };
    auto push = [&](std::ptrdiff_t top, int32_t x, int32_t y) {
        storeElement(reinterpret_cast<SpecklePoint*>(stack + 8 * top), SpecklePoint{x, y});
    };
    const SpeckleRule<T> rule{markValue, maxDiff};
    auto rowAt = [&](int32_t y) { return byteOffset(pImage, std::ptrdiff_t(y) * step); };
    int32_t next = 1;
    for (int32_t y = 0; y < h; ++y) {
        T* row = rowAt(y);
        const std::ptrdiff_t lrow = std::ptrdiff_t(y) * w;
        for (int32_t x = 0; x < w; ++x) {
            if (!rule.notMark(loadElement(row + x))) continue;
            if (const int32_t l = labelAt(lrow + x); l != 0) {
                if (flags[l - 1]) storeElement(row + x, markValue);
                continue;
            }
            setLabel(lrow + x, next);
            std::ptrdiff_t top = 0;
            push(top++, x, y);
            int64_t count = 1;
            while (top > 0) {
                const SpecklePoint p = loadElement(reinterpret_cast<const SpecklePoint*>(stack + 8 * --top));
                const T* pp = rowAt(p.y) + p.x;
                const std::ptrdiff_t lp = std::ptrdiff_t(p.y) * w + p.x;
                const T v = loadElement(pp);
                // Joins when unlabelled, not the marker value and close enough to v.
                auto visit = [&](const T* np, std::ptrdiff_t nl, int32_t nx, int32_t ny) {
                    if (labelAt(nl) != 0) return;
                    const T nv = loadElement(np);
                    if (!rule.notMark(nv) || !rule.close(v, nv)) return;
                    setLabel(nl, next);
                    push(top++, nx, ny);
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
                storeElement(row + x, markValue);
            }
            ++next;
        }
    }
}

}  // namespace

template <class T>
void markSpecklesKernel(T* pImage, int32_t step, int32_t w, int32_t h, T markValue, int32_t maxBlobSize, T maxDiff,
                        uint8_t* pBuffer) {
    if constexpr (std::is_same_v<T, float>) {
        if ((_mm_getcsr() & _MM_ROUND_MASK) != _MM_ROUND_NEAREST) {
            markSpecklesBySearch<T>(pImage, step, w, h, markValue, maxBlobSize, maxDiff, pBuffer);
            return;
        }
    }
    markSpecklesByRuns<T>(pImage, step, w, h, SpeckleRule<T>{markValue, maxDiff}, maxBlobSize, pBuffer);
}

template void markSpecklesKernel<uint8_t>(uint8_t*, int32_t, int32_t, int32_t, uint8_t, int32_t, uint8_t, uint8_t*);
template void markSpecklesKernel<uint16_t>(uint16_t*, int32_t, int32_t, int32_t, uint16_t, int32_t, uint16_t, uint8_t*);
template void markSpecklesKernel<int16_t>(int16_t*, int32_t, int32_t, int32_t, int16_t, int32_t, int16_t, uint8_t*);
template void markSpecklesKernel<float>(float*, int32_t, int32_t, int32_t, float, int32_t, float, uint8_t*);

namespace {

// The work buffer: the point stack (8 bytes a pixel), the labels (4) and the flags (1).
int64_t speckleBufferBytes(OzkRoiSize roi) { return sizeMul(13, int64_t(roi.width) * roi.height); }

template <class T>
OzkResult markSpeckles(T* pImage, int32_t step, OzkRoiSize roi, T markValue, int32_t maxBlobSize, T maxDiff,
                       int32_t norm, uint8_t* pBuffer) {
    if (anyNull(pImage, pBuffer)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    // A ROI whose buffer the size query refuses is refused here too.
    if (!fitsInt32(speckleBufferBytes(roi))) return ozkResultBadSize;
    if (stepTooSmall(step, roi.width, int32_t(sizeof(T)))) return ozkResultBadStep;
    if (stepsNotMultiple(int32_t(sizeof(T)), step)) return ozkResultStepNotMultiple;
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
    return ozk::writeSize(ozk::speckleBufferBytes(roiSize), pBufferSize);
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
