// Haar classifier objects: upright and tilted builds, tilting of chosen weak classifiers, window
// size and release.
#include <cstring>

#include "detection/haar.h"
#include "frame/checks.h"
#include "frame/release.h"
#include "frame/saturate.h"
#include "frame/vector.h"

namespace ozk {

// Size of the single block that haarInitAlloc carves up: header, then length records, then rects
// rectangles, back to back. The float types stand for both element types, so the int32_t records
// must have the same sizes. The sum stays in 64 bits so that the caller can test it before
// narrowing.
int64_t haarBlockBytes(int64_t length, int64_t rects) {
    return int64_t(sizeof(HaarClassifierState)) + length * int64_t(sizeof(HaarClassifierRecord<float>)) +
           rects * int64_t(sizeof(HaarRectRecord<float>));
}

namespace {

// Adds in 64 bits and keeps the low 32, so a corner past the int32 range wraps instead of being
// undefined: INT32_MAX plus 1 gives INT32_MIN. The 64-bit b lets callers pass w - h or -h without
// overflow on the way.
OZK_INLINE int32_t wrapAdd(int32_t a, int64_t b) { return int32_t(uint32_t(int64_t(a) + b)); }

// An origin of 0 passes, an empty width or height does not. There is no upper limit here, so x +
// width may still wrap in the corner sums.
OZK_INLINE bool badBox(const OzkBox& b) { return b.x < 0 || b.y < 0 || b.width < 1 || b.height < 1; }

// Corners of an input box in the upright layout and in the layout of the tilted builds (top
// corner at (x, y), width down-right, height down-left).
template <class V>
OZK_INLINE HaarRectRecord<V> uprightRect(const OzkBox& b, V weight) {
    // Box x 2, y 3, width 4, height 5 gives r 6 and bottom 8, so c0 is (6, 8) and c3 is (2, 3).
    // tiltHaarFeatures relies on this order to get the box back: c3 is its origin and c0 - c3 its
    // size.
    const int32_t r = wrapAdd(b.x, b.width), bottom = wrapAdd(b.y, b.height);
    return {{r, bottom}, {b.x, bottom}, {r, b.y}, {b.x, b.y}, weight};
}

template <class V>
OZK_INLINE HaarRectRecord<V> topTiltedRect(int32_t x, int32_t y, int32_t w, int32_t h, V weight) {
    // With x 5, y 2, w 3, h 2 the corners are (6, 7), (3, 4), (8, 5) and (5, 2): bottom, left,
    // right, top.
    return {{wrapAdd(x, int64_t(w) - h), wrapAdd(y, int64_t(w) + h)},
            {wrapAdd(x, -int64_t(h)), wrapAdd(y, h)},
            {wrapAdd(x, w), wrapAdd(y, w)},
            {x, y},
            weight};
}

// Bottom corner at (x, y + h), width up-right, height up-left.
template <class V>
OZK_INLINE HaarRectRecord<V> bottomTiltedRect(int32_t x, int32_t y, int32_t w, int32_t h, V weight) {
    // The same order of bottom, left, right, top. With x 5, y 2, w 3, h 2 it gives (5, 4), (3, 2),
    // (8, 1) and (6, -1), so the top lies w rows above y.
    return {{x, wrapAdd(y, h)},
            {wrapAdd(x, -int64_t(h)), y},
            {wrapAdd(x, w), wrapAdd(y, int64_t(h) - w)},
            {wrapAdd(x, int64_t(w) - h), wrapAdd(y, -int64_t(w))},
            weight};
}

// Where the upright builds put the weak classifiers: two-rectangle ones, then three-rectangle
// ones, then the rest, each group in input order.
OZK_INLINE int32_t haarGroup(int32_t rectCount) { return rectCount == 2 ? 0 : rectCount == 3 ? 1 : 2; }

// kCheckFirst decides what a bad box leaves behind. If true, boxes are tested before the
// allocation and *ppState stays untouched; if false, they are tested while the block is filled,
// and a failure frees it and sets *ppState to null.
template <class V, bool kTilted, bool kCheckFirst>
OzkResult haarInitAlloc(HaarClassifierState** ppState, const OzkBox* pRects, const V* pWeights,
                        const V* pThresholds, const V* pBelowValues, const V* pAboveValues,
                        const int32_t* pRectCounts, int32_t length) {
    if (anyNull(ppState, pRects, pWeights, pThresholds, pBelowValues, pAboveValues, pRectCounts))
        return ozkResultNullPointer;
    // Zero length is accepted and gives a state with no records.
    if (length < 0 || length > kHaarMaxLength) return ozkResultBadSize;
    int64_t n = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (pRectCounts[i] < 1) return ozkResultBadSize;
        n += pRectCounts[i];
    }
    const int64_t bytes = haarBlockBytes(length, n);
    // Both the stored rectCount and the size given to vecMalloc_8u are int32, so larger totals
    // must stop here, before the casts.
    if (n > INT32_MAX || !fitsInt32(bytes)) return ozkResultBadSize;
    if constexpr (kCheckFirst)
        for (int64_t k = 0; k < n; ++k)
            if (badBox(pRects[k])) return ozkResultBadArgument;

