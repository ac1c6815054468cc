// Marker-controlled watershed: the exports (checks, size queries, buffer carving, dispatch), the
// queue method (a first-in first-out queue per grey level over a bordered label copy) and the
// hand-over to the distance method and its boundary drawing.
#include <array>
#include <cstring>

#include "frame/border_copy.h"
#include "frame/checks.h"
#include "frame/plane.h"
#include "frame/saturate.h"
#include "segmentation/watershed.h"

namespace ozk {

namespace {

// Unit of the queue term of the buffer size: the pool holds one such record per pixel.
constexpr int64_t kNodeBytes = int64_t(sizeof(WatershedNodeRecord));

// Returns the larger of the two methods' needs, so one buffer serves whichever method the flag
// picks later. With 8-bit labels and 16-byte nodes, a 100 x 50 image needs 302 * 128 + 116 = 38772
// bytes for distance and 80000 + 5304 + 36 = 85340 for the queue, while a 1 x 50 image gives 9780
// against 992.
template <class T>
int64_t watershedBufferBytes(int32_t w, int32_t h) {
    // Per image row the planes take four byte rows of costs, one of states and one of pending
    // marks, plus two extra pending rows; h + 66 covers the h + 2 row flags and the shift to
    // 32-byte alignment. The carving in segmentWatershed must stay within this sum.
    const int64_t distance =
        sizeAdd(sizeMul(6 * int64_t(h) + 2, roundUpTo(int64_t(w) * int64_t(sizeof(T)), 32)), int64_t(h) + 66);
    const int64_t queue = sizeAdd(sizeMul(kNodeBytes, int64_t(w) * h),
                                  sizeAdd(sizeMul(int64_t(sizeof(T)), (int64_t(w) + 2) * (int64_t(h) + 2)), 36));
    return distance > queue ? distance : queue;
}

// Neighbour offsets in the bordered copy: left, right, up, down, up-left, up-right, down-left,
// down-right.
OZK_INLINE std::array<int32_t, 8> neighbourOffsets(int32_t stride) {
    // The first four entries are the edge neighbours, so a count of 4 or 8 selects the set; the dx
    // and dy tests in watershedQueueFill decode the same positions and must change with this
    // order.
    return {-1, 1, -stride, stride, -stride - 1, -stride + 1, stride - 1, stride + 1};
}

// The one label other than 0 and b among the first n neighbours of lab[i], or b when there are
// none or several.
template <class T>
OZK_INLINE T singleLabel(const T* lab, int32_t i, const std::array<int32_t, 8>& off, int n, T b) {
    // Neighbours 0, 3, b, 3 give 3, while 3 and 5 together give b.
    T found = 0;
    for (int k = 0; k < n; ++k) {
        const T v = lab[i + off[std::size_t(k)]];
        if (v == 0 || v == b) continue;
        if (found == 0)
            found = v;
        else if (v != found)
            return b;
    }
    return found == 0 ? b : found;
}

template <class T>
OzkResult watershedQueueFill(const uint8_t* pSrc, int32_t srcStep, T* pMarker, int32_t markerStep, OzkRoiSize roi,
                             int32_t norm, int32_t flag, uint8_t* pBuffer) {
    const int32_t w = roi.width, h = roi.height, stride = w + 2;
    // All bits set, 255 or 65535. It also fills the border of the copy, which therefore looks
    // labelled, so the flood needs no test for the image edge.
    const T b = T(~T(0));
    auto* pool = alignUpAs<WatershedNodeRecord>(pBuffer, alignof(WatershedNodeRecord));
    T* copy = reinterpret_cast<T*>(pool + int64_t(w) * h);
    // One node per pixel is enough: a seed is queued at most once by the scan, and any other pixel
    // only while its label is 0.
    WatershedFreeList free(pool, int64_t(w) * h);
    if constexpr (sizeof(T) == 1)
        copyConstBorder_8u_C1(pMarker, markerStep, w, h, copy, stride, w + 2, h + 2, 1, 1, b);
    else
        copyConstBorder_16u_C1(pMarker, markerStep, w, h, copy, stride * 2, w + 2, h + 2, 1, 1, b);
    T* lab = copy + stride + 1;  // interior element (0, 0)
    std::array<WatershedLevelRecord, 257> levels{};
    const auto off = neighbourOffsets(stride);
    const int nq = norm == ozkMetricChessboard ? 8 : 4;
    const bool mark4 = (flag & ozkMarkBoundary4) != 0, mark8 = (flag & ozkMarkBoundary8) != 0;
    const int seedSet = mark8 ? 8 : 4;
    const int growSet = mark4 ? 4 : 8;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t i = y * stride + x;
            const T v = lab[i];
            if (v == 0) continue;
            // Only seeds with an empty neighbour can spread, so the others are not queued. The
            // scan turns no 0 into a label, so this test does not depend on the scan order.
            for (int k = 0; k < nq; ++k)
                if (lab[i + off[std::size_t(k)]] == 0) {
                    levels[pSrc[std::ptrdiff_t(y) * srcStep + x]].push(free.take(i, y * srcStep + x));
                    break;
                }
            // Touching seeds are separated on one side only: with 3 left of 5, the 3 becomes b,
            // and the 5 then sees b and stays.
            if ((mark4 || mark8) && v != b)
                for (int k = 0; k < seedSet; ++k) {
                    const T n = lab[i + off[std::size_t(k)]];
                    if (n != 0 && n != b && n != v) {
                        lab[i] = b;
                        break;
                    }
                }
        }
    for (int32_t level = 0; level <= 256;) {
        WatershedLevelRecord& q = levels[std::size_t(level)];
        if (q.head == nullptr) {
            ++level;
            continue;
        }
        WatershedNodeRecord* node = q.pop();
        const int32_t i = node->workIndex, s = node->srcOffset;
        // The node may be handed out again by the next take, so its two fields are read before
        // this line.
        free.give(node);
        for (int k = 0; k < nq; ++k) {
            const int32_t j = i + off[std::size_t(k)];
            // This test also rejects border elements, so it must come before the source pixel is
            // read.
            if (lab[j] != 0) continue;
            const int32_t dx = (k == 0 || k == 4 || k == 6) ? -1 : (k == 1 || k == 5 || k == 7) ? 1 : 0;
            const int32_t dy = (k == 2 || k == 4 || k == 5) ? -1 : (k == 3 || k == 6 || k == 7) ? 1 : 0;
            const int32_t sj = s + dy * srcStep + dx;
            const int32_t g = pSrc[sj];
            // A pixel below the current level joins the current queue, since lower levels are not
            // visited again: at level 120, grey 90 goes to queue 120 and grey 200 to queue 200.
            levels[std::size_t(g > level ? g : level)].push(free.take(j, sj));
            // The label is set at queueing time, not when the node is popped, which keeps a second
            // neighbour from queueing the pixel again.
            lab[j] = (mark4 || mark8) ? singleLabel(lab, j, off, growSet, b) : lab[i];
        }
    }
    if constexpr (sizeof(T) == 1)
        copyPlane_8u_C1(lab, stride, pMarker, markerStep, w, h);
    else
        copyPlane_16u_C1(lab, stride * 2, pMarker, markerStep, w, h);
    return ozkResultNoError;
}

template <class T>
OzkResult segmentWatershed(const uint8_t* pSrc, int32_t srcStep, T* pMarker, int32_t markerStep, OzkRoiSize roi,
                           int32_t norm, int32_t flag, uint8_t* pBuffer) {
    constexpr int32_t e = int32_t(sizeof(T));
    if (OzkResult r =
            checkImagesEach(roi.width, roi.height, {{pSrc, srcStep, 1, 1}, {pMarker, markerStep, e, e}}, {pBuffer});
        r != ozkResultNoError)
        return r;
    // The queue method wins when both method flags are set.
    if (flag & ozkWatershedByQueue) {
        if (norm != ozkMetricChessboard && norm != ozkMetricCityBlock) return ozkResultBadArgument;
        return watershedQueueFill<T>(pSrc, srcStep, pMarker, markerStep, roi, norm, flag, pBuffer);
    }
    // The range test relies on the numeric order of the metric constants.
    if (!(flag & ozkWatershedByDistance) || norm < ozkMetricChessboard || norm > ozkMetricEikonal)
        return ozkResultBadArgument;
    const int32_t w = roi.width, h = roi.height;
    const int32_t d = int32_t(roundUpTo(w, 32));
    uint8_t* base = alignUp(pBuffer, 32);
    auto* cost = reinterpret_cast<int32_t*>(base);
    uint8_t* state = base + 4 * int64_t(d) * h;
    uint8_t* pending = state + int64_t(d) * h;
    uint8_t* rowFlags = pending + int64_t(d) * (h + 2);
    // 9 is nonzero, so the pixel is not taken for a seed, and entry 9 of the offset table in
    // watershedDistance is 0, so a pixel without a parent compares its label with itself.
    std::memset(state, 9, std::size_t(int64_t(d) * h));
    std::memset(pending, 0, std::size_t(int64_t(d) * (h + 2)));
    // The back sweep does not visit row h - 1, so that row keeps this 1 and the first repeated
    // sweep looks at it.
    std::memset(rowFlags, 1, std::size_t(h) + 2);
    watershedDistance<T>(pSrc, srcStep, pMarker, markerStep, w, h, norm, cost, state, pending, rowFlags, d);
    // Drawing needs the final costs, so it follows the distance method; the 4-neighbour flag wins
    // when both are set.
    if (flag & (ozkMarkBoundary4 | ozkMarkBoundary8)) {
        const int32_t four = (flag & ozkMarkBoundary4) ? 1 : 0;
        if constexpr (sizeof(T) == 1)
            watershedDrawBoundary_8u_C1(pMarker, markerStep, cost, 4 * d, w, h, 255, four);
        else
            watershedDrawBoundary_8u16u_C1(pMarker, markerStep, cost, 4 * d, w, h, 65535, four);
    }
    return ozkResultNoError;
}

template <class T>
OzkResult watershedSize(OzkRoiSize roi, int32_t* pSize) {
    if (pSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    return writeSize(watershedBufferBytes<T>(roi.width, roi.height), pSize);
}

}  // namespace

OzkResult watershedQueueFill_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker, int32_t markerStep,
                                   OzkRoiSize roi, int32_t norm, int32_t flag, uint8_t* pBuffer) {
    return watershedQueueFill<uint8_t>(pSrc, srcStep, pMarker, markerStep, roi, norm, flag, pBuffer);
}
OzkResult watershedQueueFill_8u16u_C1(const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker, int32_t markerStep,
                                      OzkRoiSize roi, int32_t norm, int32_t flag, uint8_t* pBuffer) {
    return watershedQueueFill<uint16_t>(pSrc, srcStep, pMarker, markerStep, roi, norm, flag, pBuffer);
}

}  // namespace ozk

OZK_EXPORT OzkResult ozkiSegmentWatershedGetBufferSize_8u_C1R(OzkRoiSize roiSize, int32_t* pBufferSize) {
    return ozk::watershedSize<uint8_t>(roiSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiSegmentWatershedGetBufferSize_8u16u_C1R(OzkRoiSize roiSize, int32_t* pBufferSize) {
    return ozk::watershedSize<uint16_t>(roiSize, pBufferSize);
}
OZK_EXPORT OzkResult ozkiSegmentWatershed_8u_C1IR(const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                                  int32_t markerStep, OzkRoiSize roiSize, OzkMetric norm, int32_t flag,
                                                  uint8_t* pBuffer) {
    return ozk::segmentWatershed<uint8_t>(pSrc, srcStep, pMarker, markerStep, roiSize, norm, flag, pBuffer);
}
OZK_EXPORT OzkResult ozkiSegmentWatershed_8u16u_C1IR(const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                                     int32_t markerStep, OzkRoiSize roiSize, OzkMetric norm,
                                                     int32_t flag, uint8_t* pBuffer) {
    return ozk::segmentWatershed<uint16_t>(pSrc, srcStep, pMarker, markerStep, roiSize, norm, flag, pBuffer);
}
