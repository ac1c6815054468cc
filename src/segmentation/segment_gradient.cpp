// Gradient segmentation: seeded region growing in order of the local gradient (the largest channel
// difference between a pixel and the neighbour it is reached from), one first-in first-out queue
// per key value; the ROI's outermost rows and columns form a frame of 255 and are not segmented.
#include <array>

#include "frame/checks.h"
#include "frame/plane.h"
#include "frame/saturate.h"
#include "segmentation/watershed.h"

namespace ozk {

namespace {

// In the label plane 0 means unlabelled. Queued pixels and the frame share 255, which is neither
// read as a label nor queued again.
constexpr uint8_t kBoundary = 254, kQueued = 255;

// Boundary value 254 passes as a label, so a boundary pixel can still be the neighbour that others
// are reached from.
OZK_INLINE bool isLabel(uint8_t v) { return v >= 1 && v <= 254; }

// Pixels (10, 200, 30) and (15, 180, 30) differ by 5, 20 and 0, giving key 20. The result stays in
// 0..255 and indexes the 256 queues directly.
template <int C>
OZK_INLINE int32_t gradientKey(const uint8_t* a, const uint8_t* b) {
    int32_t k = 0;
    for (int c = 0; c < C; ++c) {
        const int32_t d = int32_t(a[c]) - int32_t(b[c]);
        const int32_t m = d < 0 ? -d : d;
        if (m > k) k = m;
    }
    return k;
}

template <int C>
OzkResult segmentGradient(const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker, int32_t markerStep, OzkRoiSize roi,
                          int32_t norm, int32_t flag, uint8_t* pBuffer) {
    if (OzkResult r = checkImages(roi.width, roi.height, {{pSrc, srcStep, C}, {pMarker, markerStep, 1}}, 1, {pBuffer});
        r != ozkResultNoError)
        return r;
    if (norm != ozkMetricChessboard && norm != ozkMetricCityBlock) return ozkResultBadArgument;
    const int32_t w = roi.width, h = roi.height;
    // The buffer holds w * h nodes followed by w * h label bytes. One node per pixel is enough
    // because a pixel is queued at most once.
    auto* pool = alignUpAs<WatershedNodeRecord>(pBuffer, alignof(WatershedNodeRecord));
    uint8_t* lab = reinterpret_cast<uint8_t*>(pool + int64_t(w) * h);
    WatershedFreeList free(pool, int64_t(w) * h);
    copyPlane_8u_C1(pMarker, markerStep, lab, w, w, h);
    // With the frame at 255, only interior pixels are ever queued, so the neighbour offsets below
    // need no bounds checks.
    for (int32_t x = 0; x < w; ++x) lab[x] = lab[std::ptrdiff_t(h - 1) * w + x] = kQueued;
    for (int32_t y = 0; y < h; ++y) lab[std::ptrdiff_t(y) * w] = lab[std::ptrdiff_t(y) * w + w - 1] = kQueued;
    std::array<WatershedLevelRecord, 256> levels{};
    const int n = norm == ozkMetricChessboard ? 8 : 4;
    // Neighbours: left, right, up, down, up-left, up-right, down-left, down-right.
    const int32_t dx[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
    // The four edge neighbours come first, so a count of 4 or 8 selects the connectivity.
    const int32_t dy[8] = {0, 0, -1, 1, -1, -1, 1, 1};
    auto srcAt = [&](int32_t x, int32_t y) { return pSrc + std::ptrdiff_t(y) * srcStep + std::ptrdiff_t(x) * C; };
    int32_t lowest = 256;
    for (int32_t y = 1; y + 1 < h; ++y)
        for (int32_t x = 1; x + 1 < w; ++x) {
            uint8_t& p = lab[std::ptrdiff_t(y) * w + x];
            if (p != 0) continue;
            int32_t best = 256;
            for (int k = 0; k < n; ++k) {
                // Pixels queued earlier in this pass hold 255 and are skipped here, so the
                // starting keys depend only on the markers given on entry.
                if (!isLabel(lab[std::ptrdiff_t(y + dy[k]) * w + x + dx[k]])) continue;
                const int32_t key = gradientKey<C>(srcAt(x, y), srcAt(x + dx[k], y + dy[k]));
                if (key < best) best = key;
            }
            if (best == 256) continue;
            levels[std::size_t(best)].push(free.take(y * w + x, int32_t(srcAt(x, y) - pSrc)));
            p = kQueued;
            if (best < lowest) lowest = best;
        }
    // Nothing can grow, so pMarker keeps its entry values and the frame is not written to it.
    if (lowest == 256) return ozkResultNoError;
    const bool marking = (flag & (ozkMarkBoundary4 | ozkMarkBoundary8)) != 0;
    const int nb = (flag & ozkMarkBoundary8) ? 8 : 4;
    for (int32_t g = lowest;;) {
        while (g < 256 && levels[std::size_t(g)].head == nullptr) ++g;
        if (g == 256) break;
        WatershedNodeRecord* node = levels[std::size_t(g)].pop();
        const int32_t i = node->workIndex;
        // The index is read before the node goes back, since the pushes below may reuse it.
        free.give(node);
        const int32_t y = i / w, x = i - y * w;
        const uint8_t* sp = srcAt(x, y);
        int32_t bestKey = 256;
        uint8_t chosen = 0;
        for (int k = 0; k < n; ++k) {
            const uint8_t v = lab[i + dy[k] * w + dx[k]];
            if (!isLabel(v)) continue;
            const int32_t key = gradientKey<C>(sp, srcAt(x + dx[k], y + dy[k]));
            // The label is chosen afresh at removal, from neighbours labelled by now. On equal
            // keys a later neighbour wins unless it is 254: 254 then 7, both at key 3, gives 7.
            if (key < bestKey || (key == bestKey && v != kBoundary)) bestKey = key, chosen = v;
        }
        uint8_t label = chosen;
        if (marking)
            for (int k = 0; k < nb; ++k) {
                const uint8_t v = lab[i + dy[k] * w + dx[k]];
                // Only region labels 1..253 conflict, so touching a boundary pixel does not by
                // itself make another one.
                if (v >= 1 && v <= 253 && v != label) {
                    label = kBoundary;
                    break;
                }
            }
        lab[i] = label;
        for (int k = 0; k < n; ++k) {
            const int32_t j = i + dy[k] * w + dx[k];
            if (lab[j] != 0) continue;
            const int32_t key = gradientKey<C>(sp, srcAt(x + dx[k], y + dy[k]));
            levels[std::size_t(key)].push(free.take(j, int32_t(srcAt(x + dx[k], y + dy[k]) - pSrc)));
            // Marked when pushed, not when removed, so a second neighbour cannot queue the pixel
            // again.
            lab[j] = kQueued;
            // Growth drops back to a smaller key at once: a push at 5 while draining 12 empties
            // queue 5 before 12 resumes.
            if (key < g) g = key;
        }
    }
    copyPlane_8u_C1(lab, w, pMarker, markerStep, w, h);
    return ozkResultNoError;
}

OzkResult segmentGradientSize(OzkRoiSize roi, int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    // One node and one label byte per pixel, plus slack for aligning the node pool in a buffer at
    // any address.
    return writeSize(sizeAdd(sizeMul(int64_t(sizeof(WatershedNodeRecord)) + 1, int64_t(roi.width) * roi.height), 103),
                     pSize);
}

}  // namespace

}  // namespace ozk

OZK_EXPORT OzkResult ozkiSegmentGradientGetBufferSize_8u_C1R(OzkRoiSize roiSize, int32_t* pBufferSize) {
    return ozk::segmentGradientSize(roiSize, pBufferSize);
}
// The buffer holds no pixel values, so the size is the same as for one channel.
OZK_EXPORT OzkResult ozkiSegmentGradientGetBufferSize_8u_C3R(OzkRoiSize roiSize, int32_t* pBufferSize) {
    return ozk::segmentGradientSize(roiSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiSegmentGradient_8u_C1IR(const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                                 int32_t markerStep, OzkRoiSize roiSize, OzkMetric norm, int32_t flag,
                                                 uint8_t* pBuffer) {
    return ozk::segmentGradient<1>(pSrc, srcStep, pMarker, markerStep, roiSize, norm, flag, pBuffer);
}
OZK_EXPORT OzkResult ozkiSegmentGradient_8u_C3IR(const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                                 int32_t markerStep, OzkRoiSize roiSize, OzkMetric norm, int32_t flag,
                                                 uint8_t* pBuffer) {
    return ozk::segmentGradient<3>(pSrc, srcStep, pMarker, markerStep, roiSize, norm, flag, pBuffer);
}