    uint8_t* block = vecMalloc_8u(int32_t(bytes));
    if (block == nullptr) return ozkResultNoMemory;
    auto* state = reinterpret_cast<HaarClassifierState*>(block);
    // The offsets must follow the same order and sizes as haarBlockBytes, or the last rectangles
    // would run past the block.
    auto* records = reinterpret_cast<HaarClassifierRecord<V>*>(block + sizeof(HaarClassifierState));
    auto* rects = reinterpret_cast<HaarRectRecord<V>*>(block + sizeof(HaarClassifierState) +
                                                      std::size_t(length) * sizeof(HaarClassifierRecord<V>));
    state->classifierCount = length;
    state->rectCount = int32_t(n);
    state->classifiers = records;
    state->flags = kTilted ? kHaarTiltedFlag : 0;
    // Upright builds overwrite both counts below; tilted builds keep them at zero because their
    // records are not grouped.
    state->twoRectCount = 0;
    state->twoThreeRectCount = 0;

    // First rectangle of each input weak classifier.
    auto store = [&](int32_t i, int64_t first, HaarClassifierRecord<V>*& rec, HaarRectRecord<V>*& rr) -> bool {
        rec->rectCount = pRectCounts[i];
        // Taken before the loop moves rr on, so it points at this classifier's first rectangle.
        rec->rects = rr;
        rec->threshold = pThresholds[i];
        rec->belowValue = pBelowValues[i];
        rec->aboveValue = pAboveValues[i];
        // Keeps the input index above the low eight bits, so index 3 gives 768 before the tilted
        // mark. Upright builds reorder the records, and tag >> 8 is how tiltHaarFeatures finds the
        // mask entry again.
        rec->tag = int32_t(uint32_t(i) << 8) + (kTilted ? kHaarTiltedTag : 0);
        for (int32_t k = 0; k < pRectCounts[i]; ++k) {
            const OzkBox& b = pRects[first + k];
            // The left corner of a tilted box is at x - height and may reach column -1: x 4 with
            // height 5 passes, height 6 fails. The 64-bit sum keeps x + 1 from overflowing.
            if (!kCheckFirst && (badBox(b) || (kTilted && b.height > int64_t(b.x) + 1))) return false;
            *rr++ = kTilted ? topTiltedRect<V>(b.x, b.y, b.width, b.height, pWeights[first + k])
                            : uprightRect<V>(b, pWeights[first + k]);
        }
        ++rec;
        return true;
    };
    HaarClassifierRecord<V>* rec = records;
    HaarRectRecord<V>* rr = rects;
    bool ok = true;
    // Upright builds make three passes, one per group; tilted builds start at 2 and make a single
    // pass that takes all classifiers in input order.
    for (int32_t group = kTilted ? 2 : 0; group < 3 && ok; ++group) {
        int64_t first = 0;
        // first advances past skipped classifiers too, since it indexes the input while rr follows
        // the output. Counts 3, 2, 2, 4 are stored as inputs 1, 2, 0, 3 with first at 3, 5, 0, 7,
        // giving twoRectCount 2 and twoThreeRectCount 3.
        for (int32_t i = 0; i < length && ok; first += pRectCounts[i], ++i)
            if (kTilted || haarGroup(pRectCounts[i]) == group) ok = store(i, first, rec, rr);
        if (!kTilted && group == 0) state->twoRectCount = int32_t(rec - records);
        if (!kTilted && group == 1) state->twoThreeRectCount = int32_t(rec - records);
    }
    if (!ok) {
        vecFree(block);
        *ppState = nullptr;
        return ozkResultBadArgument;
    }
    *ppState = state;
    return ozkResultNoError;
}

template <class V>
OzkResult tiltHaarFeatures(const uint8_t* pMask, int32_t flag, HaarClassifierState* pState) {
    if (anyNull(pMask, pState)) return ozkResultNullPointer;
    // A tilted state is refused because its c0 - c3 is no longer width and height, so a second
    // tilt would compute wrong corners.
    if ((pState->flags & kHaarTiltedFlag) != 0) return ozkResultBadArgument;
    if (pState->classifierCount <= 0) return ozkResultNoError;
    HaarClassifierRecord<V>* records = haarClassifiers<V>(pState);
    const int32_t count = pState->classifierCount;
    // Every moved corner must stay within one column left of (and, with flag zero, one row above)
    // the window, or nothing changes.
    bool any = false;
    for (int32_t k = 0; k < count; ++k) {
        // The mask is in input order, not record order, and needs an entry for each input
        // classifier.
        if (pMask[records[k].tag >> 8] == 0) continue;
        any = true;
        for (int32_t r = 0; r < records[k].rectCount; ++r) {
            const HaarRectRecord<V>& q = records[k].rects[r];
            const int64_t x = q.c3.x, y = q.c3.y, w = int64_t(q.c0.x) - q.c3.x, h = int64_t(q.c0.y) - q.c3.y;
            // Both layouts reach left to x - h, but only the one for flag zero rises above y, to y
            // - w. With y 0 and w 2 the top is -2, which fails for flag zero and is not tested
            // otherwise.
            if (x - h < -1 || (flag == 0 && y - w < -1)) return ozkResultBadArgument;
        }
    }
    // Writing starts only after the first pass has accepted all selected rectangles, so a refusal
    // leaves the state as it was.
    for (int32_t k = 0; k < count; ++k) {
        if (pMask[records[k].tag >> 8] == 0) continue;
        records[k].tag |= kHaarTiltedTag;
        for (int32_t r = 0; r < records[k].rectCount; ++r) {
            HaarRectRecord<V>& q = records[k].rects[r];
            const int32_t x = q.c3.x, y = q.c3.y;
            // Unsigned subtraction undoes the wrap of wrapAdd, so the original width and height
            // come back even if a corner wrapped.
            const int32_t w = int32_t(uint32_t(q.c0.x) - uint32_t(x)), h = int32_t(uint32_t(q.c0.y) - uint32_t(y));
            q = flag != 0 ? topTiltedRect<V>(x, y, w, h, q.weight) : bottomTiltedRect<V>(x, y, w, h, q.weight);
        }
    }
    // A mask that selects nothing leaves the state upright, so it can still be tilted later.
    if (any) pState->flags |= kHaarTiltedFlag;
    return ozkResultNoError;
}

OzkResult haarClassifierSize(const HaarClassifierState* pState, OzkRoiSize* pSize) {
    if (anyNull(pState, pSize)) return ozkResultNullPointer;
    // Both element types share the corner layout.
    const HaarClassifierRecord<float>* records = haarClassifiers<float>(pState);
    int32_t width = 0, height = 0;
    for (int32_t k = 0; k < pState->classifierCount; ++k)
        for (int32_t r = 0; r < records[k].rectCount; ++r) {
            const HaarRectRecord<float>& q = records[k].rects[r];
            // c2 is the rightmost corner and c0 the lowest in all three layouts. In the tilted
            // example with x 5, y 2, w 3, h 2, c0.x is 6 but c2.x is 8, so c0 would give too small
            // a width. A state without classifiers yields 0 by 0.
            width = maxFirstIfGreater(q.c2.x, width);
            height = maxFirstIfGreater(q.c0.y, height);
        }
    pSize->width = width;
    pSize->height = height;
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

using namespace ozk;

// The one build that tests all boxes before allocating, so a bad box is reported ahead of a lack
// of memory.
OZK_EXPORT OzkResult ozkiHaarClassifierInitAlloc_32f(OzkHaarClassifierState** ppState, const OzkBox* pRects,
                                                     const float* pWeights, const float* pThresholds,
                                                     const float* pBelowValues, const float* pAboveValues,
                                                     const int32_t* pRectCounts, int32_t length) {
    return haarInitAlloc<float, false, true>(ppState, pRects, pWeights, pThresholds, pBelowValues, pAboveValues,
                                             pRectCounts, length);
}
// Boxes are tested during the fill, so a bad one sets *ppState to null.
OZK_EXPORT OzkResult ozkiHaarClassifierInitAlloc_32s(OzkHaarClassifierState** ppState, const OzkBox* pRects,
                                                     const int32_t* pWeights, const int32_t* pThresholds,
                                                     const int32_t* pBelowValues, const int32_t* pAboveValues,
                                                     const int32_t* pRectCounts, int32_t length) {
    return haarInitAlloc<int32_t, false, false>(ppState, pRects, pWeights, pThresholds, pBelowValues,
                                                pAboveValues, pRectCounts, length);
}
OZK_EXPORT OzkResult ozkiTiltedHaarClassifierInitAlloc_32f(OzkHaarClassifierState** ppState, const OzkBox* pRects,
                                                           const float* pWeights, const float* pThresholds,
                                                           const float* pBelowValues, const float* pAboveValues,
                                                           const int32_t* pRectCounts, int32_t length) {
    return haarInitAlloc<float, true, false>(ppState, pRects, pWeights, pThresholds, pBelowValues, pAboveValues,
                                             pRectCounts, length);
}
OZK_EXPORT OzkResult ozkiTiltedHaarClassifierInitAlloc_32s(OzkHaarClassifierState** ppState, const OzkBox* pRects,
                                                           const int32_t* pWeights, const int32_t* pThresholds,
                                                           const int32_t* pBelowValues,
                                                           const int32_t* pAboveValues, const int32_t* pRectCounts,
                                                           int32_t length) {
    return haarInitAlloc<int32_t, true, false>(ppState, pRects, pWeights, pThresholds, pBelowValues, pAboveValues,
                                               pRectCounts, length);
}

OZK_EXPORT OzkResult ozkiTiltHaarFeatures_32f(const uint8_t* pMask, int32_t flag, OzkHaarClassifierState* pState) {
    return tiltHaarFeatures<float>(pMask, flag, pState);
}
OZK_EXPORT OzkResult ozkiTiltHaarFeatures_32s(const uint8_t* pMask, int32_t flag, OzkHaarClassifierState* pState) {
    return tiltHaarFeatures<int32_t>(pMask, flag, pState);
}

// Both size functions share one body, since just the corners are read and no weights or
// thresholds.
OZK_EXPORT OzkResult ozkiGetHaarClassifierSize_32f(const OzkHaarClassifierState* pState, OzkRoiSize* pSize) {
    return haarClassifierSize(pState, pSize);
}
OZK_EXPORT OzkResult ozkiGetHaarClassifierSize_32s(const OzkHaarClassifierState* pState, OzkRoiSize* pSize) {
    return haarClassifierSize(pState, pSize);
}

// Records and rectangles live in the same block as the header, so the state pointer is all that is
// passed on.
OZK_EXPORT OzkResult ozkiHaarClassifierFree_32f(OzkHaarClassifierState* pState) { return releaseState(pState); }
OZK_EXPORT OzkResult ozkiHaarClassifierFree_32s(OzkHaarClassifierState* pState) { return releaseState(pState); }
